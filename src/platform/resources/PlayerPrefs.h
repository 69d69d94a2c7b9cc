#pragma once

#include <string>

namespace Engine {

// The key-value preference store: a few small flags and counters kept apart from the save file.
//
// All keys live in "prefs.json" in the persistent data folder, one JSON object whose members are
// the keys, each holding exactly one typed value:
//     {"Session": {"int": 3}, "Volume": {"float": 0.5}, "LastColorP": {"string": "..."}}
// The file is read on first use and read again whenever the persistent data folder changes.
// Every Set and Delete writes the whole file atomically at once (keys are written rarely, and this
// way a key once set survives any crash). A file that cannot be read or understood is logged,
// moved aside as "prefs.json.damaged-<YYYYMMDD-HHMMSS>" and the store starts empty. Main thread only.
class PlayerPrefs {
public:
    // A missing key, or one holding another type, gives the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    // NaN and infinities cannot be stored in the file; they are refused with one error line and
    // the key keeps its previous value.
    static void SetFloat(const std::string& key, float value);
    // Bytes that are not UTF-8 are kept for this run but written to the file as U+FFFD.
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file now. Sets already do; this retries after a write that failed (the values
    // stay in memory for the rest of the run either way).
    static bool Save();

    // Drops the in-memory copy and reads the file again, as a relaunch would.
    static void Reload();
    // Forgets everything in memory without touching the file; the next call reads it again.
    static void ResetForTesting();

    static constexpr const char* FileName = "prefs.json";
};

} // namespace Engine
