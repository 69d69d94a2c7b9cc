#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Field readers shared by the save records. A value of the wrong kind fails with a message that
// names the field by its path in the record ("_LevelStates[2].Key: expected a string, found null").
namespace Varnet::Save::RecordJson {

// "a.b" for nested records, "a[3]" for list entries; the top level has an empty prefix.
std::string FieldPath(std::string_view prefix, std::string_view key);
std::string EntryPath(std::string_view prefix, std::size_t index);

// "a string", "null", "an integer", ... for messages.
std::string KindOf(const nlohmann::json& value);
// "<path>: expected <expected>, found <kind of value>".
std::string Mismatch(std::string_view path, std::string_view expected, const nlohmann::json& value);

// The value under key, or nullptr when the key is missing (or object is no object).
const nlohmann::json* Find(const nlohmann::json& object, std::string_view key);

// Notes on the fields a read had to repair, one line each, naming the field by its path.
using Repairs = std::vector<std::string>;

// Converts one value; `path` names it in the error.
bool ReadValue(const nlohmann::json& value, std::string_view path, int& field, std::string& error);
bool ReadValue(const nlohmann::json& value, std::string_view path, float& field, std::string& error);
bool ReadValue(const nlohmann::json& value, std::string_view path, bool& field, std::string& error);
// A null string is a value the file may hold; a field that cannot be empty keeps its default.
bool ReadValue(const nlohmann::json& value, std::string_view path, std::string& field, std::string& error);
// Null is a value of its own here: the field becomes empty.
bool ReadValue(const nlohmann::json& value, std::string_view path, std::optional<std::string>& field,
               std::string& error);

// Reads `key` of `object` into `field` when the key is present; a missing key leaves the field
// (its default) alone.
template <typename T>
bool Read(const nlohmann::json& object, std::string_view key, std::string_view prefix, T& field,
          std::string& error) {
    const nlohmann::json* value = Find(object, key);
    return value == nullptr || ReadValue(*value, FieldPath(prefix, key), field, error);
}

// The same, but a value that cannot be read leaves the field at its default (the repaired value)
// and adds a note, so one bad field never costs the rest of the record.
template <typename T>
void ReadOrRepair(const nlohmann::json& object, std::string_view key, std::string_view prefix, T& field,
                  Repairs& repairs) {
    std::string error;
    if (!Read(object, key, prefix, field, error)) repairs.push_back(error + "; kept the default");
}

// Writes a null string as JSON null.
nlohmann::json Write(const std::optional<std::string>& value);

// Appends `value` as the library's compact dump would write it, broken UTF-8 replaced.
void AppendString(std::string& out, std::string_view value);
// Appends the compact dump of `value`, broken UTF-8 replaced.
void AppendDump(std::string& out, const nlohmann::json& value);

} // namespace Varnet::Save::RecordJson
