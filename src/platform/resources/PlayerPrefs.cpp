/*
 * Keeps typed preferences in one in-memory map that mirrors a JSON file in the persistent data
 * folder. Getters and setters reach the map through Loaded, which reads the file again when the
 * folder differs from the one last loaded. A change goes into the map first and WriteThrough then
 * rewrites the whole file, so a failed write still leaves the new value in memory. Loading is all
 * or nothing: a single bad entry makes the whole file count as damaged, and the store starts
 * empty.
 */
#include "platform/resources/PlayerPrefs.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/resources/Files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace Engine {

namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value>;

struct PrefsState {
    bool loaded = false;
    std::string folder; // the persistent data folder the store was read from
    Store values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::string FilePathIn(const std::string& folder) {
    return folder + "/" + PlayerPrefs::FileName;
}

// The single member's key names the type: {"int": 3} gives the int 3, while {"int": 3.5} or an
// object with two members gives nothing.
std::optional<Value> ParseEntry(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& value = only.value();
    if (type == "int" && value.is_number_integer()) {
        // The parser holds non-negative integers as unsigned. One beyond the int64 range could
        // turn negative if read as int64, so the limit is checked in uint64 first: 3000000000 is
        // above 2147483647 and is refused.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return std::nullopt;
            return Value(static_cast<int>(value.get<std::uint64_t>()));
        }
        std::int64_t v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(v));
    }
    // Whole numbers pass too, so {"float": 2} gives 2.0.
    if (type == "float" && value.is_number()) {
        double d = value.get<double>();
        // The negated comparison also refuses NaN. A double such as 1e39 is beyond float's range
        // and must be stopped before the cast.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
        return Value(static_cast<float>(d));
    }
    if (type == "string" && value.is_string()) return Value(value.get<std::string>());
    return std::nullopt;
}

// Empty when the text is not a store this code wrote; reason says why.
std::optional<Store> ParseStore(const std::string& text, std::string& reason) {
    // The false argument turns exceptions off; bad text comes back as a discarded value instead.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        reason = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    Store store;
    for (const auto& [key, entry] : root.items()) {
        std::optional<Value> value = ParseEntry(entry);
        if (!value) {
            reason = "the entry \"" + key + "\" is not one int, float or string";
            return std::nullopt;
        }
        store.emplace(key, std::move(*value));
    }
    return store;
}

std::string Serialise(const Store& store) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : store) {
        // The double braces build an object with one member, the shape ParseEntry insists on.
        if (const int* i = std::get_if<int>(&value))
            root[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            root[key] = {{"float", *f}};
        else
            root[key] = {{"string", std::get<std::string>(value)}};
    }
    // Bytes that are not UTF-8 become U+FFFD in the file instead of failing the whole write.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string DamagedName(const std::string& path) {
    DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year, now.Month, now.Day, now.Hour,
                  now.Minute, now.Second);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    // Renaming replaces an existing file, so a name already taken within the same second must be
    // skipped: the plain stamp is tried first, then "-1", "-2" and so on.
    for (int n = 1; Files::Exists(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// The damaged file is kept rather than overwritten by the next Set, so whatever it still holds
// can be recovered by hand.
void MoveAside(const std::string& path, const std::string& reason) {
    std::string aside = DamagedName(path);
    if (Files::Rename(path, aside))
        Debug::LogError("PlayerPrefs: '" + path + "' is damaged (" + reason + "); moved to '" + aside +
                        "', starting with no keys");
    else
        Debug::LogError("PlayerPrefs: '" + path + "' is damaged (" + reason + "); starting with no keys");
}

void LoadFrom(const std::string& folder) {
    PrefsState& s = State();
    // Set before reading, so each early return below leaves a valid empty store for this folder
    // and the next call does not load again.
    s.loaded = true;
    s.folder = folder;
    s.values.clear();

    std::string path = FilePathIn(folder);
    // Comes before the existence check because a run killed during its very first write leaves a
    // temporary file but no preferences file.
    Files::RemoveStaleTemporaries(path);
    if (!Files::Exists(path)) return;
    std::string text, reason;
    if (!Files::ReadAll(path, text, &reason)) {
        // Left in place, the next Set would overwrite whatever the file still holds.
        MoveAside(path, "cannot be read: " + reason);
        return;
    }
    std::optional<Store> store = ParseStore(text, reason);
    if (!store) {
        MoveAside(path, reason);
        return;
    }
    s.values = std::move(*store);
}

// Follows the persistent data folder, so a store never writes into a folder the app left.
PrefsState& Loaded() {
    PrefsState& s = State();
    std::string folder = Application::PersistentDataPath();
    if (!s.loaded || s.folder != folder) LoadFrom(folder);
    return s;
}

bool WriteThrough() {
    PrefsState& s = Loaded();
    return Files::WriteAtomic(FilePathIn(s.folder), Serialise(s.values));
}

// A key holding another type gives null, just like a missing one. The pointer reaches into the map
// and lasts only until that entry is erased or the store reloaded, so the getters copy the value
// at once.
template <class T> const T* Find(const std::string& key) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Replaces the old value together with its type: after SetInt on a key that held a string,
// GetString gives its default.
void Set(const std::string& key, Value value) {
    Loaded().values[key] = std::move(value);
    WriteThrough();
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v != nullptr ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v != nullptr ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v != nullptr ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; written out it would turn the whole file unreadable.
    if (!std::isfinite(value)) {
        Debug::LogError("PlayerPrefs: refused to store a non-finite float under \"" + key + "\"");
        return;
    }
    Set(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Loaded().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    // Deleting an absent key costs no write.
    if (Loaded().values.erase(key) != 0) WriteThrough();
}

void PlayerPrefs::DeleteAll() {
    // Loaded runs first so that the current folder is the one emptied; the file stays, holding an
    // empty object.
    Loaded().values.clear();
    WriteThrough();
}

bool PlayerPrefs::Save() {
    return WriteThrough();
}

void PlayerPrefs::Reload() {
    // Calls LoadFrom directly, since Loaded would skip the read while the folder is unchanged.
    LoadFrom(Application::PersistentDataPath());
}

void PlayerPrefs::ResetForTesting() {
    State() = PrefsState{};
}

} // namespace Engine
