// The pass-level hint records: their defaults, what each element of a hint file gives, and the
// copy that the hint controller's slots take.
#include "game/PassLevelMoveHint.h"
#include "game/PassLevelTakeHint.h"
#include "game/PassLevelUseHint.h"
#include "game/XmlNode.h"

#include <gtest/gtest.h>

using namespace Ember;

namespace pass_level_hint_test {

// The text must parse, since the callers dereference the result at once. The node dies at the end
// of the caller's full expression, so a hint built from it has to copy what it needs in its
// constructor.
std::unique_ptr<CXmlNode> Element(const std::string& xml) {
    auto node = CXmlNode::Parse(xml);
    EXPECT_TRUE(node) << xml;
    return node;
}

TEST(PassLevelHint, DefaultRecordsAreNamedNotInitedAndCarryTheirKind) {
    CPassLevelMoveHint move;
    CPassLevelUseHint use;
    CPassLevelTakeHint take;
    // Goes through base pointers because the three kinds share these fields and their defaults.
    for (const CPassLevelBaseHint* hint :
         {static_cast<CPassLevelBaseHint*>(&move), static_cast<CPassLevelBaseHint*>(&use),
          static_cast<CPassLevelBaseHint*>(&take)}) {
        EXPECT_EQ(hint->name, "not_inited");
        EXPECT_TRUE(hint->enabled);
        EXPECT_TRUE(hint->level_xml.empty());
    }
    EXPECT_EQ(move.kind, kMoveHint);
    EXPECT_EQ(use.kind, kUseHint);
    EXPECT_EQ(take.kind, kTakeHint);
    EXPECT_EQ(take.on_level_only_text, -1);
}

TEST(PassLevelHint, ElementsOfAHintFile) {
    struct Case {
        const char* xml;
        const char* name;
        bool enabled;
    };
    // The base attributes are the same for every kind; "enabled" that is not a number reads as 0.
    for (const Case& c : {Case{"<move name='m' level_xml='data/a.xml'/>", "m", true},
                          Case{"<move level_xml='data/a.xml' enabled='0'/>", "", false},
                          Case{"<move level_xml='data/a.xml' enabled='7'/>", "", true},
                          Case{"<move level_xml='data/a.xml' enabled='yes'/>", "", false}}) {
        // Without the attribute a hint is enabled, and any number but 0, such as 7, also means
        // enabled.
        CPassLevelMoveHint hint(*Element(c.xml));
        EXPECT_EQ(hint.name, c.name) << c.xml << ": the element starts from empty texts";
        EXPECT_EQ(hint.enabled, c.enabled) << c.xml;
        EXPECT_EQ(hint.level_xml, "data/a.xml");
    }

    CPassLevelMoveHint move(*Element("<move transfert_zone_name='to_ship'/>"));
    EXPECT_EQ(move.transfert_zone_name, "to_ship");
    EXPECT_EQ(move.kind, kMoveHint);

    CPassLevelUseHint one(*Element("<use item_name='key_ep1' transfert_zone_name='door'/>"));
    EXPECT_EQ(one.item_name, std::vector<std::string>{"key_ep1"});
    EXPECT_EQ(one.chosenItem, "key_ep1") << "a single item is chosen at once";
    EXPECT_EQ(one.transfert_zone_name, "door");
    // The two blanks between the names must not produce an empty third item.
    CPassLevelUseHint two(*Element("<use item_name='oar  oar_ep4'/>"));
    EXPECT_EQ(two.item_name, (std::vector<std::string>{"oar", "oar_ep4"}));
    EXPECT_TRUE(two.chosenItem.empty()) << "with a choice the item is chosen when the path is built";
    EXPECT_TRUE(CPassLevelUseHint(*Element("<use/>")).item_name.empty());

    // The element brings a kind attribute of its own, but the record must end up with the kind of
    // its type.
    CPassLevelTakeHint take(
        *Element("<take object_name='a b' on_level_only_text='4512' object_over_name='lid' kind='1'/>"));
    EXPECT_EQ(take.object_name, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(take.on_level_only_text, 4512);
    EXPECT_EQ(take.object_over_name, "lid");
    EXPECT_EQ(take.kind, kTakeHint);
    // A missing attribute keeps the default of -1, while a text that is not a number reads as 0,
    // so the two cases stay distinct.
    EXPECT_EQ(CPassLevelTakeHint(*Element("<take/>")).on_level_only_text, -1);
    EXPECT_EQ(CPassLevelTakeHint(*Element("<take on_level_only_text='none'/>")).on_level_only_text, 0);
}

TEST(PassLevelHint, CopyTakesEveryFieldIncludingKindAndEnabled) {
    // The slot starts with a stale list, so an assignment that appended instead of replacing would
    // show as two names. The element's name, level, enabled and text number also differ from the
    // defaults, so a field forgotten in the copy would keep its old value and fail below.
    CPassLevelTakeHint slot;
    slot.object_name = {"stale"};
    slot = CPassLevelTakeHint(*Element("<take name='t' level_xml='l' enabled='0' object_name='x'"
                                       " on_level_only_text='3' object_over_name='o'/>"));
    EXPECT_EQ(slot.name, "t");
    EXPECT_EQ(slot.level_xml, "l");
    EXPECT_FALSE(slot.enabled);
    EXPECT_EQ(slot.kind, kTakeHint);
    EXPECT_EQ(slot.object_name, std::vector<std::string>{"x"});
    EXPECT_EQ(slot.on_level_only_text, 3);
    EXPECT_EQ(slot.object_over_name, "o");
}

} // namespace pass_level_hint_test
