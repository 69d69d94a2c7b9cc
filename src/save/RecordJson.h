#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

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

// Converts one value; `path` names it in the error.
bool ReadValue(const nlohmann::json& value, std::string_view path, int& field, std::string& error);
bool ReadValue(const nlohmann::json& value, std::string_view path, float& field, std::string& error);
bool ReadValue(const nlohmann::json& value, std::string_view path, bool& field, std::string& error);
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

// Writes a null string as JSON null.
nlohmann::json Write(const std::optional<std::string>& value);

} // namespace Varnet::Save::RecordJson
