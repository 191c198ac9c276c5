#pragma once
// A store of typed values (booleans, integers, doubles, strings and string vectors) under
// wide-string keys. Each kind has its own map, so one key may hold a value of several kinds;
// keys compare by UTF-16 units and iterate in ascending order. Property files keep such a
// store on disk (EmberPropertiesParser reads them, EmberPropertiesWriter writes them).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class EmberProperties {
public:
    using StringVector = std::vector<std::u16string>;

    EmberProperties() = default;
    virtual ~EmberProperties() = default;

    // The plain getters log a warning when the key is missing and return the kind's default.
    virtual bool GetBooleanOr(const std::u16string& key, bool def) const;
    virtual bool GetBoolean(const std::u16string& key) const;
    virtual int32_t GetIntegerOr(const std::u16string& key, int32_t def) const;
    virtual int32_t GetInteger(const std::u16string& key) const;
    virtual double GetDoubleOr(const std::u16string& key, double def) const;
    virtual double GetDouble(const std::u16string& key) const;
    virtual std::u16string GetStringOr(const std::u16string& key, const std::u16string& def) const;
    virtual std::u16string GetString(const std::u16string& key) const;
    virtual StringVector GetStringVector(const std::u16string& key) const;

    virtual void SetBoolean(const std::u16string& key, bool value);
    virtual void SetInteger(const std::u16string& key, int32_t value);
    virtual void SetDouble(const std::u16string& key, double value);
    virtual void SetString(const std::u16string& key, const std::u16string& value);
    virtual void SetStringVector(const std::u16string& key, const StringVector& value);

    virtual bool HasString(const std::u16string& key) const;
    virtual bool HasInteger(const std::u16string& key) const;
    virtual bool HasBoolean(const std::u16string& key) const;
    virtual bool HasDouble(const std::u16string& key) const;
    virtual bool HasStringVector(const std::u16string& key) const;

    virtual void Clear();

    // The writers walk the maps in key order.
    const std::map<std::u16string, StringVector>& StringVectors() const { return mStringVectors; }
    const std::map<std::u16string, bool>& Booleans() const { return mBooleans; }
    const std::map<std::u16string, std::u16string>& Strings() const { return mStrings; }
    const std::map<std::u16string, int32_t>& Integers() const { return mIntegers; }
    const std::map<std::u16string, double>& Doubles() const { return mDoubles; }

private:
    std::map<std::u16string, StringVector> mStringVectors;
    std::map<std::u16string, bool> mBooleans;
    std::map<std::u16string, std::u16string> mStrings;
    std::map<std::u16string, int32_t> mIntegers;
    std::map<std::u16string, double> mDoubles;
};

// Property files whose extension is "xml" in any letter case are XML; every other path names
// the binary form.
bool IsXmlPropertiesPath(std::u16string_view path);

} // namespace Ember
