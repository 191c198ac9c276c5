// The resource XML: records, defaults, validation texts, groups and number lists.
#include "media/ResourceManager.h"

#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "media/XMLParser.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ember {
namespace resource_manager_test {

using ::testing::StartsWith;

// Feeds short resource XML texts to a ResourceManager and inspects the records, groups and error
// texts it builds, without loading any media. Read wraps a body in a manifest, writes it to a
// temporary folder and has the manager parse it; Record and Image then look up the results by id.
// The fixture's manager keeps its records and defaults between reads, so tests that need a clean
// state for each case create their own manager. The last tests check number lists and the
// case-ignoring order of group names directly.
class ResourceXmlTest : public ::testing::Test {
protected:
    void SetUp() override { kit::SetDataRoot(tmp.path()); }
    void TearDown() override { kit::SetDataRoot(""); }

    // Writes the groups (name, body) as a resource file and reads it.
    bool Read(const std::vector<std::pair<std::string, std::string>>& groups,
              const std::string& name = "res.xml") {
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n";
        for (const auto& [group, body] : groups)
            xml += "<Resources id=\"" + group + "\">\n" + body + "\n</Resources>\n";
        xml += "</ResourceManifest>\n";
        tmp.write(name, xml);
        // All reads in a test go to the same manager, so a second file adds to the records of the
        // first and starts with its defaults.
        return manager.ReadResourcesFile(NarrowToWide(name));
    }
    bool Read(const std::string& body) { return Read({{"Main", body}}); }

    std::string Error() const { return WideToNarrow(manager.GetErrorText()); }

    // Looks up an id and returns null when there is no such record. The cast is not checked, so
    // Res must be the record type that the given map holds.
    template <class Res> Res* Record(const ResourceManager::ResMap& map, const std::u16string& id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : static_cast<Res*>(it->second.get());
    }
    ResourceManager::ImageRes* Image(const std::u16string& id) {
        return Record<ResourceManager::ImageRes>(manager.GetImageMap(), id);
    }

    testsupport::TempDir tmp;
    ResourceManager manager;
};

// Checks how the id and path of a record are put together from the defaults and the element's own
// attributes. One record of each body is compared.
TEST_F(ResourceXmlTest, SetDefaultsComposeIdsAndPaths) {
    struct Case {
        const char* body;
        const char16_t* id;
        const char16_t* path;
        bool programMade;
    };
    // The default path gets a closing slash, and a trailing backslash is replaced, so "media\" and
    // "images/hero.png" give "media/images/hero.png". Without an id, the file name minus its last
    // extension is used, so hero.tar.png becomes "hero.tar". A path starting with "!" takes no
    // default path but still takes the prefix, and of the two such paths just "!program" marks the
    // record as program-made.
    const Case cases[] = {
        {R"(<SetDefaults path="media\" idprefix="IMG_"/><Image path="images/hero.png"/>)", u"IMG_hero",
         u"media/images/hero.png", false},
        {R"(<SetDefaults path="media/"/><SetDefaults idprefix="X_\"/><Image id="h" path="a/hero.png"/>)",
         u"X_h", u"media/a/hero.png", false},
        {R"(<SetDefaults path="media"/><Image path="hero"/>)", u"hero", u"media/hero", false},
        {R"(<SetDefaults path="media" idprefix="P_"/><Image path="!program"/>)", u"P_!program", u"!program",
         true},
        {R"(<SetDefaults path="media"/><Image path="!scratch"/>)", u"!scratch", u"!scratch", false},
        {R"(<Image path="x/hero.tar.png"/>)", u"hero.tar", u"x/hero.tar.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Defaults live on in a manager after a file is read, so a shared one would carry the
        // prefix and path of one case into the next.
        ResourceManager fresh;
        tmp.write("res.xml", std::string("<ResourceManifest><Resources id=\"g\">") + c.body +
                                 "</Resources></ResourceManifest>");
        ASSERT_TRUE(fresh.ReadResourcesFile(u"res.xml")) << WideToNarrow(fresh.GetErrorText());
        // Exactly one record is required here, because the next line takes the first map entry
        // without checking that there is one.
        ASSERT_EQ(fresh.GetImageMap().size(), 1u);
        const auto& res = *fresh.GetImageMap().begin()->second;
        EXPECT_EQ(res.mId, c.id);
        EXPECT_EQ(res.mPath, c.path);
        EXPECT_EQ(res.mFromProgram, c.programMade);
        EXPECT_EQ(res.mResGroup, u"g");
    }
}

TEST_F(ResourceXmlTest, DefaultsPersistAcrossGroupsAndFiles) {
    // The second group sets a new prefix and no path, so just the prefix changes and "gfx" stays
    // in force: two.png becomes "B_two" at "gfx/two.png".
    ASSERT_TRUE(Read({{"One", R"(<SetDefaults path="gfx" idprefix="A_"/><Image path="one.png"/>)"},
                      {"Two", R"(<SetDefaults idprefix="B_"/><Image path="two.png"/>)"}}));
    // The second file sets no defaults at all. Its sound still becomes "B_three" at
    // "gfx/three.wav", which also shows that the defaults apply to every kind of record and not to
    // images alone.
    ASSERT_TRUE(Read({{"Three", R"(<Sound path="three.wav"/>)"}}, "more.xml"));
    ASSERT_NE(Image(u"A_one"), nullptr);
    ASSERT_NE(Image(u"B_two"), nullptr);
    EXPECT_EQ(Image(u"B_two")->mPath, u"gfx/two.png");
    EXPECT_EQ(Image(u"B_two")->mResGroup, u"Two");
    auto* sound = Record<ResourceManager::SoundRes>(manager.GetSoundMap(), u"B_three");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->mPath, u"gfx/three.wav");
}

TEST_F(ResourceXmlTest, ErrorsStopReadingWithTheirTexts) {
    struct Case {
        const char* body;
        const char* error;
    };
    // Attribute names are matched with their case, so "Rows" is unknown. With two unknown names
    // "beta" is reported before "zeta", by name and not by place in the text. x/a.png and y/a.jpg
    // clash because both derive the id "a". The loop with 65536 rows and 2 columns has 131072
    // frames and is refused although that number fits in 32 bits. Colour needs four numbers from 0
    // to 255, and the ttf ending is recognised in any case.
    const Case cases[] = {
        {R"(<Image path="a.png" Rows="2"/>)", "ERROR : Unknown image modifier: 'Rows'."},
        {R"(<Image path="a.png" zeta="1" beta="2"/>)", "ERROR : Unknown image modifier: 'beta'."},
        {R"(<SetDefaults prefix="x"/>)", "ERROR : Unknown SetDefaults modifier: 'prefix'."},
        {R"(<Font path="a.txt" size="2" bold="1"/>)", "ERROR : Unknown font modifier: 'bold'."},
        {R"(<Sound path="a.wav" loop="1"/>)", "ERROR : Unknown sound modifier: 'loop'."},
        {R"(<Music path="a.ogg" preload="1"/>)", "ERROR : Unknown music modifier: 'preload'."},
        {R"(<Movie path="a.avi" volume="1"/>)", "ERROR : Unknown movie modifier: 'volume'."},
        {R"(<Picture path="a.png"/>)", "ERROR : Invalid Section 'Picture'."},
        {R"(<Image path="a.png"/> stray words <Image path="b.png"/>)",
         "ERROR : Element Not Expected 'stray words'."},
        {R"(<Image path="a.png"><Sound path="s.wav"/></Image>)", "ERROR : Unexpected element found 'Sound'."},
        {R"(<Image id="a"/>)", "ERROR : No path specified."},
        {R"(<Image path=""/>)", "ERROR : No path specified."},
        {R"(<Image path="x/a.png"/><Image path="y/a.jpg"/>)", "ERROR : Resource already defined."},
        {R"(<Image path="a.png" wrapmode="clamp"/>)", "ERROR : Invalid wrap mode: 'clamp'"},
        {R"(<Image path="a.png" anim="bounce"/>)", "ERROR : Invalid animation type: 'bounce'"},
        {R"(<Image path="a.png" anim="pingpong" total="2000000000"/>)",
         "ERROR : Animation frame count out of range."},
        {R"(<Image path="a.png" anim="loop" rows="65536" cols="2" enddelay="1"/>)",
         "ERROR : Animation frame count out of range."},
        {R"(<Image path="a.png" colorize="1,2,3"/>)", "ERROR : Colorize color out of range."},
        {R"(<Image path="a.png" colorize="1,2,256,4"/>)", "ERROR : Colorize color out of range."},
        {R"(<Image path="a.png" colorize="-1,2,3,4"/>)", "ERROR : Colorize color out of range."},
        {R"(<Image path="a.png" rotation="0"/>)", "ERROR : Invalid rotation value."},
        {R"(<Image path="a.png" rotation="45"/>)", "ERROR : Invalid rotation value."},
        {R"(<Sound path="a.wav" volume="101"/>)",
         "ERROR : Failed to load sound: a.wav, modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]."},
        {R"(<Music path="a.ogg" volume="-1"/>)",
         "ERROR : Failed to load stream: a.ogg, modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]"},
        {R"(<Font path="f/Arial.TTF"/>)", "ERROR : FreeType Font needs modifier 'size'."},
        {R"(<Font path="f/arial.ttf" size="0"/>)", "ERROR : Free Type Font modifier 'size' out of range."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ResourceManager fresh;
        tmp.write("res.xml", std::string("<ResourceManifest><Resources id=\"g\">") + c.body +
                                 "<Image id=\"after\" path=\"after.png\"/></Resources></ResourceManifest>");
        EXPECT_FALSE(fresh.ReadResourcesFile(u"res.xml"));
        // The rest of the text names the file, so the comparison ends at the word "File".
        EXPECT_THAT(WideToNarrow(fresh.GetErrorText()),
                    StartsWith(std::string(c.error) + " On Line 1 in File"));
        EXPECT_EQ(fresh.GetImageMap().count(u"after"), 0u) << "reading went on after the error";
    }
}

TEST_F(ResourceXmlTest, ErrorTextNamesLineAndFileAndTheFirstErrorStands) {
    EXPECT_FALSE(Read("<Image path=\"a.png\"/>\n\n<Image path=\"b.png\" rotation=\"0\"/>"));
    EXPECT_EQ(Error(), "ERROR : Invalid rotation value. On Line 6 in File 'res.xml'.");
    // Fail returns false, so a caller can return its result directly. The new text is dropped
    // because an error is already recorded.
    EXPECT_FALSE(manager.Fail(u"later"));
    EXPECT_EQ(Error(), "ERROR : Invalid rotation value. On Line 6 in File 'res.xml'.");

    // Without a reader held the text is recorded as it is.
    ResourceManager bare;
    bare.Fail(u"ERROR : plain");
    EXPECT_EQ(bare.GetErrorText(), u"ERROR : plain");
    EXPECT_TRUE(bare.HadError());
}

// A record joins its map and its group before its attributes have all been checked, and an error
// does not take it out again. Callers that go on after a failed read can therefore find partly
// filled records.
TEST_F(ResourceXmlTest, RecordKeepsWhatWasReadBeforeItsError) {
    EXPECT_FALSE(Read(R"(<Image path="a.png" rows="3" wrapmode="Repeat" rotation="0"/>)"));
    auto* res = Image(u"a");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->mRows, 3);
    // "Repeat" with a capital gives the same mode as "repeat", so attribute values are less strict
    // about case than attribute names.
    EXPECT_EQ(res->mWrapMode, 1);
    ASSERT_NE(manager.GetGroupList(u"Main"), nullptr);
    EXPECT_EQ(manager.GetGroupList(u"Main")->size(), 1u);
}

TEST_F(ResourceXmlTest, ImageAttributesAndDefaults) {
    // Besides the plain and the fully set image, the bodies try loose number texts: leading
    // blanks, a plus sign and trailing letters are accepted, so " 2" is 2 and "+3x" is 3.
    // Attributes such as nopurge or mirrorx count by being present, even when empty.
    ASSERT_TRUE(Read(R"(
        <Image path="plain.png"/>
        <Image path="full.png" nopurge="" noalpha="" noblend="" wrapmode="MIRROR" variant="red" rows=" 2" cols="+3x"
               colorize="10,20,30,40" rotation="270" mirrorx="" mirrory="" hue="-7" scalex="50%" scaley="2px"/>
        <Image path="counted.png" rows="2" cols="3" total="5"/>
        <Image path="alpha.png" alphaimage="masks/alpha.png" alphagrid="masks/grid.png"/>
        <Image path="noanim.png" anim="none" framedelay="7" framemap="1,2"/>
        <Image path="anim.png" anim="Loop" cols="4" framedelay="7" begindelay="20" enddelay="30"/>
        <Image path="map.png" anim="once" framedelay="5" perframedelay="3,,4" framemap="2,0,1"/>
        <Image path="words.png" rows="many" hue="x"/>
        <Image path="slow.png" anim="loop" cols="4" framedelay="2000000000"/>
        <Image path="alias.png" alias="other"/>)"))
        << Error();

    auto* plain = Image(u"plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->mPurgeBits);
    EXPECT_TRUE(plain->mAutoFindAlpha);
    EXPECT_TRUE(plain->mNoFilter); // set unless "noblend" is given
    EXPECT_EQ(plain->mWrapMode, 0);
    EXPECT_EQ(plain->mRows, 1);
    EXPECT_EQ(plain->mCols, 1);
    EXPECT_EQ(plain->mTotalFrames, 1);
    EXPECT_EQ(plain->mAnimInfo.kind, AnimInfo::None);
    // A colour of -1 in each part stands for no colorize. A file cannot produce it by accident,
    // since a negative part is refused as out of range.
    EXPECT_EQ(plain->mColorize, (Color{-1, -1, -1, -1}));
    EXPECT_EQ(plain->mRotation, 0);
    EXPECT_FALSE(plain->mMirrorX || plain->mMirrorY);
    EXPECT_EQ(plain->mHue, 0);
    EXPECT_TRUE(plain->mScaleX.empty() && plain->mScaleY.empty());

    auto* full = Image(u"full");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->mPurgeBits);
    EXPECT_FALSE(full->mAutoFindAlpha);
    EXPECT_FALSE(full->mNoFilter);
    EXPECT_EQ(full->mWrapMode, 2);
    EXPECT_EQ(full->mVariant, u"red");
    EXPECT_EQ(full->mRows, 2);
    EXPECT_EQ(full->mCols, 3);
    // Without a total, the frame count is rows times columns, here 2*3. The "counted" image below
    // has the same grid, but its total of 5 takes precedence.
    EXPECT_EQ(full->mTotalFrames, 6);
    EXPECT_EQ(full->mColorize, (Color{10, 20, 30, 40}));
    EXPECT_EQ(full->mRotation, 270);
    EXPECT_TRUE(full->mMirrorX && full->mMirrorY);
    EXPECT_EQ(full->mHue, -7);
    EXPECT_EQ(full->mScaleX, u"50%");
    EXPECT_EQ(full->mScaleY, u"2px");
    // Every attribute written in the element is kept, the path and the empty ones included.
    EXPECT_EQ(full->mXMLAttributes.size(), 15u);

    EXPECT_EQ(Image(u"counted")->mTotalFrames, 5);

    auto* alpha = Image(u"alpha");
    // Naming an alpha image turns off the automatic search for one, as "noalpha" does.
    EXPECT_FALSE(alpha->mAutoFindAlpha);
    EXPECT_EQ(alpha->mAlphaImage, u"masks/alpha.png"); // not behind the default path
    EXPECT_EQ(alpha->mAlphaGridImage, u"masks/grid.png");

    auto* noanim = Image(u"noanim");
    EXPECT_EQ(noanim->mAnimInfo.kind, AnimInfo::None);
    // With anim="none" the other animation attributes are accepted but have no effect, so the
    // delay stays at the default of a new AnimInfo.
    EXPECT_EQ(noanim->mAnimInfo.frameDelay, AnimInfo{}.frameDelay);
    EXPECT_TRUE(noanim->mAnimInfo.frameMap.empty());

    auto* anim = Image(u"anim");
    EXPECT_EQ(anim->mAnimInfo.kind, AnimInfo::Loop);
    EXPECT_EQ(anim->mAnimInfo.frameDelay, 7.0f);
    EXPECT_EQ(anim->mAnimInfo.frameCount, 4);
    // Four columns make four frames. Each takes the frame delay of 7, then the begin delay
    // replaces the first and the end delay the last.
    EXPECT_EQ(anim->mAnimInfo.perFrameDelays, (std::vector<int32_t>{20, 7, 7, 30}));

    auto* map = Image(u"map");
    EXPECT_EQ(map->mAnimInfo.kind, AnimInfo::Once);
    EXPECT_EQ(map->mAnimInfo.frameMap, (std::vector<int32_t>{2, 0, 1}));
    // The empty entry in "3,,4" reads as 0, and a frame with no delay of its own falls back to the
    // frame delay, so the middle frame gets 5.
    EXPECT_EQ(map->mAnimInfo.perFrameDelays, (std::vector<int32_t>{3, 5, 4}));

    // Four frames of 2000000000 would add up to 8000000000, too much for 32 bits. The total is
    // held at the largest value instead of wrapping round.
    EXPECT_EQ(Image(u"slow")->mAnimInfo.totalTime, INT32_MAX);

    auto* words = Image(u"words");
    // A text with no digits reads as 0 and is not an error here, so the frame count becomes 0*1 =
    // 0. Code that divides by rows or frames has to expect this.
    EXPECT_EQ(words->mRows, 0);
    EXPECT_EQ(words->mTotalFrames, 0);
    EXPECT_EQ(words->mHue, 0);

    // "alias" is accepted and not reported as unknown, and its value can be read back from the
    // record's attribute map.
    EXPECT_EQ(Image(u"alias")->mXMLAttributes.at(u"alias"), u"other");
}

TEST_F(ResourceXmlTest, SoundMusicFontAndMovieAttributes) {
    // Three sound volumes show the default, a number and a word. The fonts differ in their file
    // endings, because the ending decides whether a size is required.
    ASSERT_TRUE(Read(R"(
        <Sound path="s/plain.wav"/>
        <Sound path="s/quiet.wav" volume="25"/>
        <Sound path="s/words.wav" volume="loud"/>
        <Music path="m/plain.ogg"/>
        <Music path="m/forced.ogg" volume="0" forceload=""/>
        <Font path="f/glyphs.xml" size="0" variant="big"/>
        <Font path="f/nodot" />
        <Font id="tt" path="f/Serif.TtF" size=" 14pt"/>
        <Movie path="v/intro.avi" preload=""/>
        <Movie path="v/outro.avi"/>)"))
        << Error();
    using R = ResourceManager;
    EXPECT_EQ(Record<R::SoundRes>(manager.GetSoundMap(), u"plain")->mVolume, 100);
    EXPECT_EQ(Record<R::SoundRes>(manager.GetSoundMap(), u"quiet")->mVolume, 25);
    // A word reads as 0, which lies inside the allowed range, so the sound becomes silent and no
    // error is raised.
    EXPECT_EQ(Record<R::SoundRes>(manager.GetSoundMap(), u"words")->mVolume, 0);
    // Reading the XML loads nothing: sound and stream ids stay at -1 and the movie pointer stays
    // null until a group is loaded.
    EXPECT_EQ(Record<R::SoundRes>(manager.GetSoundMap(), u"plain")->mSoundId, -1);
    auto* plain = Record<R::MusicRes>(manager.GetMusicMap(), u"plain");
    EXPECT_EQ(plain->mVolume, 100);
    EXPECT_FALSE(plain->mForceLoad);
    EXPECT_EQ(plain->mStreamId, -1);
    auto* forced = Record<R::MusicRes>(manager.GetMusicMap(), u"forced");
    EXPECT_EQ(forced->mVolume, 0);
    EXPECT_TRUE(forced->mForceLoad);
    auto* glyphs = Record<R::FontRes>(manager.GetFontMap(), u"glyphs");
    // A size of 0 is an error for a .ttf font but passes here, since the range check applies to
    // TrueType fonts.
    EXPECT_FALSE(glyphs->mTrueType);
    EXPECT_EQ(glyphs->mVariant, u"big");
    EXPECT_FALSE(Record<R::FontRes>(manager.GetFontMap(), u"nodot")->mTrueType);
    auto* tt = Record<R::FontRes>(manager.GetFontMap(), u"tt");
    EXPECT_TRUE(tt->mTrueType);
    // The blank in front and the "pt" behind are ignored, leaving 14.
    EXPECT_EQ(tt->mSize, 14);
    EXPECT_TRUE(Record<R::MovieRes>(manager.GetMovieMap(), u"intro")->mPreload);
    EXPECT_FALSE(Record<R::MovieRes>(manager.GetMovieMap(), u"outro")->mPreload);
    EXPECT_EQ(Record<R::MovieRes>(manager.GetMovieMap(), u"outro")->mMovie, nullptr);
}

// "Menu" and "MENU" fill a single list, in the order in which the records were read, even with
// another group defined between them.
TEST_F(ResourceXmlTest, GroupsIgnoreCaseAndKeepDefinitionOrder) {
    ASSERT_TRUE(Read({{"Menu", R"(<Image path="b.png"/><Sound path="a.wav"/>)"},
                      {"Level", R"(<Image path="c.png"/>)"},
                      {"MENU", R"(<Image path="a.png"/>)"}}));
    const auto* menu = manager.GetGroupList(u"menu");
    ASSERT_NE(menu, nullptr);
    std::vector<std::u16string> ids;
    for (const auto* res : *menu)
        ids.push_back(res->mId);
    // The id "a" appears twice: once for the sound and once for the image. Ids must be unique
    // within a kind, not across kinds, because each kind has its own map.
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"b", u"a", u"a"}));
    // Each record keeps the group name as its element spelled it.
    EXPECT_EQ(Image(u"a")->mResGroup, u"MENU");
    // An unknown group gives null and not an empty list, so the result must be checked before use.
    EXPECT_EQ(manager.GetGroupList(u"nothing"), nullptr);
}

// A second definition of an id resets the existing record instead of adding one. The path and the
// attributes come from the new element, and values that are not repeated return to their defaults:
// rows goes from 4 to 1 and hue from 3 to 0.
TEST_F(ResourceXmlTest, RedefinitionWhenAllowed) {
    manager.SetAllowAlreadyDefinedResources(true);
    ASSERT_TRUE(Read({{"One", R"(<Image id="hero" path="old.png" rows="4" hue="3"/>)"},
                      {"Two", R"(<Image id="hero" path="new.png" cols="2"/>)"}}))
        << Error();
    EXPECT_TRUE(manager.GetErrorText().empty());
    auto* hero = Image(u"hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->mPath, u"new.png");
    // The record stays with the group that defined it first, and the second group's list remains
    // empty. Loading "Two" therefore does not load the new picture; loading "One" does.
    EXPECT_EQ(hero->mResGroup, u"One");
    EXPECT_EQ(hero->mRows, 1);
    EXPECT_EQ(hero->mCols, 2);
    EXPECT_EQ(hero->mHue, 0);
    EXPECT_EQ(hero->mXMLAttributes.count(u"rows"), 0u);
    EXPECT_EQ(manager.GetGroupList(u"Two")->size(), 0u);
}

TEST_F(ResourceXmlTest, FileFormErrors) {
    struct Case {
        const char* xml;
        const char* error;
    };
    // These faults are in the frame around the records: a wrong root, a wrong element inside it, a
    // group without an id, loose text, a file that ends too early and an end tag that does not
    // match its start.
    const Case cases[] = {
        {"<Resources id=\"g\"></Resources>", "ERROR : Invalid Section 'Resources'."},
        {"<ResourceManifest><Group id=\"g\"/></ResourceManifest>", "ERROR : Invalid Section 'Group'."},
        {"<ResourceManifest><Resources><Image path=\"a\"/></Resources></ResourceManifest>",
         "ERROR : No id specified."},
        {"<ResourceManifest>words</ResourceManifest>", "ERROR : Element Not Expected 'words'."},
        {"<ResourceManifest><Resources id=\"g\"><Image path=\"a\"/>", "ERROR : Unexpected end of file."},
        {"<ResourceManifest><Resources id=\"g\"></Image></Resources>",
         "ERROR : End 'Image' Doesn't Match Start 'Resources'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ResourceManager fresh;
        tmp.write("res.xml", c.xml);
        EXPECT_FALSE(fresh.ReadResourcesFile(u"res.xml"));
        EXPECT_THAT(WideToNarrow(fresh.GetErrorText()), StartsWith(c.error));
    }
    ResourceManager fresh;
    // A file that cannot be opened is reported like a parse error, with the file name in the text.
    EXPECT_FALSE(fresh.ReadResourcesFile(u"missing.xml"));
    EXPECT_THAT(WideToNarrow(fresh.GetErrorText()), StartsWith("ERROR : Unable to open file missing.xml"));

    // Comments and declarations stand anywhere; an empty manifest defines nothing.
    tmp.write("res.xml", "<?xml version=\"1.0\"?><!-- c --><ResourceManifest><!-- d --><Resources id=\"g\">"
                         "<!-- e --><Image path=\"a.png\"/></Resources></ResourceManifest>");
    // The manager that has just failed on the missing file reads this one successfully, so an
    // earlier failure does not block a new read.
    EXPECT_TRUE(fresh.ReadResourcesFile(u"res.xml")) << WideToNarrow(fresh.GetErrorText());
    EXPECT_EQ(fresh.GetImageMap().size(), 1u);
}

TEST_F(ResourceXmlTest, ParseResourcesFileReadsOneGroupFromTheHeldReader) {
    // The second image stands after the group's end tag, so the first call must stop at that tag
    // and leave the image for the next one.
    tmp.write("g.xml", "<Resources><Image path=\"a.png\"/></Resources><Image path=\"b.png\"/>");
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(u"g.xml"));
    XMLElement start;
    // The start tag of the group is taken off by hand, because ParseResourcesFile expects to begin
    // with the contents of a group.
    ASSERT_TRUE(parser.NextElement(&start));
    EXPECT_FALSE(manager.ParseResourcesFile()); // no reader held
    manager.SetXMLParser(&parser);
    // Starting a load also clears any recorded error, so the empty error text checked at the end
    // concerns just the calls that follow.
    manager.StartLoadGroup(u"g");
    EXPECT_TRUE(manager.ParseResourcesFile());
    EXPECT_EQ(manager.GetImageMap().size(), 1u);
    // Running out of elements is a failure without a recorded error.
    EXPECT_FALSE(manager.ParseResourcesFile());
    EXPECT_EQ(manager.GetImageMap().size(), 2u);
    EXPECT_TRUE(manager.GetErrorText().empty());
    // The parser is local and the manager belongs to the fixture, so the pointer is taken back
    // before the parser is destroyed.
    manager.SetXMLParser(nullptr);
}

TEST(ResourceManagerNumbers, ParseNumberList) {
    struct Case {
        const char16_t* text;
        std::vector<int32_t> numbers;
    };
    // Each comma starts a new entry and an entry without digits is 0, so an empty text gives one
    // entry and a lone comma two. Reading an entry ends at the first character that does not
    // belong to the number, and the rest up to the comma is dropped: "1 2,3" gives 1 and 3. Values
    // too large for 32 bits stop at the limits. The lowest value is written as a subtraction
    // because 2147483648 is not an int literal.
    const Case cases[] = {
        {u"", {0}},           {u"1,2,3", {1, 2, 3}},
        {u"4,,5", {4, 0, 5}}, {u" -7, +8 ,9x", {-7, 8, 9}},
        {u"1 2,3", {1, 3}},   {u",", {0, 0}},
        {u"abc", {0}},        {u"99999999999,-99999999999", {2147483647, -2147483647 - 1}},
    };
    ResourceManager manager;
    // Starts with a leftover value and is reused for every case, which shows that the function
    // replaces the contents and does not append.
    std::vector<int32_t> out{42};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToNarrow(c.text));
        manager.ParseNumberList(c.text, out);
        EXPECT_EQ(out, c.numbers);
    }
}

// The order is used to look up names, so two spellings count as the same key when neither is less
// than the other.
TEST(ResourceManagerNumbers, NoCaseLessFoldsOnlyAsciiLetters) {
    NoCaseLess less;
    EXPECT_FALSE(less(u"Menu", u"mENU"));
    EXPECT_FALSE(less(u"mENU", u"Menu"));
    // By plain code values "B" (0x42) would come before "a" (0x61). Folding turns it into "b" and
    // reverses that.
    EXPECT_TRUE(less(u"a", u"B"));
    // Folded, 'Z' is 'z' (0x7A) and sorts after '_' (0x5F).
    EXPECT_FALSE(less(u"Z", u"_"));
    EXPECT_TRUE(less(u"_", u"Z"));
    EXPECT_TRUE(less(u"\u00C4", u"\u00E4")); // other letters are compared as they stand
    // When one text is the beginning of the other, the shorter one comes first.
    EXPECT_TRUE(less(u"ab", u"abc"));
}

} // namespace resource_manager_test
} // namespace Ember
