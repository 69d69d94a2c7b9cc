/*
 * Turns JSON values into typed record fields and builds the messages that name a value which could
 * not be read. The ReadValue overloads share one pattern: check the kind, then the range where
 * there is one, and assign the field last. A failed read therefore leaves the field as it was,
 * which is what lets ReadOrRepair promise that the default is kept. On the way out, strings are
 * appended directly when they need no escaping and otherwise go through AppendDump.
 */
#include "save/RecordJson.h"

#include "save/ClassObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Varnet::Save::RecordJson {

// The dot is added only after a non-empty prefix: "" and "Key" give "Key", while "_LevelStates[2]"
// and "Key" give "_LevelStates[2].Key".
std::string FieldPath(std::string_view prefix, std::string_view key) {
    std::string path(prefix);
    if (!path.empty()) path += '.';
    path += key;
    return path;
}

std::string EntryPath(std::string_view prefix, std::size_t index) {
    return std::string(prefix) + "[" + std::to_string(index) + "]";
}

// The order matters: is_number() is also true for integers, so the integer test has to come before
// it for "a fraction" to be right.
std::string KindOf(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a fraction";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "binary data";
}

std::string Mismatch(std::string_view path, std::string_view expected, const nlohmann::json& value) {
    return std::string(path) + ": expected " + std::string(expected) + ", found " + KindOf(value);
}

// The result points into `object` itself, so it is valid only while that object lives and is not
// changed.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

bool ReadValue(const nlohmann::json& value, std::string_view path, int& field, std::string& error) {
    // Signed and unsigned integers both pass this test, but 3.0 is stored as a floating-point
    // number and is refused.
    if (!value.is_number_integer()) {
        error = Mismatch(path, "an integer", value);
        return false;
    }
    // A number that does not fit would come back as some other number; refuse it instead.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    // The library keeps a parsed non-negative integer as unsigned, so 3000000000 is compared as
    // 64-bit unsigned with 2147483647 and ends up here.
    if (!fits) {
        error = std::string(path) + ": " + value.dump() + " does not fit an integer field";
        return false;
    }
    field = value.get<int>();
    return true;
}

bool ReadValue(const nlohmann::json& value, std::string_view path, float& field, std::string& error) {
    if (!value.is_number()) {
        error = Mismatch(path, "a number", value);
        return false;
    }
    // Too large for a float it would become infinity, which JSON cannot hold: the next save
    // would write null and make the whole file unreadable.
    const double number = value.get<double>();
    // Written as a negated <= so that NaN, for which every comparison is false, is refused along
    // with 1e39.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        error = std::string(path) + ": " + value.dump() + " does not fit a float field";
        return false;
    }
    field = static_cast<float>(number);
    return true;
}

bool ReadValue(const nlohmann::json& value, std::string_view path, bool& field, std::string& error) {
    if (!value.is_boolean()) {
        error = Mismatch(path, "true or false", value);
        return false;
    }
    field = value.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& value, std::string_view path, std::string& field, std::string& error) {
    // Success without touching `field`, so a null adds no repair note.
    if (value.is_null()) return true;
    if (!value.is_string()) {
        error = Mismatch(path, "a string", value);
        return false;
    }
    field = value.get<std::string>();
    return true;
}

bool ReadValue(const nlohmann::json& value, std::string_view path, std::optional<std::string>& field,
               std::string& error) {
    if (value.is_null()) {
        field.reset();
        return true;
    }
    if (!value.is_string()) {
        error = Mismatch(path, "a string or null", value);
        return false;
    }
    field = value.get<std::string>();
    return true;
}

nlohmann::json Write(const std::optional<std::string>& value) {
    // Both branches are spelled as json because the conditional operator needs one common type.
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

void AppendString(std::string& out, std::string_view value) {
    // Plain printable ASCII is written as is; anything needing escapes or UTF-8 repair goes
    // through the library, so both paths give the same bytes.
    const bool plain = std::all_of(value.begin(), value.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    // Bytes of 0x80 and above fail the plain test whether char is signed (they are negative) or
    // unsigned (they exceed 0x7F). An empty string counts as plain and is written as two quotes.
    if (!plain) return AppendDump(out, nlohmann::json(value));
    out += '"';
    out += value;
    out += '"';
}

void AppendDump(std::string& out, const nlohmann::json& value) {
    out += ClassObject::JsonText(value);
}

} // namespace Varnet::Save::RecordJson
