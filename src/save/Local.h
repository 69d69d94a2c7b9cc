#pragma once

#include "platform/core/Event.h"
#include "save/ClassObject.h"
#include "save/RecordJson.h"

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

    // Raised after every save that could not be written, with the system's reason. The record in
    // memory is untouched, and the next save writes it whole again.
    static inline Engine::Event<std::string> SaveFailed;
    // Saves of this run that could not be written, and the reason of the last one; a run that
    // lost a save ends with a failing exit code.
    static int FailedSaves();
    static const std::string& LastFailure();
    static void ResetFailuresForTesting();

    // False (with a log line) when the file could not be written; the old file then stays.
    template <SaveRecord T> static bool SaveData(const T& data) {
        std::string& stream = BeginStream();
        // A record that writes its own text (the player record, saved after every drop) skips
        // building a JSON document first; the bytes are the same.
        if constexpr (requires(std::string & text) { data.AppendJsonText(text); })
            data.AppendJsonText(stream);
        else
            stream += ClassObject::JsonText(data.ToJson());
        return WriteStream(stream);
    }

    // Fills `out` only on Loaded. A field that cannot be read is repaired alone (see the record's
    // FromJson) with one log line each. A damaged file (bad wrapper, bad JSON, not a record) is
    // logged and kept beside the save as "MySaveData.dat.damaged-<time>", never deleted,
    // so the player's progress can still be recovered by hand. `document`, when given, receives
    // the parsed JSON, for checks that need to see what the file really held.
    template <SaveRecord T> static LoadResult LoadGame(T& out, nlohmann::json* document = nullptr) {
        std::string text;
        const LoadResult read = ReadText(text);
        if (read != LoadResult::Loaded) return read;
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        std::string error = "the save record is not valid JSON";
        T record;
        RecordJson::Repairs repairs;
        bool parsed = false;
        if (!json.is_discarded()) {
            if constexpr (requires { T::FromJson(json, record, error, &repairs); })
                parsed = T::FromJson(json, record, error, &repairs);
            else
                parsed = T::FromJson(json, record, error);
        }
        if (parsed) {
            for (const std::string& repair : repairs)
                LogRepair(repair);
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
    // The text goes straight into the buffer the file is written from.
    static std::string& BeginStream();
    static bool WriteStream(std::string& stream);
    static void LogRepair(const std::string& repair);
    static LoadResult ReadText(std::string& text);
};

} // namespace Varnet::Save
