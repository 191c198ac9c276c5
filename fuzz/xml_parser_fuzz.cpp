// Feeds arbitrary bytes to the XML reader as the content of a file and pulls every element.
#include "media/Buffer.h"
#include "media/XMLParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ember::Buffer buffer;
    buffer.SetData(data, size);
    Ember::XMLParser parser;
    Ember::XMLElement element;
    if (parser.OpenBuffer(buffer, u"fuzz.xml")) {
        // Every element consumes input, so the walk ends; the bound only guards against a loop.
        for (size_t n = 0; n <= size * 4 + 16; ++n) {
            if (!parser.NextElement(&element)) break;
            if (n == size * 4 + 16) std::abort();
            if (element.kind < Ember::XMLElement::KIND_START ||
                element.kind > Ember::XMLElement::KIND_INSTRUCTION)
                std::abort();
        }
        if (parser.HasFailed() && parser.GetErrorText().empty()) std::abort();
    }

    // The entity decoder never lengthens a text.
    std::u16string text(reinterpret_cast<const char16_t*>(data), size / 2);
    if (Ember::XmlDecode(text).size() > text.size()) std::abort();
    return 0;
}
