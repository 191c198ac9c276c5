// Reading particle files: every key, the clamps, what skips an emitter or a texture, and what
// makes a whole file unreadable.
#include "particles/ParticleFile.h"
#include "tests/particles/ParticlesTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using particles::EmitterTemplate;
using particles::ParticleFile;
using particlestest::kHeader;
using particlestest::ParticlesTest;

namespace particle_file_test {

class ParticleFileTest : public ParticlesTest {
protected:
    // Reads a file of the texture "dot.png" (line 2) and the emitter "e" (lines 3-4) with the
    // given key lines after them (from line 5 on).
    std::shared_ptr<const EmitterTemplate> ReadEmitter(const std::string& keys) {
        auto file = ParticleFile::Parse(
            "test.ptc",
            std::string(kHeader) + "texture dot.png 16 16\nemitter e\ntexture dot.png\n" + keys + "\nend\n");
        // A function that returns a value can't use ASSERT, so a failed parse is recorded here and
        // returned as null for the caller to check.
        EXPECT_TRUE(file);
        // The caller gets shared ownership, so the template stays valid although the file object
        // goes away on return.
        return file ? file->FindEmitter("e") : nullptr;
    }
};

TEST_F(ParticleFileTest, ReadsEveryKey) {
    // The comment, the blank line and the indentation are part of the test: they must be passed
    // over silently. The values lie inside their limits, so nothing is clamped.
    auto file = ParticleFile::Parse("full.ptc", std::string(kHeader) + "# sparkles for the chest\n"
                                                                       "texture star.png 64 48\n"
                                                                       "\n"
                                                                       "emitter sparkle\n"
                                                                       "  texture star.png\n"
                                                                       "  blend additive\n"
                                                                       "  position -12.5 40\n"
                                                                       "  delay 0.25\n"
                                                                       "  duration 2\n"
                                                                       "  rate 150\n"
                                                                       "  burst 7\n"
                                                                       "  max_particles 900\n"
                                                                       "  life 0.5 1.5\n"
                                                                       "  speed 20 80\n"
                                                                       "  angle 45 135\n"
                                                                       "  spawn_radius 6\n"
                                                                       "  gravity -30\n"
                                                                       "  drag 0.75\n"
                                                                       "  size 4 12\n"
                                                                       "  spin -90 90\n"
                                                                       "  start_color 255 200 100 255\n"
                                                                       "  end_color 10 20 30 0\n"
                                                                       "  prewarm 1.5\n"
                                                                       "  seed 1234\n"
                                                                       "  position_mode 1\n"
                                                                       "  direction_mode 1\n"
                                                                       "end\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Emitters().size(), 1u);
    // The reference stays good for the rest of the test because the file, which holds the
    // template, lives that long.
    const EmitterTemplate& t = *file->FindEmitter("sparkle");
    EXPECT_EQ(t.texture, "star.png");
    EXPECT_EQ(t.textureWidth, 64);
    EXPECT_EQ(t.textureHeight, 48);
    EXPECT_TRUE(t.additive);
    EXPECT_FLOAT_EQ(t.x, -12.5f);
    EXPECT_FLOAT_EQ(t.y, 40);
    EXPECT_DOUBLE_EQ(t.delay, 0.25);
    EXPECT_DOUBLE_EQ(t.duration, 2);
    EXPECT_DOUBLE_EQ(t.rate, 150);
    EXPECT_EQ(t.burst, 7);
    EXPECT_EQ(t.maxParticles, 900);
    // Where a key takes two numbers, the first goes to the minimum and the second to the maximum;
    // for size they are the start and the end.
    EXPECT_FLOAT_EQ(t.lifeMin, 0.5f);
    EXPECT_FLOAT_EQ(t.lifeMax, 1.5f);
    EXPECT_FLOAT_EQ(t.speedMin, 20);
    EXPECT_FLOAT_EQ(t.speedMax, 80);
    EXPECT_FLOAT_EQ(t.angleMin, 45);
    EXPECT_FLOAT_EQ(t.angleMax, 135);
    EXPECT_FLOAT_EQ(t.spawnRadius, 6);
    EXPECT_FLOAT_EQ(t.gravity, -30);
    EXPECT_FLOAT_EQ(t.drag, 0.75f);
    EXPECT_FLOAT_EQ(t.sizeStart, 4);
    EXPECT_FLOAT_EQ(t.sizeEnd, 12);
    EXPECT_FLOAT_EQ(t.spinMin, -90);
    EXPECT_FLOAT_EQ(t.spinMax, 90);
    const float start[4] = {255, 200, 100, 255}, end[4] = {10, 20, 30, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(t.startColor[i], start[i]);
        EXPECT_FLOAT_EQ(t.endColor[i], end[i]);
    }
    EXPECT_DOUBLE_EQ(t.prewarm, 1.5);
    EXPECT_EQ(t.seed, 1234u);
    EXPECT_EQ(t.positionMode, 1);
    EXPECT_EQ(t.directionMode, 1);
    // A valid file logs nothing at all. The message is built only when the check fails, so front()
    // isn't called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ParticleFileTest, DefaultsForKeysLeftOut) {
    auto t = ReadEmitter("");
    ASSERT_TRUE(t);
    // The rate is compared with a fresh template, so changing that default needs no change here.
    // The literal numbers below are fixed on purpose: changing one of those defaults fails this
    // test.
    const EmitterTemplate defaults;
    EXPECT_FALSE(t->additive);
    EXPECT_DOUBLE_EQ(t->rate, defaults.rate);
    EXPECT_DOUBLE_EQ(t->duration, 1);
    EXPECT_EQ(t->maxParticles, 256);
    EXPECT_FLOAT_EQ(t->angleMax, 360);
    EXPECT_FLOAT_EQ(t->endColor[3], 0);
    EXPECT_EQ(t->seed, 1u);
    // A texture declared without a size takes 32 × 32.
    auto file =
        ParticleFile::Parse("t.ptc", std::string(kHeader) + "emitter a\ntexture s.png\nend\ntexture s.png\n");
    ASSERT_TRUE(file);
    // Texture names therefore have to be resolved once the whole text has been read, not when the
    // emitter's own line is met.
    ASSERT_TRUE(file->FindEmitter("a")) << "a texture may be declared after its emitter";
    EXPECT_EQ(file->FindEmitter("a")->textureWidth, 32);
    EXPECT_EQ(file->FindEmitter("a")->textureHeight, 32);
}

// One row of the clamp table. The read function turns the fields under test into doubles, so a
// single loop can check values of different types and of one, two or four numbers. The logged text
// may be just a part of the message.
struct ClampCase {
    std::string line;
    std::function<std::vector<double>(const EmitterTemplate&)> read;
    std::vector<double> expected;
    std::string logged;
};

TEST_F(ParticleFileTest, OutOfRangeNumbersAreClampedAndLoggedWithFileAndLine) {
    using T = const EmitterTemplate&;
    // Each row passes at least one limit, and pairs and colours are clamped number by number:
    // "life 0 4000" becomes 0.01 and 3600. The seed of 3000000000 doesn't fit a signed 32-bit
    // integer and has to end at 2147483647 rather than wrap round.
    const ClampCase cases[] = {
        {"position -5000 5000",
         [](T t) {
             return std::vector<double>{t.x, t.y};
         },
         {-4096, 4096},
         "test.ptc:5: emitter 'e': 'position' -5000 is outside -4096 to 4096; clamped to -4096"},
        {"delay -1",
         [](T t) { return std::vector<double>{t.delay}; },
         {0},
         "'delay' -1 is outside 0 to 3600"},
        {"delay 4000", [](T t) { return std::vector<double>{t.delay}; }, {3600}, "clamped to 3600"},
        {"duration 0", [](T t) { return std::vector<double>{t.duration}; }, {0.01}, "clamped to 0.01"},
        {"rate 20000", [](T t) { return std::vector<double>{t.rate}; }, {10000}, "'rate' 20000"},
        {"rate -3", [](T t) { return std::vector<double>{t.rate}; }, {0}, "'rate' -3"},
        {"burst 5000", [](T t) { return std::vector<double>{double(t.burst)}; }, {4096}, "'burst' 5000"},
        {"max_particles 0",
         [](T t) { return std::vector<double>{double(t.maxParticles)}; },
         {1},
         "clamped to 1"},
        {"max_particles 9000",
         [](T t) { return std::vector<double>{double(t.maxParticles)}; },
         {4096},
         "clamped to 4096"},
        {"life 0 4000",
         [](T t) {
             return std::vector<double>{t.lifeMin, t.lifeMax};
         },
         {0.01, 3600},
         "'life' 4000"},
        {"speed -1 20000",
         [](T t) {
             return std::vector<double>{t.speedMin, t.speedMax};
         },
         {0, 10000},
         "'speed' -1"},
        {"angle -400 400",
         [](T t) {
             return std::vector<double>{t.angleMin, t.angleMax};
         },
         {-360, 360},
         "'angle' 400"},
        {"spawn_radius 5000",
         [](T t) { return std::vector<double>{t.spawnRadius}; },
         {4096},
         "'spawn_radius'"},
        {"gravity -20000", [](T t) { return std::vector<double>{t.gravity}; }, {-10000}, "'gravity' -20000"},
        {"drag 101", [](T t) { return std::vector<double>{t.drag}; }, {100}, "'drag' 101"},
        {"size 2000",
         [](T t) {
             // A single number serves for both sizes, so 2000 must come out as 1024 twice.
             return std::vector<double>{t.sizeStart, t.sizeEnd};
         },
         {1024, 1024},
         "'size' 2000"},
        {"spin 4000 -4000",
         [](T t) {
             // The two numbers are clamped but not put in order: the minimum ends up at 3600 and
             // the maximum at -3600.
             return std::vector<double>{t.spinMin, t.spinMax};
         },
         {3600, -3600},
         "'spin' -4000"},
        {"start_color 300 0 0 -1",
         [](T t) { return std::vector<double>(t.startColor, t.startColor + 4); },
         {255, 0, 0, 0},
         "'start_color' 300"},
        {"end_color 0 256 0 0",
         [](T t) { return std::vector<double>(t.endColor, t.endColor + 4); },
         {0, 255, 0, 0},
         "'end_color' 256"},
        {"prewarm 11", [](T t) { return std::vector<double>{t.prewarm}; }, {10}, "'prewarm' 11"},
        {"seed -1", [](T t) { return std::vector<double>{double(t.seed)}; }, {0}, "'seed' -1"},
        {"seed 3000000000",
         [](T t) { return std::vector<double>{double(t.seed)}; },
         {2147483647},
         "clamped to 2147483647"},
        {"position_mode 2",
         [](T t) { return std::vector<double>{double(t.positionMode)}; },
         {1},
         "'position_mode' 2"},
        {"direction_mode -1",
         [](T t) { return std::vector<double>{double(t.directionMode)}; },
         {0},
         "'direction_mode' -1"},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, a message from an earlier row could satisfy the search in a later one.
        log.clear();
        auto t = ReadEmitter(c.line);
        ASSERT_TRUE(t) << "a clamped value keeps its emitter";
        auto got = c.read(*t);
        // Stops before the loop if the lengths differ, since both vectors are read by the same
        // index.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-6);
        EXPECT_TRUE(Logged("test.ptc:5: ")) << (log.empty() ? "nothing logged" : log.front());
        EXPECT_TRUE(Logged(c.logged)) << (log.empty() ? "nothing logged" : log.front());
    }
}

TEST_F(ParticleFileTest, TextureSizesAreClamped) {
    // Width and height are clamped on their own, 5000 down to 4096 and 0 up to 1, and the texture
    // stays usable. The message names no emitter because the declaration stands outside one.
    auto file = ParticleFile::Parse("t.ptc", std::string(kHeader) +
                                                 "texture big.png 5000 0\nemitter a\ntexture big.png\nend\n");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->FindEmitter("a"));
    EXPECT_EQ(file->FindEmitter("a")->textureWidth, 4096);
    EXPECT_EQ(file->FindEmitter("a")->textureHeight, 1);
    EXPECT_TRUE(Logged("t.ptc:2: texture width 5000 is outside 1 to 4096; clamped to 4096"));
}

// Each faulty line is line 5, in the emitter "bad"; the emitter "good" after it stands.
TEST_F(ParticleFileTest, AFaultSkipsItsEmitterOnly) {
    // Unlike a number out of range, which is clamped, a word that isn't a proper number costs the
    // emitter. The whole word has to be a number, so "12x" fails; "1e999" is too large for a
    // double; "nan" and "inf" are refused by name; and a burst has to be whole. Texture names with
    // a slash, a backslash or two dots in a row are refused too.
    const std::pair<std::string, std::string> cases[] = {
        {"sparkle 3", "test.ptc:5: unknown key 'sparkle'; emitter 'bad' skipped"},
        {"rate fast", "bad number 'fast' for 'rate'"},
        {"rate 12x", "bad number '12x'"},
        {"rate 1e999", "bad number '1e999'"},
        {"rate nan", "bad number 'nan'"},
        {"rate inf", "bad number 'inf'"},
        {"burst 2.5", "bad number '2.5' for 'burst'"},
        {"rate 1 2", "'rate' takes 1 number"},
        {"life", "'life' takes 1 or 2 numbers"},
        {"start_color 1 2 3", "'start_color' takes 4 numbers"},
        {"blend soft", "\"blend\" takes \"normal\" or \"additive\""},
        {"texture ../dot.png", "texture '../dot.png' is not a plain file name"},
        {"texture sub/dot.png", "not a plain file name"},
        {"texture sub\\dot.png", "not a plain file name"},
        {"texture dot..png", "not a plain file name"},
        {"rate 5\x01", "control characters"},
    };
    for (const auto& [line, logged] : cases) {
        SCOPED_TRACE(line);
        log.clear();
        // The faulty line is followed by a valid "rate 5" and "end", so the parser has to go on
        // reading the skipped emitter to its end before "good" can start cleanly.
        auto file = ParticleFile::Parse(
            "test.ptc", std::string(kHeader) + "texture dot.png 16 16\nemitter bad\ntexture dot.png\n" +
                            line + "\nrate 5\nend\nemitter good\ntexture dot.png\nend\n");
        ASSERT_TRUE(file) << "a bad emitter never fails the file";
        EXPECT_FALSE(file->FindEmitter("bad"));
        EXPECT_TRUE(file->FindEmitter("good"));
        EXPECT_TRUE(Logged(logged)) << (log.empty() ? "nothing logged" : log.front());
        // Catches follow-up messages: the remaining lines of a skipped emitter must not be
        // reported on top of the first fault.
        EXPECT_EQ(log.size(), 1u) << "one line per skipped emitter";
    }
}

TEST_F(ParticleFileTest, AFaultyTextureDeclarationSkipsThatTexture) {
    // A size is given in full or not at all, so a width without a height is a fault, and a bad
    // number skips the texture instead of falling back to 32 × 32.
    const std::pair<std::string, std::string> cases[] = {
        {"texture ../up.png 8 8",
         "test.ptc:2: texture '../up.png' is not a plain file name; texture skipped"},
        {"texture a/up.png 8 8", "not a plain file name"},
        {"texture up.png 8", "takes a file name and optionally a width and a height"},
        {"texture up.png 8 wide", "bad number 'wide' for texture 'up.png'"},
    };
    for (const auto& [line, logged] : cases) {
        SCOPED_TRACE(line);
        log.clear();
        // The emitter uses the sound texture declared on the next line, so it must survive the
        // faulty one.
        auto file = ParticleFile::Parse(
            "test.ptc", std::string(kHeader) + line + "\ntexture dot.png\nemitter a\ntexture dot.png\nend\n");
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->FindEmitter("a"));
        EXPECT_TRUE(Logged(logged)) << (log.empty() ? "nothing logged" : log.front());
    }
    // An emitter whose texture was skipped has nothing to draw with, so it goes too.
    log.clear();
    auto file = ParticleFile::Parse(
        "test.ptc", std::string(kHeader) + "texture up.png 8 wide\nemitter a\ntexture up.png\nend\n");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->FindEmitter("a"));
    // The log may hold the texture's own message as well; the search only needs this one to be
    // among the lines.
    EXPECT_TRUE(Logged("test.ptc:4: emitter 'a': texture 'up.png' is not declared; emitter skipped"));
}

TEST_F(ParticleFileTest, StructureFaults) {
    struct Case {
        std::string body;
        std::vector<std::string> kept;
        std::string logged;
    };
    const Case cases[] = {
        {"emitter a\ntexture dot.png\nemitter b\ntexture dot.png\nend\n",
         {"b"},
         "test.ptc:3: emitter 'a' has no \"end\"; skipped"},
        {"emitter a\ntexture dot.png\n", {}, "emitter 'a' has no \"end\""},
        {"emitter a\nend\n", {}, "emitter 'a' names no texture; skipped"},
        {"end\nemitter a\ntexture dot.png\nend\n",
         {"a"},
         "test.ptc:3: \"end\" outside an emitter; line ignored"},
        {"fountain\nemitter a\ntexture dot.png\nend\n", {"a"}, "unknown word 'fountain' outside an emitter"},
        // Bytes that are no UTF-8 are quoted as escapes, so that the log stays UTF-8.
        {"fo\xFFnt\xC3\nemitter a\ntexture dot.png\nend\n",
         {"a"},
         R"(test.ptc:3: unknown word 'fo\xFFnt\xC3' outside an emitter)"},
        {"emitter\ntexture dot.png\nend\nemitter a\ntexture dot.png\nend\n",
         {"a"},
         "\"emitter\" takes one name"},
        {"emitter a b\ntexture dot.png\nend\n", {}, "\"emitter\" takes one name"},
        {"emitter " + std::string(64, 'n') + "\ntexture dot.png\nend\nemitter " + std::string(63, 'n') +
             "\ntexture dot.png\nend\n",
         {std::string(63, 'n')},
         "a name has at most 63 characters"},
        {"emitter a\ntexture dot.png\nrate 1\nend\nemitter a\ntexture dot.png\nrate 2\nend\n",
         {"a"},
         "test.ptc:7: emitter 'a' is defined again; the first one is kept"},
        {"texture dot.png 4 4\nemitter a\ntexture dot.png\nend\n",
         {"a"},
         "texture 'dot.png' is declared again; the first declaration is kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        log.clear();
        auto file =
            ParticleFile::Parse("test.ptc", std::string(kHeader) + "texture dot.png 16 16\n" + c.body);
        ASSERT_TRUE(file);
        // The count is checked before the names, so an extra emitter fails the row and the loop
        // never reads past the end.
        ASSERT_EQ(file->Emitters().size(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(file->Emitters()[i]->name, c.kept[i]);
        EXPECT_TRUE(Logged(c.logged)) << (log.empty() ? "nothing logged" : log.front());
    }
}

// A file cut short inside an emitter's key names that emitter once, for its first fault.
TEST_F(ParticleFileTest, AnEmitterCutShortIsNamedOnce) {
    // The two endings are the end of the text and the start of another emitter. Both also leave
    // "a" without its "end", which would be a second fault.
    for (const char* next : {"", "emitter b\ntexture dot.png\nend\n"}) {
        SCOPED_TRACE(next);
        log.clear();
        auto file = ParticleFile::Parse("test.ptc", std::string(kHeader) + "texture dot.png 16 16\n" +
                                                        "emitter a\ntexture dot.png\nstart_co\n" + next);
        ASSERT_TRUE(file);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(Logged("test.ptc:5: unknown key 'start_co'; emitter 'a' skipped")) << log.front();
    }
}

TEST_F(ParticleFileTest, DuplicateNamesKeepTheFirst) {
    auto file =
        ParticleFile::Parse("test.ptc", std::string(kHeader) + "texture dot.png 16 16\n"
                                                               "emitter a\ntexture dot.png\nrate 1\nend\n"
                                                               "emitter a\ntexture dot.png\nrate 2\nend\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Emitters().size(), 1u);
    // The two definitions differ in their rate alone, so a rate of 1 shows that the later one
    // neither replaced nor altered the first.
    EXPECT_DOUBLE_EQ(file->FindEmitter("a")->rate, 1);
}

TEST_F(ParticleFileTest, AtMost1024EmittersPerFile) {
    std::string text = std::string(kHeader) + "texture dot.png\n";
    // Makes e0 to e1024, one more than the limit, so e1023 is the last to be kept and only e1024
    // is refused.
    for (int i = 0; i < 1025; ++i)
        text += "emitter e" + std::to_string(i) + "\ntexture dot.png\nend\n";
    auto file = ParticleFile::Parse("many.ptc", text);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Emitters().size(), 1024u);
    EXPECT_TRUE(file->FindEmitter("e1023"));
    EXPECT_FALSE(file->FindEmitter("e1024"));
    EXPECT_TRUE(Logged("more than 1024 emitters; emitter 'e1024' skipped"));
}

TEST_F(ParticleFileTest, HeaderAndSizeDecideWhetherAFileOpens) {
    const std::string body = "texture dot.png\nemitter a\ntexture dot.png\nend\n";
    struct Case {
        std::string text;
        bool opens;
    };
    std::string big = std::string(kHeader) + body;
    // Pads the text with a comment line to exactly the size limit. Two bytes are taken off for the
    // "#" and the line break, so 1 + (limit - size - 2) + 1 fills the gap. One more byte, added in
    // the last row, must tip it over.
    std::string exact = big + "#" + std::string(ParticleFile::kMaxFileSize - big.size() - 2, 'x') + "\n";
    ASSERT_EQ(exact.size(), ParticleFile::kMaxFileSize);
    // Spaces, tabs and a carriage return around the header's words are accepted, but the header
    // has to be the very first line: not even a blank line or a comment may come before it. Its
    // case, its version and the number of words must match as well.
    const Case cases[] = {
        {std::string(kHeader) + body, true},
        {"kaldoran-particles 1\r\n" + body, true},
        {"  kaldoran-particles\t1  \n" + body, true},
        {body, false},
        {"", false},
        {"\n" + std::string(kHeader) + body, false},
        {"# a comment first\n" + std::string(kHeader) + body, false},
        {"kaldoran-particles 2\n" + body, false},
        {"kaldoran-particles\n" + body, false},
        {"kaldoran-particles 1 extra\n" + body, false},
        {"Kaldoran-Particles 1\n" + body, false},
        {exact, true},
        {exact + "#", false},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Only the start of the text is shown on failure, because the last two rows are about 1
        // MiB long.
        SCOPED_TRACE(c.text.substr(0, 40));
        // Gives each row a file of its own, so that no row opens text written by another.
        const std::string name = "f" + std::to_string(i++) + ".ptc";
        const int file = OpenText(c.text, name);
        EXPECT_EQ(file != 0, c.opens);
        // An opened file has to be usable too, including the one of exactly the largest size.
        if (file) {
            EXPECT_NE(Load(file, "a"), 0);
        }
    }
    // The log isn't cleared between the rows here, so both messages are searched for once after
    // the loop.
    EXPECT_TRUE(Logged("larger than 1 MiB; not read"));
    EXPECT_TRUE(Logged(":1: not a particle file of version 1"));
    // A missing file and a null path both give 0, the same answer as for a file that is refused.
    EXPECT_EQ(Particles_OpenFile(Path("missing.ptc").c_str()), 0);
    EXPECT_EQ(Particles_OpenFile(nullptr), 0);
    // A FIFO named like a particle file is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(Path("pipe.ptc").c_str(), 0600), 0);
    EXPECT_EQ(Particles_OpenFile(Path("pipe.ptc").c_str()), 0);
}

TEST_F(ParticleFileTest, FindingAndLoadingEmittersOfAFile) {
    const int file = OpenText(std::string(kHeader) + "texture dot.png\n"
                                                     "emitter first\ntexture dot.png\nend\n"
                                                     "emitter second\ntexture dot.png\nend\n");
    ASSERT_NE(file, 0);
    EXPECT_STREQ(Particles_GetFileName(file), Path("test.ptc").c_str());
    // Opening a file and listing its emitters needs neither textures nor atlases, and the image
    // "dot.png" isn't provided here.
    EXPECT_FALSE(Particles_HasTextures(file));
    EXPECT_EQ(Particles_GetStaticAtlasCount(file), 0);
    // A file is flat: the empty name and ".." are accepted as folders, while a real folder name is
    // refused.
    EXPECT_TRUE(Particles_SetCurrentFolder(file, ""));
    EXPECT_TRUE(Particles_SetCurrentFolder(file, ".."));
    EXPECT_FALSE(Particles_SetCurrentFolder(file, "effects"));

    ParticlesFindRecord record;
    std::vector<std::string> names;
    // The record carries the search from one call to the next, so the same one has to be passed to
    // Particles_FindNext. A null name ends the loop.
    for (const char* name = Particles_FindFirst(file, &record, 3); name;
         name = Particles_FindNext(file, &record)) {
        EXPECT_NE(record.emitter, 0) << name;
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
    // The last argument selects what to look for: 3 found both emitters above, while 2 alone finds
    // nothing.
    EXPECT_EQ(Particles_FindFirst(file, &record, 2), nullptr) << "a file has no folders";
    // An id that belongs to no open file gives null as well, so a caller can treat it like an
    // empty search.
    EXPECT_EQ(Particles_FindFirst(file + 100, &record, 3), nullptr);

    const int id = Load(file, "second");
    ASSERT_NE(id, 0);
    // A name that the file doesn't contain gives 0 and leaves the emitter loaded before it
    // untouched.
    EXPECT_EQ(Load(file, "third"), 0);
    EXPECT_STREQ(Particles_GetEmitterName(id), "second");

    // Closing the file leaves its emitters loaded.
    Particles_CloseFile(file);
    // A closed file's name is null, unlike the name of an unloaded emitter, which is an empty
    // string.
    EXPECT_EQ(Particles_GetFileName(file), nullptr);
    EXPECT_EQ(Load(file, "first"), 0);
    EXPECT_STREQ(Particles_GetEmitterName(id), "second");
    // The emitter loaded before the close keeps its name and can still be advanced, so it must not
    // rely on the file staying open.
    EXPECT_TRUE(Particles_Update(id, 10));
}

} // namespace particle_file_test
