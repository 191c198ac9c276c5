// Every cut scene of the seven episodes played headless, each line held until it has been on screen
// a while, and the frame drawn under it kept: pages of (frame, the line's words) for a person to
// look at, one folder an episode. A line whose picture shows another place or moment is seen there
// at a glance. The scenes are entered one after another by a level change, in the order their
// chains run, so a scene reached only through another is played from its own file too.
#include "kit/KPicture.h"
#include "kit/KTextEncoding.h"
#include "scenes/CutSceneBoard.h"
#include "scenes/CutScenePhrase.h"
#include "tests/scenes/Walkthrough.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/content/Canvas.h"
#include "tools/content/GlyphRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace cut_scene_sheet_test {

using Game = scenetest::ScriptedGame;

// One line of a cut scene with the frame drawn while it was shown.
struct Shot {
    std::string level;
    int phrase = 0;
    int phrases = 0;
    std::string words;
    KPicture frame;
};

// The "next_level" of a level file; empty when it has none.
std::string NextLevelOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "next_level=\"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return {};
    const size_t end = text.find('"', at + key.size());
    return end == std::string::npos ? std::string() : text.substr(at + key.size(), end - at - key.size());
}

// The episode's cut-scene levels, each chain from its head on, the heads in name order.
std::vector<std::string> CutScenesOf(int episode) {
    namespace fs = std::filesystem;
    const fs::path root = testsupport::ContentRoot();
    const fs::path folder = root / "data" / "levels" / ("ep_" + std::to_string(episode));
    std::map<std::string, std::string> next;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            std::ifstream in(entry.path());
            std::string head(400, '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            if (head.find("level_type=\"cut_scene\"") == std::string::npos) continue;
            next[fs::relative(entry.path(), root).generic_string()] = NextLevelOf(entry.path());
        }
    std::set<std::string> reached;
    for (const auto& [level, after] : next)
        if (next.count(after) != 0) reached.insert(after);
    std::vector<std::string> order;
    std::set<std::string> listed;
    auto follow = [&](std::string level) {
        while (next.count(level) != 0 && listed.insert(level).second) {
            order.push_back(level);
            level = next[level];
        }
    };
    for (const auto& [level, after] : next)
        if (reached.count(level) == 0) follow(level);
    // A ring of scenes has no head.
    for (const auto& [level, after] : next)
        follow(level);
    return order;
}

// Drives the cut scenes one after another and keeps a frame for each line.
class Director {
public:
    // The seconds a line stays on screen, once typed whole, before its frame is kept: fades and
    // camera moves the line starts have run by then.
    static constexpr float kSettleSeconds = 2.0f;

    explicit Director(std::vector<std::string> levels) : mLevels(std::move(levels)) {}

    // The script's one long step: true once every scene has been played.
    bool Drive(Game& g) {
        if (mIndex >= mLevels.size()) return true;
        auto* cut = g.Board<Ember::CCutSceneBoard>();
        const std::string& level = mLevels[mIndex];
        if (cut == nullptr || !g.OnLevel(level.c_str()) || cut->IsLevelChangePending()) {
            // A scene that went on by itself (one without lines) is done.
            if (mEntered) Advance();
            Ember::WorldBoard* board = g.GetCurrentBoard();
            if (!mRequested && g.IsScreenFaderIdle() && board != nullptr) {
                auto* base = g.Board<Ember::CBaseBoard>();
                if (base == nullptr || !base->IsLevelChangePending()) {
                    board->ChangeLevel(mLevels[mIndex], 0.0f);
                    mRequested = true;
                }
            }
            return false;
        }
        mEntered = true;
        ++mSceneFrames;
        const auto& phrases = cut->GetPhrases();
        if (phrases.empty()) {
            if (mKept.count(Key(level, 0)) != 0) Advance();
            return false;
        }
        const int current = cut->GetCurrentPhrase();
        if (current < 0 || current >= static_cast<int>(phrases.size())) return false;
        const Ember::CutScenePhrase& phrase = phrases[static_cast<size_t>(current)];
        const bool clickDue = mSceneFrames - mLastClick >= 30;
        if (mKept.count(Key(level, current)) != 0) {
            if (current + 1 == static_cast<int>(phrases.size()))
                Advance();
            else if (clickDue)
                Click(g);
            return false;
        }
        // A click shows the line whole; the next waits until its frame is kept.
        if (phrase.started && !phrase.skippedOnce && phrase.typewriterProgress < 1.0f &&
            phrase.elapsed > 0.3f && clickDue)
            Click(g);
        return false;
    }

    // Looks at the frame just drawn: the line on screen long enough has its frame kept.
    void Watch(Game& g) {
        if (mIndex >= mLevels.size()) return;
        auto* cut = g.Board<Ember::CCutSceneBoard>();
        const std::string& level = mLevels[mIndex];
        if (cut == nullptr || !g.OnLevel(level.c_str()) || cut->IsLevelChangePending() ||
            !g.IsScreenFaderIdle())
            return;
        const auto& phrases = cut->GetPhrases();
        Shot shot;
        shot.level = level;
        shot.phrases = static_cast<int>(phrases.size());
        if (phrases.empty()) {
            if (mKept.count(Key(level, 0)) != 0 || mSceneFrames < 60) return;
            shot.words = "(a scene without words)";
        } else {
            const int current = cut->GetCurrentPhrase();
            if (current < 0 || current >= shot.phrases || mKept.count(Key(level, current)) != 0) return;
            const Ember::CutScenePhrase& phrase = phrases[static_cast<size_t>(current)];
            if (phrase.typewriterProgress < 1.0f || phrase.alpha < 255.0f) return;
            if (mTypedAt.count(Key(level, current)) == 0) mTypedAt[Key(level, current)] = phrase.elapsed;
            if (phrase.elapsed - mTypedAt[Key(level, current)] < kSettleSeconds) return;
            shot.phrase = current;
            shot.words = kit::Utf16ToUtf8(phrase.text);
        }
        if (!g.ReadFrame(shot.frame)) return;
        mKept.insert(Key(level, shot.phrase));
        shots.push_back(std::move(shot));
    }

    std::vector<Shot> shots;
    // The scenes left unplayed when the run ended.
    std::vector<std::string> Unplayed() const {
        return {mLevels.begin() + static_cast<long>(std::min(mIndex, mLevels.size())), mLevels.end()};
    }

private:
    static std::string Key(const std::string& level, int phrase) {
        return level + "#" + std::to_string(phrase);
    }
    void Advance() {
        ++mIndex;
        mRequested = false;
        mEntered = false;
        mSceneFrames = 0;
        mLastClick = -1000;
    }
    // In the corner of the lower bar, where the cursor hides nothing of the picture.
    void Click(Game& g) {
        g.Click(1010, 760);
        mLastClick = mSceneFrames;
    }

    std::vector<std::string> mLevels;
    size_t mIndex = 0;
    // The first scene is on its way as the saved game resumes there.
    bool mRequested = true;
    bool mEntered = false;
    int mSceneFrames = 0;
    int mLastClick = -1000;
    std::set<std::string> mKept;
    std::map<std::string, float> mTypedAt;
};

constexpr uint32_t kPaper = contentgen::Rgb(246, 243, 234);
constexpr uint32_t kInk = contentgen::Rgb(20, 20, 20);
constexpr uint32_t kGrey = contentgen::Rgb(90, 90, 90);

// The frame scaled into the box at the page's point.
void PlaceFrame(contentgen::Canvas& page, const KPicture& frame, int x, int y, int w, int h) {
    page.FillRect(x, y, w, h, contentgen::Rgb(210, 206, 196));
    std::vector<uint32_t> scaled;
    if (frame.empty() || !kit::ResamplePicture(frame.pixels.data(), frame.width, frame.height, w, h, scaled))
        return;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            page.set(x + col, y + row, 0xFF000000u | scaled[static_cast<size_t>(row) * w + col]);
}

// The folder the pages go to: KALDORAN_CUT_SCENE_SHEETS, else one in the run's output.
std::filesystem::path SheetFolder() {
    if (const char* named = std::getenv("KALDORAN_CUT_SCENE_SHEETS"); named != nullptr && *named != '\0')
        return named;
    return testsupport::RunOutputPath("kaldoran-cut-scene-sheets");
}

// The episode's lines on pages of 3 × 3 frames, each with its words under it; the number of pages.
int WritePages(const std::vector<Shot>& shots, int episode, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path pages = folder / ("ep" + std::to_string(episode));
    fs::remove_all(pages);
    fs::create_directories(pages);
    const contentgen::GlyphRenderer bold(contentgen::SansBoldFont(), 15);
    const contentgen::GlyphRenderer plain(contentgen::SansFont(), 15);
    constexpr int kPerPage = 9, kColumns = 3, kPicW = 480, kPicH = 360, kCellW = 500, kCellH = 500;
    int written = 0;
    const int total = static_cast<int>((shots.size() + kPerPage - 1) / kPerPage);
    for (size_t first = 0; first < shots.size(); first += kPerPage) {
        const size_t count = std::min<size_t>(kPerPage, shots.size() - first);
        const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        contentgen::Canvas page(kColumns * kCellW + 10, 40 + rows * kCellH, kPaper);
        char title[96];
        std::snprintf(title, sizeof title, "Episode %d, cut scenes, page %d of %d", episode, written + 1,
                      total);
        bold.DrawText(page, 12, 26, title, kInk);
        for (size_t i = 0; i < count; ++i) {
            const Shot& shot = shots[first + i];
            const int x = static_cast<int>(i % kColumns) * kCellW + 10,
                      y = 40 + static_cast<int>(i / kColumns) * kCellH;
            PlaceFrame(page, shot.frame, x, y, kPicW, kPicH);
            int line = y + kPicH + 20;
            std::string where = shot.level.substr(shot.level.rfind('/') + 1);
            where += shot.phrases > 0
                         ? ", line " + std::to_string(shot.phrase + 1) + " of " + std::to_string(shot.phrases)
                         : std::string();
            plain.DrawText(page, x, line, where, kGrey);
            line += 20;
            int lines = 0;
            for (const std::string& text : contentgen::WrapWords(bold, "\"" + shot.words + "\"", kPicW))
                if (lines++ < 5) {
                    bold.DrawText(page, x, line, text, kInk);
                    line += 19;
                }
        }
        char name[32];
        std::snprintf(name, sizeof name, "page-%02d.png", ++written);
        std::ofstream(pages / name, std::ios::binary) << testsupport::PngBytes(page.ToPicture(), false);
    }
    return written;
}

class CutSceneSheet : public scenetest::WalkthroughTest {
protected:
    CutSceneSheet() : WalkthroughTest("kaldoran-cut-scene-sheet") {}
};

// Every line of every episode's cut scenes has a frame kept, with words, on the episode's pages.
TEST_F(CutSceneSheet, EveryLineOfTheSevenEpisodesWithItsFrame) {
    std::vector<std::string> levels;
    std::map<std::string, int> episodeOf;
    for (int episode = 1; episode <= 7; ++episode)
        for (const std::string& level : CutScenesOf(episode)) {
            levels.push_back(level);
            episodeOf[level] = episode;
        }
    ASSERT_FALSE(levels.empty()) << "no cut scene in the generated tree";
    auto director = std::make_shared<Director>(levels);
    scenetest::Walkthrough walk;
    walk.NewPlayerAt("Watcher", levels.front());
    walk.Then({"every-cut-scene", [director](Game& g) { return director->Drive(g); }, {}, {}, 200000});
    walk.Finish({});
    watchFrames = [director](Game& g) { director->Watch(g); };
    Play(walk);
    watchFrames = {};

    for (const std::string& level : director->Unplayed())
        ADD_FAILURE() << "not played: " << level;
    std::map<int, std::vector<Shot>> byEpisode;
    std::map<std::string, int> linesOf;
    for (Shot& shot : director->shots) {
        ++linesOf[shot.level];
        EXPECT_FALSE(shot.words.empty()) << shot.level << " line " << shot.phrase + 1 << " has no words";
        byEpisode[episodeOf[shot.level]].push_back(std::move(shot));
    }
    for (const std::string& level : levels)
        EXPECT_GT(linesOf[level], 0) << level << ": no line kept";
    const std::filesystem::path folder = SheetFolder();
    for (const auto& [episode, shots] : byEpisode) {
        const int pages = WritePages(shots, episode, folder);
        std::printf("episode %d: %zu lines on %d pages\n", episode, shots.size(), pages);
    }
    std::printf("cut-scene sheets: %s\n", folder.string().c_str());
}

} // namespace cut_scene_sheet_test
