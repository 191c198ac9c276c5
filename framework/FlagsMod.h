#pragma once
// The widget flag bits that the update, draw and hit-test walks of the widget tree test, and the
// record those walks carry down the tree.
#include <cstdint>

namespace Ember {

namespace UpdateFlags {
constexpr uint32_t kUpdate = 0x01;    // Update and UpdateF run
constexpr uint32_t kMarkDirty = 0x02; // marked dirty on every update walk
constexpr uint32_t kDraw = 0x04;      // Draw runs
constexpr uint32_t kClip = 0x08;      // drawing is clipped to the widget's rectangle
constexpr uint32_t kMouse = 0x10;     // found under the mouse
constexpr uint32_t kFocus = 0x20;     // may keep the keyboard focus under a modal widget
// Every walk starts from these: all but kMarkDirty.
constexpr uint32_t kDefault = kUpdate | kDraw | kClip | kMouse | kFocus;
} // namespace UpdateFlags

// Flags of a walk: one word for the widgets at or after the base modal widget in tree order, one
// for those before it. Each container changes both words for its own subtree.
struct FlagsMod {
    uint32_t flagsAfterModal = UpdateFlags::kDefault;
    uint32_t flagsBeforeModal = UpdateFlags::kDefault;
    // Set once the walk has reached the base modal widget; true from the start when there is none.
    bool reachedModal = true;

    uint32_t Current() const { return reachedModal ? flagsAfterModal : flagsBeforeModal; }
    void Apply(uint32_t addMask, uint32_t removeMask) {
        flagsAfterModal = (flagsAfterModal | addMask) & ~removeMask;
        flagsBeforeModal = (flagsBeforeModal | addMask) & ~removeMask;
    }
};

} // namespace Ember
