#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Varnet::Save {

// A record the save file can hold: it writes itself as JSON and reads itself back from it.
// PlayerData, LevelState, BoardConfiguration and GroupConfiguration are save records.
template <typename T>
concept SaveRecord = std::copy_constructible<T> &&
    requires(const T& record, const nlohmann::json& json, T& out, std::string& error) {
    { record.ToJson() } -> std::convertible_to<nlohmann::json>;
    { T::FromJson(json, out, error) } -> std::same_as<bool>;
};

// Copies and byte images of save records.
class ClassObject {
public:
    // An independent deep copy. The records hold only values (no shared or borrowed parts), so
    // their copy is already deep; anything else is refused when the call is compiled.
    template <typename T>
    requires(!std::is_pointer_v<T>) static T Clone(const T& source) {
        static_assert(SaveRecord<T>, "The type must be serializable.");
        return source;
    }
    // The same for a record that may be missing: none in, none out.
    template <typename T> static std::unique_ptr<T> Clone(const T* source) {
        static_assert(SaveRecord<T>, "The type must be serializable.");
        return source != nullptr ? std::make_unique<T>(*source) : nullptr;
    }

    // The bytes the record is stored as: its compact JSON wrapped in the record stream.
    template <typename T> static std::vector<std::uint8_t> ToBinary(const T& record) {
        static_assert(SaveRecord<T>, "The type must be serializable.");
        return WrapJson(record.ToJson());
    }
    // True when both records store as the same bytes.
    template <typename A, typename B> static bool Compare(const A& a, const B& b) {
        return ToBinary(a) == ToBinary(b);
    }

    // Compact JSON text, with any broken UTF-8 in names replaced rather than failing the save.
    static std::string JsonText(const nlohmann::json& json);

private:
    static std::vector<std::uint8_t> WrapJson(const nlohmann::json& json);
};

} // namespace Varnet::Save
