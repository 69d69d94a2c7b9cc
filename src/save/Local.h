#pragma once

#include "save/ClassObject.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

namespace Varnet::Save {

// The one save file, "<persistent data folder>/MySaveData.dat": a record's compact JSON wrapped
// in the record stream. Writes replace the file whole or not at all, so a crash or a full disk
// mid-save leaves the previous save intact.
class Local {
public:
    enum class LoadResult {
        Loaded,
        NoFile,
        // The file could not be read as a record; it has been moved aside and the caller keeps
        // its defaults.
        Damaged,
    };

    static std::string SavePath();

    // False (with a log line) when the file could not be written; the old file then stays.
    template <SaveRecord T> static bool SaveData(const T& data) {
        // A record that writes its own text (the player record, saved after every drop) skips
        // building a JSON document first; the bytes are the same.
        if constexpr (requires { data.ToJsonText(); })
            return WriteText(data.ToJsonText());
        else
            return WriteText(ClassObject::JsonText(data.ToJson()));
    }

    // Fills `out` only on Loaded. A damaged file (bad wrapper, bad JSON, a value of the wrong
    // kind) is logged and kept beside the save as "MySaveData.dat.damaged-<time>", never deleted,
    // so the player's progress can still be recovered by hand. `document`, when given, receives
    // the parsed JSON, for checks that need to see what the file really held.
    template <SaveRecord T> static LoadResult LoadGame(T& out, nlohmann::json* document = nullptr) {
        std::string text;
        const LoadResult read = ReadText(text);
        if (read != LoadResult::Loaded) return read;
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        std::string error = "the save record is not valid JSON";
        T record;
        if (!json.is_discarded() && T::FromJson(json, record, error)) {
            out = std::move(record);
            if (document != nullptr) *document = std::move(json);
            return LoadResult::Loaded;
        }
        SetAside(error);
        return LoadResult::Damaged;
    }

    // Deletes the save file if there is one.
    static void ResetData();

    // Moves the save file out of the way under a name no other file has; returns that name, or
    // empty when it could not be moved.
    static std::string SetAside(std::string_view reason);

private:
    static bool WriteText(std::string_view text);
    static LoadResult ReadText(std::string& text);
};

} // namespace Varnet::Save
