// Builds a property store from arbitrary bytes, writes it in the XML form and reads it back:
// every key and value the XML form can carry must come back unchanged.
#include "media/EmberProperties.h"
#include "media/EmberPropertiesParser.h"
#include "media/EmberPropertiesWriter.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The XML form cannot carry U+0000, the other control characters, U+FEFF (dropped by the
// reader as a byte-order mark) and lone surrogates; element text also loses tabs and carriage
// returns to the reader's blank folding. Such units are mapped to letters.
std::u16string Text(const uint8_t*& p, const uint8_t* end, bool elementText) {
    std::u16string out;
    size_t length = p < end ? *p++ % 24 : 0;
    for (size_t i = 0; i < length && end - p >= 2; ++i, p += 2) {
        char16_t u = static_cast<char16_t>(p[0] | p[1] << 8);
        // Keep the interesting ASCII dense: most units fall into blanks and XML specials.
        if (p[1] < 0x40) u = static_cast<char16_t>(u" &<>\"';%#nbsplt/=?!-\nx"[p[0] % 22]);
        if (u >= 0xD800 && u <= 0xDFFF) u = u'S';
        if (u == 0xFEFF || (u < 32 && u != u'\n' && (elementText || u == 0))) u = u'C';
        out += u;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    Ember::EmberProperties store;
    while (p < end) {
        int kind = *p++ % 5;
        std::u16string key = Text(p, end, false);
        switch (kind) {
        case 0:
            store.SetString(key, Text(p, end, true));
            break;
        case 1:
            store.SetBoolean(key, p < end && (*p++ & 1));
            break;
        case 2: {
            uint32_t v = 0;
            for (int i = 0; i < 4 && p < end; ++i)
                v = v << 8 | *p++;
            store.SetInteger(key, static_cast<int32_t>(v));
            break;
        }
        case 3:
            store.SetDouble(key, p < end ? (*p++ - 128) / 8.0 : 0.0);
            break;
        default: {
            Ember::EmberProperties::StringVector list(p < end ? *p++ % 4 : 0);
            for (auto& item : list)
                item = Text(p, end, true);
            store.SetStringVector(key, list);
        }
        }
    }

    static const std::u16string path = [] {
        // tmpfs keeps the atomic write's sync cheap.
        std::string name = "/dev/shm/kaldoran-fuzz-" + std::to_string(::getpid()) + ".xml";
        return std::u16string(name.begin(), name.end());
    }();
    Ember::EmberPropertiesWriter writer(&store);
    if (!writer.WritePropertiesFile(path)) std::abort();
    Ember::EmberProperties back;
    Ember::EmberPropertiesParser parser(&back);
    if (!parser.ParsePropertiesFile(path)) std::abort();
    if (back.Strings() != store.Strings() || back.StringVectors() != store.StringVectors() ||
        back.Booleans() != store.Booleans() || back.Integers() != store.Integers() ||
        back.Doubles() != store.Doubles())
        std::abort();
    return 0;
}
