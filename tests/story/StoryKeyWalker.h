/*
 * Flattens story rows into two sets, one of keys and one of routine names, without running
 * anything. Table is the way in: it takes the triggers of each row and then hands the conditions
 * and actions to their own walkers. Steps calls itself for nested actions, so names inside guarded
 * groups are found at any depth. Every key passes through Add, and the sets only grow, so one
 * walker can gather several tables.
 */
#pragma once
// Collects the names a story table keys on: triggers, the names in steps with their levels, the
// names in conditions, and the names of the routines the rows call.
#include "story/EpisodeKeys.h"
#include "story/StoryRules.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace storytest {

using Ember::StoryKey;
using KeyKind = Ember::StoryKey::Kind;

// The level is part of the key's identity: the same zone named with two levels gives two entries,
// and named without one it gives a third.
struct UsedKey {
    KeyKind kind;
    std::string name;
    // Empty where the step acts on whatever board or close-up is shown.
    std::string level;
    // std::set needs this order, and two keys that differ in none of the three fields count as
    // one. A field added to the key has to be added here too, or different keys would merge.
    bool operator<(const UsedKey& o) const {
        return std::tie(kind, name, level) < std::tie(o.kind, o.name, o.level);
    }
};

class KeyWalker {
public:
    std::set<UsedKey> used;
    std::set<std::string> routines;

    // Rows don't say what their triggers are, so the caller does, for example zones for a table of
    // clicked zones.
    void Table(const std::vector<Ember::StoryRow>& rows, KeyKind triggerKind) {
        for (const Ember::StoryRow& row : rows) {
            for (const std::string& trigger : row.triggers)
                Add(triggerKind, trigger);
            Conditions(row.conditions);
            Steps(row.actions);
        }
    }
    // Empty names are dropped here, so callers can pass a field without checking whether the step
    // filled it in. Duplicates vanish in the set.
    void Add(KeyKind kind, const std::string& name, const std::string& level = {}) {
        if (!name.empty()) used.insert({kind, name, level});
    }
    // Numbers become decimal text so that they share the set with names: task 3704 is stored as
    // "3704".
    void Number(KeyKind kind, int number) { Add(kind, std::to_string(number)); }

    void Conditions(const std::vector<Ember::StoryCondition>& conditions) {
        using C = Ember::StoryCondition::Kind;
        for (const Ember::StoryCondition& c : conditions) {
            // There is no default, which lets a compiler warn when a new kind of condition isn't
            // handled.
            switch (c.kind) {
            case C::Found:
            case C::Holds:
            case C::NotHolds:
            case C::Complete:
            case C::HeldItemIs:
                // These conditions may list several items and each becomes a key. The single-name
                // cases below read only the front, so their list must not be empty.
                for (const std::string& n : c.names)
                    Add(KeyKind::Item, n);
                break;
            case C::FlagIs:
            case C::FlagIsNot:
                // Only the flag's name is a key. The value it is compared with is not collected.
                Add(KeyKind::Flag, c.names.front());
                break;
            case C::TaskActive:
            case C::TaskNotActive:
            case C::TaskAdded:
            case C::TaskNeverAdded:
                Number(KeyKind::Task, c.number);
                break;
            case C::ObjectDisabled:
                Add(KeyKind::Object, c.names.front(), c.level);
                break;
            case C::ZoneWasEnabled:
            case C::ZoneWasDisabled:
                Add(KeyKind::Zone, c.names.front(), c.level);
                break;
            case C::HintErased:
            case C::HintNotErased:
                Add(KeyKind::Hint, c.names.front());
                break;
            case C::ObjectVisible:
            case C::ObjectExists:
            case C::ObjectHidden:
            case C::ObjectAlphaIs:
            case C::ObjectHasAnimation:
            case C::ObjectAnimationIs:
            case C::ObjectShowing:
                // Conditions of this group carry no level into the key, so the object is recorded
                // as one on whatever board is shown.
                Add(KeyKind::Object, c.names.front());
                break;
            case C::ObjectAnimationIsNot:
                Add(KeyKind::Object, c.names.front());
                Add(KeyKind::Animation, c.value);
                break;
            case C::DrawAbove:
                break;
            case C::SubjectIs:
                // The names are the row's own triggers.
            case C::NoItemHeld:
                break;
            }
        }
    }

    // An image change names a picture of the object's own folder, not an animation; the
    // objects hidden when the cells end are the board's; an emitter is not a story key.
    void ObjectStep(const Ember::ObjectStep& op) {
        using O = Ember::ObjectStep::Kind;
        if (op.kind == O::HideOnCellsEnd)
            Add(KeyKind::Object, op.path);
        else if (op.kind != O::ChangeImage && op.kind != O::QueueImageAfterCells && op.kind != O::StartParticles)
            Add(KeyKind::Animation, op.path);
    }

    void Steps(const std::vector<Ember::StoryAction>& steps) {
        using A = Ember::StoryAction::Kind;
        for (const Ember::StoryAction& a : steps) {
            // These three run for every action, before its kind is looked at. A guarded group such
            // as When with Found "q" and SetFlag "f" therefore yields the item q and the flag f,
            // even if the group itself has no case below.
            Conditions(a.guard);
            Steps(a.then);
            for (const Ember::ObjectStep& op : a.objectSteps)
                ObjectStep(op);
            switch (a.kind) {
            case A::EnableObject:
            case A::DisableObject:
            case A::Move:
                Add(KeyKind::Object, a.name, a.level);
                break;
            case A::EnableZone:
            case A::ZoneOff:
                Add(KeyKind::Zone, a.name, a.level);
                break;
            case A::OnGround:
                // An item lying on the ground belongs to a place, so it keeps its level, unlike
                // the items given, taken or removed below.
                Add(KeyKind::Item, a.name, a.level);
                break;
            case A::Give:
            case A::Remove:
            case A::TakeItem:
            case A::TakeItemInHand:
                Add(KeyKind::Item, a.name);
                break;
            case A::SetFlag:
            case A::Count:
                Add(KeyKind::Flag, a.name);
                break;
            case A::AddTask:
            case A::CompleteTask:
                Number(KeyKind::Task, a.number);
                break;
            case A::EraseHint:
                Add(KeyKind::Hint, a.name);
                break;
            case A::GoTo:
            case A::OpenCloseUp:
                Add(KeyKind::Level, a.name);
                break;
            case A::HelpText:
            case A::HelpTextOfGame:
                Number(KeyKind::Text, a.number);
                break;
            case A::FoundItemDialog:
                Add(KeyKind::Item, a.name);
                // The dialog names an item and a text, so one step adds two keys.
                Number(KeyKind::Text, a.number);
                break;
            case A::Sound:
            case A::SoundAfter:
                Add(KeyKind::Sound, a.name);
                break;
            case A::LevelSound:
            case A::StopLevelSound:
                // Level sounds keep the sound in the path field, whereas the plain sounds above
                // keep it in the name.
                Add(KeyKind::Sound, a.path);
                break;
            case A::ObjectAnimation:
            case A::StandingPose:
            case A::CloseUpAnimation:
                Add(KeyKind::Object, a.name);
                Add(KeyKind::Animation, a.path);
                break;
            case A::CameraAnimation:
                Add(KeyKind::Animation, a.path);
                break;
            case A::PlaceResult:
                Add(KeyKind::Object, a.name);
                // The object being replaced is a key as well as the one that takes its place.
                Add(KeyKind::Object, a.replaced);
                break;
            case A::ShowObject:
            case A::ShowObjects:
            case A::HideObjects:
            case A::PlayCellsOnce:
            case A::CountAsFound:
            case A::Reveal:
            case A::ObjectCellsOnce:
            case A::ObjectFadeIn:
            case A::Object:
            case A::CloseUpUseObject:
            case A::CloseUpShowObject:
            case A::CloseUpObject:
                Add(KeyKind::Object, a.name);
                break;
            case A::Call:
                // Routines aren't a kind of story key, so they have a set of their own.
                routines.insert(a.name);
                break;
            case A::ZoneEnableDelay:
                Add(KeyKind::Zone, a.name);
                break;
            // A kind not listed adds nothing of its own, and no warning says so. A new action that
            // names something needs a case above, or its key will be missing from the set.
            default:
                break;
            }
        }
    }
};

inline const char* KindName(KeyKind kind) {
    // The enum value is the index, so this list must follow the order in which the kinds are
    // declared and grow along with them.
    static const char* const names[] = {"zone",  "object", "level", "item",  "flag",
                                        "task",  "text",   "hint",  "sound", "animation"};
    return names[static_cast<int>(kind)];
}

} // namespace storytest
