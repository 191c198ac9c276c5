/*
 * Builds one small episode by hand, and beside it the list of story keys that belongs to it.
 * Neither is worked out from the other: names, level paths and start states are written out in
 * both, so a rename or a changed start in the episode has to be repeated in the list. Text numbers
 * in both count from the same base, so they move together.
 */
#include "tests/tools/SmallEpisode.h"

namespace contenttest {

using namespace contentgen::episodes;

Episode SmallEpisode() {
    Episode e;
    e.number = 7;
    const int text = OwnTextBase(7);

    Level yard;
    yard.path = kSmallYard;
    yard.kind = LevelKind::Walking;
    yard.backdrop = {Scenery::Yard, {}};
    yard.title = text + 1;
    yard.music = "music/ep_7/yard_theme.ogg";
    yard.sounds = {{"wind", "sounds/ep_7/yard/wind", true, false, 0, 0}};
    // Designated initializers must keep the order in which the fields are declared; a field left
    // out keeps its default.
    yard.objects = {
        {.name = "gate", .box = {400, 200, 200, 260}, .look = Look::Gate, .label = "GATE"},
        {.name = "key_ep7", .box = {100, 600, 80, 40}, .look = Look::Key, .layer = 3, .item = true},
        {.name = "lamp",
         .box = {700, 200, 60, 120},
         .look = Look::Torch,
         .layer = 2,
         .start = Start::HiddenAtStart,
         .animation = "data/animations/ep_7/yard/lamp_swing.anm"},
        {.name = "crate_open",
         .box = {800, 500, 140, 100},
         .look = Look::Box,
         .start = Start::DisabledByDefault},
        {.name = "banner",
         .box = {200, 80, 90, 120},
         .look = Look::Cloth,
         .layer = 2,
         .cells = 4,
         .still = true},
    };
    Zone toShed;
    toShed.name = "to_shed";
    toShed.box = {40, 500, 120, 160};
    toShed.cursor = "magnifier";
    toShed.target = kSmallShed;
    toShed.mouseText = text + 2;
    Zone lock;
    lock.name = "lock";
    lock.object = "gate";
    lock.cursor = "use";
    lock.accepts = {{"key_ep7", "sounds/ep_7/yard/unlock", text + 4}};
    lock.helpText = text + 3;
    lock.on = false;
    lock.mouseText = text + 5;
    // The point is the middle of the gate's box: 400 + 200 / 2 = 500 and 200 + 260 / 2 = 330. Move
    // it along with the gate.
    lock.helpPointGiven = true;
    lock.helpX = 500;
    lock.helpY = 330;
    lock.extra = {{"mark_object_as_over", "gate"}};
    yard.zones = {toShed, lock};

    Level shed;
    shed.path = kSmallShed;
    shed.kind = LevelKind::CloseUp;
    shed.backdrop = {Scenery::Room, {}};
    shed.moveRect = {60, 60, 400, 300};
    // The coin's box (250 to 300 across, 220 to 270 down) lies wholly inside the straw's (200 to
    // 360, 200 to 290), and the straw has the higher layer.
    shed.objects = {
        {.name = "straw", .box = {200, 200, 160, 90}, .look = Look::Plant, .layer = 3},
        {.name = "coin_ep7",
         .box = {250, 220, 50, 50},
         .look = Look::Coin,
         .layer = 2,
         .item = true,
         .coveredBy = "straw"},
    };
    e.levels = {yard, shed};

    e.items = {{"key_ep7", Look::Key, "KEY", text + 10, {}}, {"coin_ep7", Look::Coin, "", text + 11, {}}};
    // Each text number used above has its line here, from the yard's title (+1) to the coin's
    // caption (+11).
    e.texts = {{text + 1, "Yard"},      {text + 2, "Shed"}, {text + 3, "The gate is locked."},
               {text + 4, "It turns."}, {text + 5, "Gate"}, {text + 10, "Key"},
               {text + 11, "Coin"}};
    e.hints = {{"take", "take_key_ep7", kSmallYard, "key_ep7", "", ""},
               {"use", "use_key_ep7", kSmallYard, "", "key_ep7", "lock"},
               {"move", "go_to_shed_ep7", kSmallYard, "", "", "to_shed"}};
    e.animations = {{"data/animations/ep_7/yard/lamp_swing.anm", Motion::Swing, 16}};
    // These paths carry their extension, while the yard's wind and the lock's unlock sound are
    // named without one.
    e.sounds = {{"sounds/ep_7/yard/wind.ogg", Synth::Wind},
                {"sounds/ep_7/yard/unlock.wav", Synth::Clink},
                {"music/ep_7/yard_theme.ogg", Synth::Chime}};
    return e;
}

std::vector<Ember::StoryKey> SmallEpisodeKeys() {
    using K = Ember::StoryKey::Kind;
    using S = Ember::StoryKey::Start;
    // The number of the locked gate's help text, as a string because the key's name is one.
    const std::string text = std::to_string(OwnTextBase(7) + 3);
    // The list is a selection: the banner and the wind, for instance, have no key. Straw is the
    // one object given without its level.
    return {{K::Level, kSmallYard},
            {K::Level, kSmallShed},
            {K::Zone, "to_shed", kSmallYard, S::ZoneOn},
            {K::Zone, "lock", kSmallYard, S::ZoneOff},
            {K::Object, "gate", kSmallYard, S::Shown},
            {K::Object, "lamp", kSmallYard, S::HiddenAtStart},
            {K::Object, "crate_open", kSmallYard, S::DisabledByDefault},
            {K::Object, "straw", {}, S::Shown},
            {K::Item, "key_ep7", kSmallYard},
            {K::Item, "coin_ep7", kSmallShed},
            {K::Text, text},
            {K::Hint, "take_key_ep7"},
            {K::Hint, "use_key_ep7"},
            {K::Hint, "go_to_shed_ep7"},
            {K::Sound, "sounds/ep_7/yard/unlock"},
            {K::Animation, "data/animations/ep_7/yard/lamp_swing.anm"}};
}

} // namespace contenttest
