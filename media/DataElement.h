#pragma once
// The values a font-descriptor command is split into: single tokens (kept as written, quotes
// included) and lists of values, which may nest.
#include <memory>
#include <string>
#include <vector>

namespace Ember {

class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    // A deep copy owned by the caller.
    virtual DataElement* Duplicate() const = 0;

    bool mIsList;
};

class SingleDataElementW : public DataElement {
public:
    SingleDataElementW() : DataElement(false) {}
    explicit SingleDataElementW(std::u16string text) : DataElement(false), mText(std::move(text)) {}
    DataElement* Duplicate() const override { return new SingleDataElementW(mText); }

    std::u16string mText;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement&) = delete;
    DataElement* Duplicate() const override { return new ListDataElement(*this); }

    std::vector<std::unique_ptr<DataElement>> mElements;
};

} // namespace Ember
