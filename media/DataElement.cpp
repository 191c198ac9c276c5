/*
 * Copies a list by duplicating each child, so nested lists share no elements.
 */
#include "media/DataElement.h"

namespace Ember {

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) {
    mElements.reserve(other.mElements.size());
    for (const auto& e : other.mElements)
        mElements.emplace_back(e->Duplicate());
}

} // namespace Ember
