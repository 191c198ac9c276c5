/*
 * Ties a zone to a set of scene objects instead of a fixed rectangle. The constructor only stores
 * the names; Update looks them up on the current board until the set is no longer empty, then
 * moves the rectangle after the first object in every step. SetObjects fills the set directly and
 * bypasses that search.
 */
#include "scene/board/ObjectZone.h"

#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/TextLines.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <vector>

namespace Ember {

CObjectZone::CObjectZone(const CXmlNode& element, CBaseBoard* owner) : CTransfertZone(element, owner) {
    if (const CXmlAttribute* names = RequireDataAttribute(element, "object")) objectNames = names->value;
}

CObjectZone::~CObjectZone() = default;

bool CObjectZone::HitTest(int x, int y, CDrawableObject* hoveredObject) {
    return enabled && hoveredObject != nullptr && objects.count(hoveredObject) != 0;
}

// The set holds bare pointers, so this has to run before the object is destroyed. The collected
// flag stays set, so a set emptied here is not searched for again.
void CObjectZone::ForgetObject(CDrawableObject* object) {
    CTransfertZone::ForgetObject(object);
    objects.erase(object);
}

void CObjectZone::DrawDebugBounds(Graphics& g) {
    DrawDebugRect(g);
}

// The set is ordered by pointer, so the first object need not be the first one named.
CDrawableObject* CObjectZone::GetFirstObject() {
    return objects.empty() ? nullptr : *objects.begin();
}

void CObjectZone::Update(bool hovered) {
    CTransfertZone::Update(hovered);
    // The search repeats only while the set is empty; one match is enough to end it.
    if (!objectsCollected) {
        objectsCollected = true;
        // The objects may not exist yet (the story adds some later), so the search repeats.
        if (CBaseBoard* board = CurrentBoard()) {
            std::vector<std::string> names;
            SplitBySpaces(objectNames, names);
            for (const std::string& objectName : names)
                for (CDrawableObject* object : board->FindObjectsByName(objectName))
                    objects.insert(object);
        }
        if (objects.empty()) objectsCollected = false;
    }
    if (objects.empty()) return;
    FollowFirstObject();
    if (!helpPointGiven) helpPoint = RectCentre();
}

void CObjectZone::SetObjects(const std::set<CDrawableObject*>& newObjects) {
    objectsCollected = true;
    objects = newObjects;
    if (objects.empty()) return;
    FollowFirstObject();
    // A help point of (-1, -1) stands for one not set yet; another value is kept here.
    if (helpPoint == CVector2(-1.0f, -1.0f)) helpPoint = RectCentre();
}

// The set must not be empty, since its first element is read unchecked; both callers test this
// beforehand.
void CObjectZone::FollowFirstObject() {
    const CDrawableObject* first = *objects.begin();
    const CVector2 centre = first->GetDrawPosition(true);
    rect.width = first->GetCellWidth();
    rect.height = first->GetCellHeight();
    // A cell 40 wide centred at x 100 puts the left edge at 100 - 20 = 80.
    rect.x = TruncateToPixel(centre.x - static_cast<float>(rect.width / 2));
    rect.y = TruncateToPixel(centre.y - static_cast<float>(rect.height / 2));
    // A zone over one thing keeps its light on that thing wherever the story moves it.
    if (hiliteObject != nullptr && objects.size() == 1)
        hiliteObject->SetPosition(first->centreX, first->centreY);
}

void ReadZoneFile(const std::string& path, CBaseBoard* owner,
                  std::vector<std::unique_ptr<CTransfertZone>>& zones) {
    // The XML tree is freed on return, so a zone has to copy what it needs from its element, as
    // the object zone does with its names.
    const std::unique_ptr<CXmlNode> file = LoadLevelFile(path);
    if (!file) return;
    for (unsigned i = 0; i < file->GetChildCount(); ++i) {
        const CXmlNode& element = *file->ChildAt(static_cast<int>(i));
        if (element.GetName() == "rect_zone")
            zones.push_back(std::make_unique<CTransfertZone>(element, owner));
        else if (element.GetName() == "object_zone")
            zones.push_back(std::make_unique<CObjectZone>(element, owner));
    }
}

} // namespace Ember
