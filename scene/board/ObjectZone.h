#pragma once
// A zone whose area is the scene objects it names rather than a fixed rectangle: it is hit when
// the mouse is over one of them (by their masks), and its rectangle and help point follow the
// first of them as it moves. On a board the objects are found by name on the board shown, again
// every update until at least one exists; close-ups hand them over with SetObjects.
#include "scene/board/TransfertZone.h"

#include <memory>
#include <string>
#include <vector>

namespace Ember {

class CObjectZone : public CTransfertZone {
public:
    // Reads the element as a rectangle zone does, then its "object" names.
    CObjectZone(const CXmlNode& element, CBaseBoard* owner);
    ~CObjectZone() override;

    // Enabled and the hovered object is one of the zone's; the point plays no part.
    bool HitTest(int x, int y, CDrawableObject* hoveredObject) override;
    void Update(bool hovered) override;
    CDrawableObject* GetFirstObject() override;
    bool IsObjectZone() const override { return true; }
    void ForgetObject(CDrawableObject* object) override;
    // Draws as the rectangle zone's debug rectangle.
    void DrawDebugBounds(Graphics& g);

    // The "object" attribute as written.
    const std::string& GetObjectNames() const { return objectNames; }
    const std::set<CDrawableObject*>& GetObjects() const { return objects; }
    // The zone's area becomes these objects; the search by name stops.
    void SetObjects(const std::set<CDrawableObject*>& newObjects);

    std::string objectNames;
    // Not owned; ordered by identity.
    std::set<CDrawableObject*> objects;
    bool objectsCollected = false;

private:
    // The rectangle becomes the first object's cell, centred where it is drawn.
    void FollowFirstObject();
};

// Appends the zones of a zone file (a data path) in file order: a "rect_zone" element makes a
// rectangle zone, an "object_zone" element an object zone, other elements nothing. `owner` is the
// board the zones belong to, null for a close-up. A file that does not load adds none.
void ReadZoneFile(const std::string& path, CBaseBoard* owner,
                  std::vector<std::unique_ptr<CTransfertZone>>& zones);

} // namespace Ember
