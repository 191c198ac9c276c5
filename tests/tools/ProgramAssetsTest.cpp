// The pictures, sounds and animations the program's own code names by a literal path: the
// generator's list of them holds every such literal in the engine's sources, and the tree it makes
// holds every one, under any of the names the engine tries for it.
#include "tests/tools/GeneratedTree.h"
#include "tools/content/ContentTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace program_assets_test {

namespace fs = std::filesystem;

using contentgen::AskedAsset;

// The layers of the program; the tools, tests and benchmarks name paths of their own.
const char* const kEngineLayers[] = {"kit",   "framework", "media", "game",
                                     "scene", "scenes",    "story", "minigames"};

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A literal that names a picture, a sound, a track, an animation or a particle file (or a folder or
// stem of them); level and list files are XML and are looked after by the level checks.
bool LooksLikeAssetPath(const std::string& s) {
    if (EndsWith(s, ".xml")) return false;
    for (const char* prefix : {"images/", "sounds/", "music/", "particles/", "data/animations/"})
        if (StartsWith(s, prefix)) return true;
    return StartsWith(s, "data/") && EndsWith(s, ".anm");
}

// The string literals of a C++ source, outside comments and #include lines.
std::vector<std::string> StringLiterals(const std::string& text) {
    std::vector<std::string> literals;
    auto lineEnd = [&text](size_t from) {
        const size_t end = text.find('\n', from);
        return end == std::string::npos ? text.size() : end;
    };
    size_t i = 0;
    bool lineStart = true;
    while (i < text.size()) {
        const char c = text[i];
        if (lineStart) {
            lineStart = false;
            const size_t first = text.find_first_not_of(" \t", i);
            if (first != std::string::npos && text.compare(first, 8, "#include") == 0) {
                i = lineEnd(first);
                continue;
            }
        }
        if (c == '\n') lineStart = true;
        if (text.compare(i, 2, "//") == 0) {
            i = lineEnd(i);
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else if (c == '\'' || c == '"') {
            std::string literal;
            size_t j = i + 1;
            while (j < text.size() && text[j] != c) {
                if (text[j] == '\\' && j + 1 < text.size()) literal += text[j++];
                literal += text[j++];
            }
            if (c == '"') literals.push_back(literal);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return literals;
}

// Every asset-like literal of the engine's sources, with the files that name it.
std::map<std::string, std::set<std::string>> EngineAssetLiterals() {
    std::map<std::string, std::set<std::string>> found;
    const fs::path source = KALDORAN_SOURCE_DIR;
    for (const char* layer : kEngineLayers) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(source / layer))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            for (const std::string& literal : StringLiterals(text))
                if (LooksLikeAssetPath(literal))
                    found[literal].insert(fs::relative(file, source).generic_string());
        }
    }
    return found;
}

TEST(ProgramAssets, TheLiteralsOfASourceAreFoundOutsideCommentsAndIncludes) {
    const std::string source = "#include \"images/not_this.h\"\n"
                               "// \"images/in_a_comment\"\n"
                               "/* \"sounds/in_a_block\" */\n"
                               "const char q = '\"'; auto a = \"images/a\" + std::string(\"_b\");\n"
                               "Play(\"sounds/x/y\"); // \"music/after\"\n"
                               "auto e = \"quote \\\" inside\";\n";
    EXPECT_EQ(StringLiterals(source),
              (std::vector<std::string>{"images/a", "_b", "sounds/x/y", "quote \\\" inside"}));
}

// A new literal path in the engine's code is either listed (and so made and checked by the
// generator) or this test names it; a listed path the code no longer names is named too.
TEST(ProgramAssets, TheListHoldsEveryAssetPathTheEngineCodeNames) {
    const std::map<std::string, std::set<std::string>> literals = EngineAssetLiterals();
    ASSERT_GT(literals.size(), 100u);
    std::set<std::string> listed;
    for (const AskedAsset& asked : contentgen::ProgramAssetPaths())
        listed.insert(asked.path);
    for (const auto& [literal, files] : literals)
        EXPECT_TRUE(listed.count(literal))
            << literal << " (" << *files.begin() << ") is not in contentgen::ProgramAssetPaths";
    for (const AskedAsset& asked : contentgen::ProgramAssetPaths()) {
        EXPECT_TRUE(literals.count(asked.path)) << asked.path << " is listed but no engine source names it";
        if (auto it = literals.find(asked.path); it != literals.end()) {
            EXPECT_TRUE(it->second.count(asked.who)) << asked.path << " is not named by " << asked.who;
        }
    }
}

TEST(ProgramAssets, TheTreeHoldsEveryAssetTheCodeNames) {
    const contenttest::GeneratedTree& tree = contenttest::Tree();
    ASSERT_TRUE(tree.ok) << tree.error;
    const std::vector<std::string> missing =
        contentgen::MissingAssets(tree.files, contentgen::ProgramAssetPaths());
    for (const std::string& line : missing)
        ADD_FAILURE() << line;
}

struct MissingCase {
    const char* what;
    std::vector<std::string> written;
    AskedAsset asked;
    std::vector<std::string> missing; // the paths named, in order
};

TEST(ProgramAssets, AnAskedAssetIsFoundUnderTheNamesTheEngineTries) {
    const std::vector<MissingCase> cases = {
        {"a picture as PNG", {"images/a/b.png"}, {"images/a/b", "x.cpp"}, {}},
        {"a picture as JPEG", {"images/a/b.jpg"}, {"images/a/b", "x.cpp"}, {}},
        {"a picture in other case", {"images/A/B.png"}, {"images/a/b", "x.cpp"}, {}},
        {"a picture that is not there", {"images/a/c.png"}, {"images/a/b", "x.cpp"}, {"images/a/b"}},
        {"a picture written as a sound", {"images/a/b.ogg"}, {"images/a/b", "x.cpp"}, {"images/a/b"}},
        {"a sound as Ogg", {"sounds/s.ogg"}, {"sounds/s", "x.cpp"}, {}},
        {"a sound as WAV", {"sounds/s.wav"}, {"sounds/s", "x.cpp"}, {}},
        {"a sound as PNG", {"sounds/s.png"}, {"sounds/s", "x.cpp"}, {"sounds/s"}},
        {"an animation", {"data/animations/a.anm"}, {"data/animations/a.anm", "x.cpp"}, {}},
        {"an animation without its extension",
         {"data/animations/a"},
         {"data/animations/a.anm", "x.cpp"},
         {"data/animations/a.anm"}},
        {"a folder with files", {"images/f/x.png"}, {"images/f/", "x.cpp"}, {}},
        {"an empty folder", {"images/g.png"}, {"images/f/", "x.cpp"}, {"images/f/"}},
        {"a stem with every piece",
         {"images/hud/line_left.png", "images/hud/line_right.png"},
         {"images/hud/line", "x.cpp", {"_left", "_right"}},
         {}},
        {"a stem short of a piece",
         {"images/hud/line_left.png", "images/hud/line.png"},
         {"images/hud/line", "x.cpp", {"_left", "_right"}},
         {"images/hud/line_right"}},
    };
    for (const MissingCase& c : cases) {
        const std::vector<std::string> missing = contentgen::MissingAssets(c.written, {c.asked});
        ASSERT_EQ(missing.size(), c.missing.size()) << c.what;
        for (size_t i = 0; i < missing.size(); ++i) {
            EXPECT_NE(missing[i].find(" " + c.missing[i] + ", which x.cpp names, is missing"),
                      std::string::npos)
                << c.what << ": " << missing[i];
        }
    }
}

TEST(ProgramAssets, AnEpisodesOwnAssetsAreAskedOnlyOfATreeWithThatEpisodeAsDescribed) {
    auto asksFor = [](const contentgen::EpisodeList& episodes, const std::string& path) {
        const std::vector<AskedAsset> asked = contentgen::AskedAssetsOf(episodes);
        return std::any_of(asked.begin(), asked.end(),
                           [&path](const AskedAsset& a) { return a.path == path; });
    };
    const std::string codePicture = "images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks";
    const std::string hudLine = "images/interface/hud/line";
    const contentgen::EpisodeList all = contentgen::episodes::Episodes();
    EXPECT_TRUE(asksFor(all, codePicture));
    EXPECT_TRUE(asksFor(all, hudLine));
    EXPECT_FALSE(asksFor({all[1]}, codePicture));
    EXPECT_TRUE(asksFor({all[1]}, hudLine));
}

} // namespace program_assets_test
