#pragma once
// The zones and scene objects of an open close-up (the close-up view or the chest), for what
// the scene layer looks up inside it: the pass-level hints point at targets there. A close-up
// implements it beside WorldCloseUp; one that does not has nothing to find.
#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;
class CTransfertZone;

class CloseUpScene {
public:
    virtual ~CloseUpScene() = default;

    // The first zone of exactly that name, or null.
    virtual CTransfertZone* FindZone(const std::string& name) const = 0;
    // The first object of exactly that name, or null.
    virtual CDrawableObject* FindObject(const std::string& name) const = 0;
    // For each object in list order, the object once for every entry that names it.
    virtual std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) const = 0;
};

} // namespace Ember
