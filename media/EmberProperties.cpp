/*
 * Keeps typed values in five separate maps, one per kind, so setting or clearing a key in one kind
 * leaves the same key in another alone. Each read ends in one shared lookup that returns a copy
 * and never adds an entry. The getters that take a default stay silent when the key is missing;
 * the plain ones first ask the matching Has method and log a warning. Setters insert or overwrite.
 * A path test at the end tells the property reader and writer which file form to use.
 */
#include "media/EmberProperties.h"

#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"

namespace Ember {

namespace {

// Uses find, not operator[], because the map is const here and a read must not create an entry.
// The result is a copy, so it stays valid after a later set or Clear.
template <class Map, class T> T Lookup(const Map& map, const std::u16string& key, const T& def) {
    auto it = map.find(key);
    return it == map.end() ? def : it->second;
}

} // namespace

bool EmberProperties::GetBooleanOr(const std::u16string& key, bool def) const {
    return Lookup(mBooleans, key, def);
}

// A missing key only costs a log line: the lookup still runs and gives false, so callers cannot
// tell it from a stored false without HasBoolean.
bool EmberProperties::GetBoolean(const std::u16string& key) const {
    if (!HasBoolean(key))
        LogLine(StrFormat("Warning: %s Boolean Variable not found. {Default = false;}", key));
    return Lookup(mBooleans, key, false);
}

int32_t EmberProperties::GetIntegerOr(const std::u16string& key, int32_t def) const {
    return Lookup(mIntegers, key, def);
}

int32_t EmberProperties::GetInteger(const std::u16string& key) const {
    if (!HasInteger(key)) LogLine(StrFormat("Warning: %s Integer Variable not found. {Default = 0;}", key));
    return Lookup(mIntegers, key, int32_t{0});
}

double EmberProperties::GetDoubleOr(const std::u16string& key, double def) const {
    return Lookup(mDoubles, key, def);
}

double EmberProperties::GetDouble(const std::u16string& key) const {
    if (!HasDouble(key)) LogLine(StrFormat("Warning: %s Double Variable not found. {Default = 0.0;}", key));
    return Lookup(mDoubles, key, 0.0);
}

std::u16string EmberProperties::GetStringOr(const std::u16string& key, const std::u16string& def) const {
    return Lookup(mStrings, key, def);
}

std::u16string EmberProperties::GetString(const std::u16string& key) const {
    if (!HasString(key)) LogLine(StrFormat("Warning: %s String Variable not found. {Default = ;}", key));
    return Lookup(mStrings, key, std::u16string());
}

EmberProperties::StringVector EmberProperties::GetStringVector(const std::u16string& key) const {
    if (!HasStringVector(key)) LogLine(StrFormat("Warning: %s String Vector not found. Default = {}", key));
    return Lookup(mStringVectors, key, StringVector());
}

void EmberProperties::SetBoolean(const std::u16string& key, bool value) {
    mBooleans[key] = value;
}
void EmberProperties::SetInteger(const std::u16string& key, int32_t value) {
    mIntegers[key] = value;
}
void EmberProperties::SetDouble(const std::u16string& key, double value) {
    mDoubles[key] = value;
}
void EmberProperties::SetString(const std::u16string& key, const std::u16string& value) {
    mStrings[key] = value;
}
void EmberProperties::SetStringVector(const std::u16string& key, const StringVector& value) {
    mStringVectors[key] = value;
}

bool EmberProperties::HasString(const std::u16string& key) const {
    return mStrings.count(key) != 0;
}
bool EmberProperties::HasInteger(const std::u16string& key) const {
    return mIntegers.count(key) != 0;
}
// Tests presence, not the value: a key stored as false still counts as present.
bool EmberProperties::HasBoolean(const std::u16string& key) const {
    return mBooleans.count(key) != 0;
}
bool EmberProperties::HasDouble(const std::u16string& key) const {
    return mDoubles.count(key) != 0;
}
bool EmberProperties::HasStringVector(const std::u16string& key) const {
    return mStringVectors.count(key) != 0;
}

void EmberProperties::Clear() {
    mStringVectors.clear();
    mBooleans.clear();
    mStrings.clear();
    mIntegers.clear();
    mDoubles.clear();
}

// The compared text has no dot, so GetFileExtension has to return the extension without one. A
// path such as "a.XML" passes because the extension is lowered first.
bool IsXmlPropertiesPath(std::u16string_view path) {
    return ToLower(GetFileExtension(path)) == u"xml";
}

} // namespace Ember
