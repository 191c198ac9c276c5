// Atlas building through the library: where textures land, what changes come out, scaling of a
// texture larger than an atlas, the clever mode, and the texture coordinates of the quads.
#include "tests/particles/ParticlesTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using particlestest::kHeader;
using particlestest::ParticlesTest;

namespace atlas_test {

// Where a texture landed: the index of its atlas and its place and size there in pixels, without
// the padding.
struct Rect {
    int atlas, x, y, w, h;
};

class AtlasTest : public ParticlesTest {
protected:
    // Loads one emitter per texture "tN.png" of the given sizes; returns the ids in order.
    std::vector<int> LoadTextures(const std::vector<std::pair<int, int>>& sizes,
                                  const std::string& file = "a.ptc") {
        // Writes an effect file in which texture tN.png belongs to emitter eN. Each emitter bursts
        // a single particle and has no steady rate, which is enough to have a quad to inspect.
        std::string text = kHeader;
        for (size_t i = 0; i < sizes.size(); ++i)
            text += "texture t" + std::to_string(i) + ".png " + std::to_string(sizes[i].first) + " " +
                    std::to_string(sizes[i].second) + "\nemitter e" + std::to_string(i) + "\ntexture t" +
                    std::to_string(i) + ".png\nrate 0\nburst 1\nlife 10\nend\n";
        const int handle = OpenText(text, file);
        EXPECT_NE(handle, 0);
        std::vector<int> ids;
        for (size_t i = 0; i < sizes.size(); ++i)
            ids.push_back(Load(handle, "e" + std::to_string(i)));
        return ids;
    }

    // Checks the order and shape of the changes and returns the textures' rectangles by file name.
    static std::map<std::string, Rect> Apply(const std::vector<ParticlesAtlasChange>& changes,
                                             std::vector<std::pair<int, int>>& atlases) {
        // The atlas list is both input and output: a caller that passes the same list again lets
        // the indices of later builds continue from the earlier ones.
        std::map<std::string, Rect> placed;
        for (const ParticlesAtlasChange& c : changes) {
            EXPECT_EQ(c.data, nullptr);
            EXPECT_EQ(c.length, 0);
            if (c.type == kParticlesNewAtlas) {
                // Appending is right just as long as new atlases arrive in index order, so this is
                // checked before the list grows.
                EXPECT_EQ(c.atlas, static_cast<int>(atlases.size())) << "a new atlas takes the next index";
                EXPECT_EQ(c.file, nullptr);
                atlases.emplace_back(c.width, c.height);
                continue;
            }
            EXPECT_EQ(c.type, kParticlesLoadTexture);
            EXPECT_GE(c.atlas, 0);
            EXPECT_LT(c.atlas, static_cast<int>(atlases.size())) << "a load comes after its atlas";
            EXPECT_TRUE(c.file);
            // EXPECT does not leave the function, and a null file name must not become a map key.
            if (!c.file) continue;
            EXPECT_EQ(placed.count(c.file), 0u) << c.file << " delivered twice";
            placed[c.file] = Rect{c.atlas, c.x, c.y, c.width, c.height};
        }
        return placed;
    }

    // Rectangles lie inside their atlas with `pad` pixels to spare, and padded rectangles never overlap.
    static void ExpectPacked(const std::map<std::string, Rect>& placed,
                             const std::vector<std::pair<int, int>>& atlases, int pad) {
        for (const auto& [name, r] : placed) {
            // ASSERT instead of EXPECT, because the index is used on the list just below.
            ASSERT_LT(r.atlas, static_cast<int>(atlases.size()));
            EXPECT_GE(r.x, pad) << name;
            EXPECT_GE(r.y, pad) << name;
            EXPECT_LE(r.x + r.w + pad, atlases[r.atlas].first) << name;
            EXPECT_LE(r.y + r.h + pad, atlases[r.atlas].second) << name;
            for (const auto& [other, o] : placed) {
                // Going on just with names that sort later compares each pair once and leaves out
                // the rectangle itself.
                if (other <= name || o.atlas != r.atlas) continue;
                // Each texture carries its own padding on all sides, so two neighbours lie two
                // paddings apart: with a padding of 2, a texture ending at x 50 allows the next
                // from 54.
                const bool apart = r.x + r.w + 2 * pad <= o.x || o.x + o.w + 2 * pad <= r.x ||
                                   r.y + r.h + 2 * pad <= o.y || o.y + o.h + 2 * pad <= r.y;
                EXPECT_TRUE(apart) << name << " overlaps " << other;
            }
        }
    }

    // Draws the emitter and turns its texture coordinates back into atlas pixels, u times the
    // width and v times the height, to compare them with the rectangle the texture was given.
    static void ExpectUvInside(int id, const Rect& r, int atlasWidth, int atlasHeight) {
        // The particle has to be born before there is a quad to look at.
        Particles_Update(id, 10);
        ParticlesRenderedList list;
        const auto quads = Quads(id, &list);
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(list.atlas, r.atlas);
        for (const ParticlesQuad& q : quads)
            for (const ParticlesCorner& c : q.corners) {
                // The small tolerance covers the rounding of the coordinates, which are fractions
                // of the atlas.
                EXPECT_GE(c.u * atlasWidth, r.x - 1e-3);
                EXPECT_LE(c.u * atlasWidth, r.x + r.w + 1e-3);
                EXPECT_GE(c.v * atlasHeight, r.y - 1e-3);
                EXPECT_LE(c.v * atlasHeight, r.y + r.h + 1e-3);
            }
        // The corners span the whole rectangle, so the whole texture is drawn.
        EXPECT_NEAR(quads[0].corners[0].u * atlasWidth, r.x, 1e-3);
        EXPECT_NEAR(quads[0].corners[2].u * atlasWidth, r.x + r.w, 1e-3);
        EXPECT_NEAR(quads[0].corners[0].v * atlasHeight, r.y, 1e-3);
        EXPECT_NEAR(quads[0].corners[2].v * atlasHeight, r.y + r.h, 1e-3);
    }
};

TEST_F(AtlasTest, TexturesArePackedWithoutOverlapAndDeliveredOnce) {
    std::vector<std::pair<int, int>> sizes;
    // The remainders spread the sizes without random numbers: widths from 8 to 97 and heights from
    // 6 to 75, for example 45 by 59 for i = 1. All fit a 256 atlas at full size.
    for (int i = 0; i < 60; ++i)
        sizes.emplace_back(8 + (i * 37) % 90, 6 + (i * 53) % 70);
    const auto ids = LoadTextures(sizes);
    // Two more emitters on textures already known: no new delivery for them.
    const int twin = Duplicate(ids[3]);
    // Opening the same file again gives another emitter on t5.png, which must share the texture
    // already known.
    const int again = Load(Particles_OpenFile(Path("a.ptc").c_str()), "e5");
    ASSERT_NE(twin, 0);
    ASSERT_NE(again, 0);

    std::vector<std::pair<int, int>> atlases;
    const auto placed = Apply(BuildAtlases(256, 256, 2), atlases);
    // There are 62 emitters but 60 textures, and each texture comes once.
    EXPECT_EQ(placed.size(), sizes.size());
    EXPECT_GT(atlases.size(), 1u) << "the textures need more than one atlas";
    for (const auto& a : atlases)
        EXPECT_EQ(a, std::make_pair(256, 256));
    ExpectPacked(placed, atlases, 2);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Rect& r = placed.at("t" + std::to_string(i) + ".png");
        EXPECT_EQ(r.w, sizes[i].first) << "textures that fit keep their size";
        EXPECT_EQ(r.h, sizes[i].second);
    }
    EXPECT_TRUE(BuildAtlases(256, 256, 2).empty()) << "placed textures are not delivered again";
    for (int id : {ids[0], ids[17], ids[59], twin, again}) {
        SCOPED_TRACE(id);
        const std::string texture = id == twin ? "t3.png" : id == again ? "t5.png" : "";
        // The ids of one LoadTextures call follow each other, so the distance from the first is
        // the texture's number. The two extra emitters lie outside that run and get their names
        // from the line above.
        const Rect& r = placed.at(texture.empty() ? "t" + std::to_string(id - ids[0]) + ".png" : texture);
        ExpectUvInside(id, r, 256, 256);
    }
}

TEST_F(AtlasTest, ATextureLargerThanTheAtlasIsScaledDownByTheSteps) {
    const auto ids = LoadTextures({{600, 300}, {40, 40}});
    Particles_SetStartingScaleForAtlas(1.0f);
    // Returns the smallest scale used for any texture, starting from the one set above and going
    // down by 0.1. At 0.5 the big texture needs 300 + 2 pixels, too many; at 0.4 it needs 240 + 2
    // and fits.
    const float smallest = Particles_CreateAtlases(256, 256, 1, 0.1f);
    std::vector<std::pair<int, int>> atlases;
    const auto placed = Apply(DrainChanges(), atlases);
    ASSERT_EQ(placed.size(), 2u);
    // 0.4 is the first step down from 1 at which 600 wide fits 256 with its padding.
    EXPECT_NEAR(smallest, 0.4f, 1e-4);
    EXPECT_EQ(placed.at("t0.png").w, 240);
    EXPECT_EQ(placed.at("t0.png").h, 120);
    EXPECT_EQ(placed.at("t1.png").w, 40) << "the scale is the big texture's alone";
    ExpectPacked(placed, atlases, 1);
    ExpectUvInside(ids[0], placed.at("t0.png"), 256, 256);
}

TEST_F(AtlasTest, ATextureThatFitsAtNoScaleIsLeftOutAndNotDrawn) {
    const auto ids = LoadTextures({{10, 10}});
    // A padding of 8 on both sides uses all 16 pixels, so no scale leaves room for the picture.
    // The texture is logged and skipped, and its emitter gives no quads.
    EXPECT_TRUE(BuildAtlases(16, 16, 8).empty()) << "its padding alone fills the atlas";
    EXPECT_TRUE(Logged("texture 't0.png' does not fit an atlas of 16 x 16 at any scale"));
    Particles_Update(ids[0], 10);
    ParticlesRenderedList list;
    EXPECT_TRUE(Quads(ids[0], &list).empty());
    EXPECT_EQ(list.count, 0);
}

TEST_F(AtlasTest, OnlyTheGivenEmittersArePlacedAndTheCleverModeFillsEarlierAtlases) {
    for (int clever : {0, 1}) {
        SCOPED_TRACE(clever);
        Particles_SetCleverModeForAtlas(clever);
        // A different file name in each round keeps the two effect files apart.
        const auto ids = LoadTextures({{30, 30}, {30, 30}, {30, 30}}, "c" + std::to_string(clever) + ".ptc");
        const int first[] = {ids[1]};
        Particles_CreateAtlasesForEmitters(128, 128, 1, first, 1, 0.1f);
        std::vector<std::pair<int, int>> atlases;
        auto placed = Apply(DrainChanges(), atlases);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed.count("t1.png"), 1u);

        // The last id belongs to no emitter and has to be passed over without disturbing the two
        // real ones.
        const int rest[] = {ids[0], ids[2], 12345};
        Particles_CreateAtlasesForEmitters(128, 128, 3, rest, 1, 0.1f);
        // The same atlas list goes in again, so a new atlas in this build must continue the
        // numbering of the first.
        placed = Apply(DrainChanges(), atlases);
        EXPECT_EQ(placed.size(), 2u);
        // With padding each texture takes 32 pixels, so all three fit side by side in 128. Without
        // the clever mode the second build opens its own atlas and leaves that room unused.
        EXPECT_EQ(atlases.size(), clever ? 1u : 2u) << "clever mode uses the room left in the first atlas";
        // Unloading the last emitter resets the atlases, so the second round starts with none of
        // the first one's room.
        for (int id : ids)
            Particles_UnloadEmitter(id);
    }
}

TEST_F(AtlasTest, AfterTheLastEmitterIsUnloadedIdsAndAtlasesStartAfresh) {
    auto ids = LoadTextures({{20, 20}});
    std::vector<std::pair<int, int>> atlases;
    EXPECT_EQ(Apply(BuildAtlases(), atlases).size(), 1u);
    Particles_UnloadEmitter(ids[0]);
    ids = LoadTextures({{20, 20}}, "b.ptc");
    // Atlas numbers begin at 0 again after the reset, so the list that checks them has to be
    // emptied as well.
    atlases.clear();
    const auto placed = Apply(BuildAtlases(), atlases);
    ASSERT_EQ(placed.size(), 1u) << "the texture is delivered again";
    EXPECT_EQ(placed.at("t0.png").atlas, 0);
    // Ids count from 1, which leaves 0 free to mean failure.
    EXPECT_EQ(ids[0], 1) << "ids start again";
    EXPECT_EQ(Particles_GetEmitterID(ids[0]), 1);
}

TEST_F(AtlasTest, BadArgumentsPlaceNothing) {
    const auto ids = LoadTextures({{20, 20}});
    // A size of zero or less returns 0, while the missing id list below returns 1, the scale when
    // nothing had to shrink. Neither leaves a change in the queue.
    EXPECT_EQ(Particles_CreateAtlases(0, 256, 1, 0.1f), 0);
    EXPECT_EQ(Particles_CreateAtlases(256, -5, 1, 0.1f), 0);
    EXPECT_EQ(Particles_CreateAtlasesForEmitters(256, 256, 3, nullptr, 1, 0.1f), 1.0f);
    EXPECT_TRUE(DrainChanges().empty());
    EXPECT_EQ(Particles_GetNextAtlasChange(nullptr), 0);
    // A negative padding counts as none, a step that is not a number as the smallest one.
    Particles_CreateAtlases(64, 64, -3, std::numeric_limits<float>::quiet_NaN());
    std::vector<std::pair<int, int>> atlases;
    const auto placed = Apply(DrainChanges(), atlases);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.at("t0.png").x, 0);
}

} // namespace atlas_test
