/*
 * Checks how XML text becomes a tree of nodes and back, and how trees are loaded from and saved to
 * files. The in-memory tests turn trees into one line of text with Dump, so a whole tree is
 * compared in a single check. The file tests work in a temporary folder and look at the backup,
 * the return value and the log. Failure to parse, load or save is reported by null or false, with
 * a log line where the test asks for one.
 */
#include "game/XmlNode.h"
#include "game/GameFile.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace Ember;

namespace xml_node_test {

// "name(attr=value,...)[children]" for comparing whole trees.
std::string Dump(const CXmlNode* node) {
    // Lets a refused document stand in a table as "null". A real element of that name would print
    // as "null()", so the two cannot be confused.
    if (!node) return "null";
    std::string out = node->GetName() + "(";
    for (unsigned i = 0; i < node->GetAttributeCount(); ++i)
        out += (i ? "," : "") + node->AttributeAt(i)->name + "=" + node->AttributeAt(i)->value;
    out += ")";
    if (node->GetChildCount()) {
        out += "[";
        for (unsigned i = 0; i < node->GetChildCount(); ++i)
            out += (i ? " " : "") + Dump(node->ChildAt(i));
        out += "]";
    }
    return out;
}

TEST(XmlNode, ParsesElementsAndAttributesOnly) {
    // Text, comments and the declaration leave no node behind. A second top-level element becomes
    // a child of the first, so "r" ends up holding "second". In the case with references, 65 is
    // the character code of A, which gives <&A and a quote.
    struct Case {
        const char* doc;
        const char* tree;
    } cases[] = {
        {"<r b='2' a=\"1\"/>", "r(b=2,a=1)"},
        {"<?xml version='1.0'?><!-- c --><r>text<!-- inner --><c x='1'/>more<d/></r>", "r()[c(x=1) d()]"},
        {"<r/><second k='v'><inner/></second>", "r()[second(k=v)[inner()]]"},
        {"<r a='&lt;&amp;&#65;&quot;'/>", "r(a=<&A\")"},
        {"<r a=''/>", "r(a=)"},
        // Bytes above 127 pass unchanged: no UTF-8 decoding, no signature skipped.
        {"<r a='\xC3\xA9\xE2\x82\xAC'/>", "r(a=\xC3\xA9\xE2\x82\xAC)"},
        {"<?xml version='1.0'?>", "null"},
        {"<!-- only a comment -->", "null"},
        {"<r><unclosed></r>", "null"},
        {"   ", "null"},
        {"", "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dump(CXmlNode::Parse(c.doc).get()), c.tree) << c.doc;
}

TEST(XmlNode, LookupsAreExactAndFirstMatch) {
    auto root =
        CXmlNode::Parse("<r Name='a' name='b' name='c'><Child i='1'/><child i='2'/><child i='3'/></r>");
    // TinyXML refuses a repeated attribute name, so build that case by hand.
    ASSERT_EQ(root, nullptr);
    root = CXmlNode::Parse("<r Name='a' name='b'><Child i='1'/><child i='2'/><child i='3'/></r>");
    ASSERT_NE(root, nullptr);
    // AddAttribute appends without looking for the same name, leaving Name=a, name=b, name=c. The
    // lookup then returns b, the first exact match, and index 3 is one past the end.
    root->AddAttribute("name", "c");
    EXPECT_EQ(root->FindAttribute("name")->value, "b");
    EXPECT_EQ(root->FindAttribute("NAME"), nullptr);
    EXPECT_EQ(root->FindAttribute("nam"), nullptr);
    EXPECT_EQ(root->FindChild("child")->GetAttribute("i"), "2");
    EXPECT_EQ(root->FindChild("CHILD"), nullptr);
    EXPECT_EQ(root->AttributeAt(0)->name, "Name");
    EXPECT_EQ(root->AttributeAt(3), nullptr);
    EXPECT_EQ(root->ChildAt(-1), nullptr);
    EXPECT_EQ(root->ChildAt(3), nullptr);
    EXPECT_EQ(root->ChildAt(2)->GetParent(), root.get());
    EXPECT_EQ(root->GetParent(), nullptr);
}

TEST(XmlNode, PrintKeepsOneOfTwoSameNamedAttributesWithTheLaterValue) {
    CXmlNode root("root");
    root.AddAttribute("a", "1");
    root.AddAttribute("b", "x");
    root.AddAttribute("a", "2");
    std::string text = CXmlNode::Print(&root);
    // rfind with position 0 can match at the very start only, so this is a "starts with" test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>", 0), 0u)
        << text;
    // The tree holds a=1, b=x, a=2. The text must name "a" once, since Parse refuses a repeated
    // attribute; it keeps the first place and takes the last value, giving a=2, b=x.
    EXPECT_EQ(Dump(CXmlNode::Parse(text).get()), "root(a=2,b=x)");
}

TEST(XmlNode, RoundTripKeepsNamesAttributesOrderAndAwkwardValues) {
    CXmlNode root("root");
    root.AddAttribute("z", "last letter first");
    root.AddAttribute("specials", "<tag> & \"quoted\" 'single'");
    root.AddAttribute("controls", "line\nbreak\ttab\rcr");
    // This value is plain text that looks like references. Print has to escape its ampersands, or
    // "&#x41;" would come back as the letter A.
    root.AddAttribute("references", "&#x41; &#x &#65; &amp;");
    root.AddAttribute("bytes", "caf\xC3\xA9 \xF0\x9F\x90\x8D");
    CXmlNode* child = root.AddChild("child");
    child->AddChild("grandchild")->AddAttribute("k", "v");
    root.AddChild("empty");
    // The child is used again after the root gained another one, so AddChild must not move or
    // invalidate nodes it handed out earlier.
    child->AddAttribute("n", "1");

    auto again = CXmlNode::Parse(CXmlNode::Print(&root));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Dump(again.get()), Dump(&root));
}

TEST(XmlNode, RefusesDeepNestingWithoutCrashing) {
    auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += part;
        return out;
    };
    // 100000 open elements would exhaust the stack of a parser that calls itself for each level,
    // so the depth has to be noticed before that happens.
    const std::string deep = repeat("<a>", 100000);
    // Each hides the nesting behind a construct that ends earlier than it seems to.
    const std::string cases[] = {
        deep,
        "<r><1 x='>" + deep + "'",
        "<r><!DOCTYPE x '>" + deep,
        "<r><?other x='>" + deep,
        "<r><b c=x'>" + deep,
        "<?xml version='1.0' other='>" + deep,
        repeat("<a>", 200) + "<?xml version='" + repeat("</a>", 200) + "'?>" + repeat("<a>", 200),
        repeat("<a>", 200) + "<!-- " + repeat("</a>", 200) + " -->" + repeat("<a>", 200),
    };
    // The last two documents open 200 elements, then 200 more after a declaration or comment full
    // of end tags. Counting those end tags would bring the depth back to 0 halfway, and it would
    // never seem to pass 200 although 400 are open. Messages are cut to 40 characters because a
    // document can run to 300000.
    for (const std::string& doc : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(CXmlNode::Parse(doc), nullptr) << doc.substr(0, 40);
        EXPECT_TRUE(log.contains("ERROR")) << doc.substr(0, 40);
    }

    // The depth check must not refuse ordinary files: angle brackets and quotes inside quoted
    // values are no tags, and 250 levels still have to load.
    std::string fine = repeat("<a x='<>' y=\"'\">", 50) + repeat("</a>", 50);
    EXPECT_NE(CXmlNode::Parse(fine), nullptr);
    EXPECT_NE(CXmlNode::Parse("<?xml version='>'?>" + repeat("<a>", 250) + repeat("</a>", 250)), nullptr);
}

// A suite name of its own is needed because gtest does not allow TEST and TEST_F in the same
// suite.
class XmlFiles : public gametest::GameDataTest {};

TEST_F(XmlFiles, LoadsFromTheDataRootAndSavesWithABackup) {
    WriteData("data/Level.xml", "<root a='1'/>");
    EXPECT_NE(CXmlNode::Load("data/level.xml"), nullptr) << "found without regard to letter case";
    EXPECT_NE(CXmlNode::Load("data\\Level.xml"), nullptr);
    EXPECT_EQ(CXmlNode::Load("data/missing.xml"), nullptr);
    WriteData("data/empty.xml", "");
    EXPECT_EQ(CXmlNode::Load("data/empty.xml"), nullptr);

    std::string path = dir.file("out/saved.xml");
    std::filesystem::create_directories(dir.file("out"));
    CXmlNode first("first");
    ASSERT_TRUE(CXmlNode::Save(NarrowToWide(path), &first));
    // There was no old file to keep, so the first save makes no backup. The second one turns the
    // "first" document into the backup.
    EXPECT_FALSE(kit::FileExists(BackupPathOf(path)));
    CXmlNode second("second");
    ASSERT_TRUE(CXmlNode::Save(NarrowToWide(path), &second));
    EXPECT_EQ(CXmlNode::LoadWide(NarrowToWide(path))->GetName(), "second");
    EXPECT_EQ(CXmlNode::Load(BackupPathOf(path))->GetName(), "first");

    // The same bytes again write nothing: the file is not replaced and the backup stays.
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(CXmlNode::Save(NarrowToWide(path), &second));
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // Putting a new file in place of the old one would change the inode number, which shows a
    // rewrite even when the contents are equal. A rewrite would also have pushed "second" into the
    // backup.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(CXmlNode::Load(BackupPathOf(path))->GetName(), "first");
}

TEST_F(XmlFiles, AFailedSaveReturnsFalseAndKeepsTheOldFile) {
    std::string folder = dir.file("out");
    std::string path = folder + "/saved.xml";
    std::filesystem::create_directories(folder);
    CXmlNode first("first");
    ASSERT_TRUE(CXmlNode::Save(NarrowToWide(path), &first));
    // A plain file where a folder should be fails for every user, root included.
    EXPECT_FALSE(CXmlNode::Save(NarrowToWide(dir.write("plain", "x") + "/saved.xml"), &first));
    EXPECT_FALSE(CXmlNode::Save(u"", &first));
    EXPECT_EQ(CXmlNode::Load(path)->GetName(), "first");
}

TEST_F(XmlFiles, AFailedLoadIsLoggedOnceWithWhereAndWhy) {
    struct Case {
        const char* what;
        std::string bytes; // written as data/case.xml; "" with fifo for a FIFO
        bool fifo;
        std::string expected; // in the one line; empty: no line at all
    } cases[] = {
        {"good file", "<root a='1'/>", false, ""},
        {"missing file", "", false, ""},
        {"unclosed element", "<root>\n  <a>\n</root>", false, "Error reading end tag. (row 3, column 1)"},
        {"wrong end tag", "<root>\n  <a x='1'>\n  </b>\n</root>", false,
         "Error reading end tag. (row 3, column 3)"},
        {"attribute given twice", "<root>\n<a b='1' b='2'/></root>", false,
         "Error parsing Element. (row 2, column 10)"},
        {"only a comment", "<!-- nothing -->", false, "no root element"},
        {"empty file", "", false, "the document is empty"},
        {"a FIFO", "", true, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance from the start of the table is the case's index and gives each case its own
        // file. It works because c is a reference into the table; a copy would break it.
        std::string name = StrFormat("data/case%i.xml", static_cast<int>(&c - cases));
        if (c.fifo) {
            std::filesystem::create_directories(dir.file("root/data"));
            // Opening a FIFO for reading normally waits for a writer, and there is none here. Load
            // has to refuse it without waiting, or the test would hang.
            ASSERT_EQ(::mkfifo(dir.file("root/" + name).c_str(), 0600), 0);
        } else if (std::string(c.what) != "missing file") {
            WriteData(name, c.bytes);
        }
        testsupport::LogCapture log;
        bool loaded = CXmlNode::Load(name) != nullptr;
        EXPECT_EQ(loaded, std::string(c.what) == "good file");
        if (c.expected.empty()) {
            // A missing file is no error and logs nothing. The message after the check is
            // evaluated on failure alone, when there is a line, so front() is not called on an
            // empty list.
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines().front();
        EXPECT_NE(line.find("ERROR"), std::string::npos) << line;
        EXPECT_NE(line.find(name), std::string::npos) << line;
        // Rows and columns count from 1. In the repeated attribute case the second row is <a b='1'
        // b='2'/>, where the second b is the tenth character, hence column 10.
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
}

} // namespace xml_node_test
