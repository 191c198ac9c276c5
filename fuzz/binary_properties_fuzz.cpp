// Feeds arbitrary bytes to the binary property reader. Whatever it accepts must survive a
// write and a second read unchanged.
#include "media/Buffer.h"
#include "media/EmberProperties.h"
#include "media/EmberPropertiesParser.h"
#include "media/EmberPropertiesWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Compares the bytes of the values, since with == a NaN would differ from itself and 0.0 would
// equal -0.0. The sizes must match first, because the loop checks only the end of a.
bool SameDoubles(const std::map<std::u16string, double>& a, const std::map<std::u16string, double>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || std::memcmp(&i->second, &j->second, sizeof(double)) != 0) return false;
    return true;
}

bool Same(const Ember::EmberProperties& a, const Ember::EmberProperties& b) {
    return a.Integers() == b.Integers() && a.Booleans() == b.Booleans() && a.Strings() == b.Strings() &&
           a.StringVectors() == b.StringVectors() && SameDoubles(a.Doubles(), b.Doubles());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ember::Buffer input;
    input.SetData(data, size);
    Ember::EmberProperties store;
    Ember::EmberPropertiesParser parser(&store);
    // The result is ignored: whatever the store holds after a failed read goes through the round
    // trip too.
    parser.ParseBinaryProperties(input, u"fuzz.bin");

    Ember::Buffer written;
    Ember::EmberPropertiesWriter writer(&store);
    // A store the writer refuses ends the run quietly; once written, it must read back.
    if (!writer.BuildBinaryProperties(written)) return 0;
    Ember::EmberProperties again;
    Ember::EmberPropertiesParser second(&again);
    if (!second.ParseBinaryProperties(written, u"again.bin")) std::abort();
    if (!Same(store, again)) std::abort();
    return 0;
}
