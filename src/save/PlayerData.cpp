/*
 * Converts the whole player record to JSON and back. ToJson builds a document, while
 * AppendJsonText writes the same text directly into a caller's buffer, taking each level's part
 * from LevelState, which may reuse text it kept. FromJson starts from a default record and repairs
 * field by field, collecting a note for each problem, so only a value that is not an object is
 * refused. A new stored field has to be added to ToJson, AppendJsonText and FromJson alike, and in
 * AppendJsonText at its sorted place.
 */
#include "save/PlayerData.h"

#include "platform/core/Clock.h"
#include "save/RecordJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace Varnet::Save {

namespace {

// The element type decides the JSON form: bool slots become true or false, int slots become
// numbers. TextWriter::Slots has to match this.
template <typename T> nlohmann::json WriteSlots(const std::array<T, PlayerData::LevelSlots>& slots) {
    nlohmann::json out = nlohmann::json::array();
    for (T value : slots)
        out.push_back(value);
    return out;
}

// Each slot that cannot be read keeps its default alone; one note covers the whole array.
template <typename T>
void ReadSlots(const nlohmann::json& object, std::string_view key,
               std::array<T, PlayerData::LevelSlots>& slots, RecordJson::Repairs& repairs) {
    // An absent key is no fault: the slots keep their defaults and no note is made.
    const nlohmann::json* it = RecordJson::Find(object, key);
    if (it == nullptr) return;
    if (!it->is_array()) {
        repairs.push_back(RecordJson::Mismatch(key, "an array", *it) + "; kept the defaults");
        return;
    }
    // Guards both ends. A shorter stored array leaves the remaining slots at their defaults, and
    // entries beyond the last slot are ignored without a note.
    const std::size_t count = std::min(it->size(), slots.size());
    std::string first;
    int bad = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Read into a local first, so a failed read cannot leave its traces in the slot.
        T value{};
        std::string error;
        // Only the first bad slot's message is kept; the rest are just counted. With three bad
        // slots the note carries the first message and "(and 2 more)"; with one there is no such
        // suffix.
        if (RecordJson::ReadValue((*it)[i], RecordJson::EntryPath(key, i), value, error)) {
            slots[i] = value;
        } else if (bad++ == 0) {
            first = error;
        }
    }
    if (bad > 0)
        repairs.push_back(first + (bad > 1 ? " (and " + std::to_string(bad - 1) + " more)" : std::string()) +
                          "; kept the default");
}

} // namespace

// Stamps a new record with the current moment. The time is in seconds since midnight: 07:30:15
// gives 25200 + 1800 + 15 = 27015. FromJson begins with such a record, so a file lacking these
// keys gets the time of loading.
PlayerData::PlayerData() {
    const Engine::DateTime now = Engine::Clock::Now();
    const int timeOfDay = now.Hour * 3600 + now.Minute * 60 + now.Second;
    MissionActivitationTime = timeOfDay;
    GameClosingDate = now.Day;
    GameClosingTime = timeOfDay;
}

// JSON has no form for infinity or NaN and the library would write null for them, which is not a
// number on the next load. Both writing routes go through here so that they agree; the member
// itself is left as it is.
float PlayerData::StoredMissionTime() const {
    return std::isfinite(MissionTime) ? MissionTime : DefaultMissionTime;
}

nlohmann::json PlayerData::ToJson() const {
    // Stays null when there is no leaderboard, which is kept apart from an empty array, a
    // leaderboard with no rows. FromJson makes the same distinction.
    nlohmann::json leaderboard = nullptr;
    if (LBPlayers) {
        leaderboard = nlohmann::json::array();
        for (const LBPlayerEntry& entry : *LBPlayers)
            leaderboard.push_back(entry.ToJson());
    }
    nlohmann::json states = nlohmann::json::array();
    for (const LevelState& state : _LevelStates)
        states.push_back(state.ToJson());

    // The order here is free, because the library's object sorts its keys; AppendJsonText has no
    // such help and must list them sorted.
    return {{"LevelsPack", LevelsPack},
            {"CurrentTheme", CurrentTheme},
            {"LastPlayedMode", LastPlayedMode},
            {"LevelsUnlocked", LevelsUnlocked},
            {"LevelsUnlockedChallenge", LevelsUnlockedChallenge},
            {"LevelsUnlockedMoves", LevelsUnlockedMoves},
            {"ChallengeModeStars", WriteSlots(ChallengeModeStars)},
            {"MovesModeStars", WriteSlots(MovesModeStars)},
            {"RelaxLevelsHintUnlocked", WriteSlots(RelaxLevelsHintUnlocked)},
            {"TimeLevelsHintUnlocked", WriteSlots(TimeLevelsHintUnlocked)},
            {"MovesLevelsHintUnlocked", WriteSlots(MovesLevelsHintUnlocked)},
            {"LBPlayers", std::move(leaderboard)},
            {"GroupingEnabled", GroupingEnabled},
            {"TimeModeUnlocked", TimeModeUnlocked},
            {"MovesModeUnlocked", MovesModeUnlocked},
            {"PlayedTimeLevel", PlayedTimeLevel},
            {"PlayedMovesLevel", PlayedMovesLevel},
            {"GameSoundsEnabled", GameSoundsEnabled},
            {"StartTimer", StartTimer},
            {"LBSetupWeek", LBSetupWeek},
            {"LBSetupDay", LBSetupDay},
            {"LBPlayerStars", LBPlayerStars},
            {"LBPlayerRank", LBPlayerRank},
            {"LBWasPlayerInTop3", LBWasPlayerInTop3},
            {"PowerUpHint", PowerUpHint},
            {"PowerUpTime", PowerUpTime},
            {"PowerUpMoves", PowerUpMoves},
            {"ChestNumber", ChestNumber},
            {"CurrentStars", CurrentStars},
            {"MissionID", MissionID},
            {"MissionCompletedID", MissionCompletedID},
            {"MissionCompleted", RecordJson::Write(MissionCompleted)},
            {"MissionLevels", MissionLevels},
            {"MissionStars", MissionStars},
            {"MissionPowerups", MissionPowerups},
            {"MissionTime", StoredMissionTime()},
            {"MissionActivitationTime", MissionActivitationTime},
            {"GameClosingDate", GameClosingDate},
            {"GameClosingTime", GameClosingTime},
            {"_LevelStates", std::move(states)}};
}

namespace {

// Writes the text ToJson().dump() would, without building the document first: a heavy record
// spends nearly all of its save in that build. Keys go in the document's (sorted) order.
class TextWriter {
public:
    // Keeps a reference, so the string must outlive the writer. No position is stored, which lets
    // the caller append to the same string between calls.
    explicit TextWriter(std::string& out) : _Out(out) {}

    // The first key opens the object and later ones put the comma before themselves, so values
    // never need a trailing separator. The key is copied without escaping and must hold no quotes,
    // backslashes or control characters.
    void Key(std::string_view key) {
        _Out += _First ? '{' : ',';
        _First = false;
        _Out += '"';
        _Out += key;
        _Out += "\":";
    }
    // With no key written the opening brace is still missing, so both braces are added at once.
    void Close() {
        _Out += _First ? "{}" : "}";
        _First = false;
    }
    // Sixteen characters are more than the eleven of the longest 32-bit int, so the conversion
    // cannot run out of room.
    void Int(int value) {
        char text[16];
        const auto result = std::to_chars(text, text + sizeof text, value);
        _Out.append(text, result.ptr);
    }
    void Bool(bool value) { _Out += value ? "true" : "false"; }
    void String(std::string_view value) { RecordJson::AppendString(_Out, value); }
    void Dump(const nlohmann::json& value) { RecordJson::AppendDump(_Out, value); }
    template <typename T> void Slots(const std::array<T, PlayerData::LevelSlots>& slots) {
        _Out += '[';
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (i > 0) _Out += ',';
            // Chosen at compile time. Passed to Int, a bool would be written as 1 or 0, and the
            // text would differ from the document's true or false.
            if constexpr (std::is_same_v<T, bool>)
                Bool(slots[i]);
            else
                Int(slots[i]);
        }
        _Out += ']';
    }

private:
    std::string& _Out;
    bool _First = true;
};

} // namespace

// Meant for callers that want the text alone; a save appends to its own stream and so avoids this
// extra string.
std::string PlayerData::ToJsonText() const {
    std::string out;
    AppendJsonText(out);
    return out;
}

void PlayerData::AppendJsonText(std::string& out) const {
    // Boards are counted over all levels because they make up the variable bulk of the text. With
    // 100 of them the request is 16000 + 20000 = 36000 characters beyond what the buffer already
    // holds. It is only an estimate: a longer text still grows the string as usual.
    std::size_t boards = 0;
    for (const LevelState& state : _LevelStates)
        boards += state.BoardConfigurations().size();
    // A little over what the slot arrays and one board entry take (an entry is about 190 bytes),
    // so the text grows without copies and the kept save buffer without doubling.
    out.reserve(out.size() + 16000 + boards * 200);

    // From here to Close, each Key must be followed by exactly one value. Sorting is by byte, so
    // capitals come before small letters and the underscore comes after the capitals.
    TextWriter w(out);
    w.Key("ChallengeModeStars");
    w.Slots(ChallengeModeStars);
    w.Key("ChestNumber");
    w.Int(ChestNumber);
    w.Key("CurrentStars");
    w.Int(CurrentStars);
    w.Key("CurrentTheme");
    w.String(CurrentTheme);
    w.Key("GameClosingDate");
    w.Int(GameClosingDate);
    w.Key("GameClosingTime");
    w.Int(GameClosingTime);
    w.Key("GameSoundsEnabled");
    w.Bool(GameSoundsEnabled);
    w.Key("GroupingEnabled");
    w.Bool(GroupingEnabled);
    w.Key("LBPlayerRank");
    w.Int(LBPlayerRank);
    w.Key("LBPlayerStars");
    w.Int(LBPlayerStars);
    // Follows LBPlayerStars because a capital S sorts before a small s.
    w.Key("LBPlayers");
    if (LBPlayers) {
        // A short list, and names may need escaping: the library writes it.
        nlohmann::json leaderboard = nlohmann::json::array();
        for (const LBPlayerEntry& entry : *LBPlayers)
            leaderboard.push_back(entry.ToJson());
        w.Dump(leaderboard);
    } else {
        out += "null";
    }
    w.Key("LBSetupDay");
    w.Int(LBSetupDay);
    w.Key("LBSetupWeek");
    w.Int(LBSetupWeek);
    w.Key("LBWasPlayerInTop3");
    w.Bool(LBWasPlayerInTop3);
    // Comes after all the LB keys, since a capital B sorts before a small a.
    w.Key("LastPlayedMode");
    w.String(LastPlayedMode);
    w.Key("LevelsPack");
    w.String(LevelsPack);
    w.Key("LevelsUnlocked");
    w.Int(LevelsUnlocked);
    w.Key("LevelsUnlockedChallenge");
    w.Int(LevelsUnlockedChallenge);
    w.Key("LevelsUnlockedMoves");
    w.Int(LevelsUnlockedMoves);
    w.Key("MissionActivitationTime");
    w.Int(MissionActivitationTime);
    w.Key("MissionCompleted");
    // An unset value becomes null, while a set but empty string becomes a pair of quotes, so the
    // two stay distinct in the file.
    if (MissionCompleted)
        w.String(*MissionCompleted);
    else
        out += "null";
    w.Key("MissionCompletedID");
    w.Int(MissionCompletedID);
    w.Key("MissionID");
    w.Int(MissionID);
    w.Key("MissionLevels");
    w.Int(MissionLevels);
    w.Key("MissionPowerups");
    w.Int(MissionPowerups);
    w.Key("MissionStars");
    w.Int(MissionStars);
    // A float, so it goes through the library rather than Int, which would cut off the fraction.
    w.Key("MissionTime");
    // The library's shortest round-trip form of the widened float ("86400.0").
    w.Dump(nlohmann::json(StoredMissionTime()));
    w.Key("MovesLevelsHintUnlocked");
    w.Slots(MovesLevelsHintUnlocked);
    w.Key("MovesModeStars");
    w.Slots(MovesModeStars);
    w.Key("MovesModeUnlocked");
    w.Bool(MovesModeUnlocked);
    w.Key("PlayedMovesLevel");
    w.Bool(PlayedMovesLevel);
    w.Key("PlayedTimeLevel");
    w.Bool(PlayedTimeLevel);
    w.Key("PowerUpHint");
    w.Int(PowerUpHint);
    w.Key("PowerUpMoves");
    w.Int(PowerUpMoves);
    w.Key("PowerUpTime");
    w.Int(PowerUpTime);
    w.Key("RelaxLevelsHintUnlocked");
    w.Slots(RelaxLevelsHintUnlocked);
    w.Key("StartTimer");
    w.Bool(StartTimer);
    w.Key("TimeLevelsHintUnlocked");
    w.Slots(TimeLevelsHintUnlocked);
    w.Key("TimeModeUnlocked");
    w.Bool(TimeModeUnlocked);
    // The underscore sorts after every capital letter, which puts this key last.
    w.Key("_LevelStates");
    out += '[';
    for (std::size_t i = 0; i < _LevelStates.size(); ++i) {
        if (i > 0) out += ',';
        // Each level appends to the same string the writer uses. An unchanged level only copies
        // its kept text here, so the cost of formatting falls on the boards that changed.
        _LevelStates[i].AppendJsonText(out);
    }
    out += ']';
    w.Close();
}

// Returns false only for a value that is not an object; then neither `out` nor `repairs` is
// touched. On success `repairs` is replaced, not added to, and with a null pointer the notes are
// dropped.
bool PlayerData::FromJson(const nlohmann::json& json, PlayerData& out, std::string& error,
                          RecordJson::Repairs* repairs) {
    if (!json.is_object()) {
        error = RecordJson::Mismatch("PlayerData", "an object", json);
        return false;
    }
    RecordJson::Repairs notes;
    // Begins with the defaults, which is what a missing or unreadable field falls back to.
    PlayerData read;
    // Takes any field type, so one helper serves numbers, flags and strings alike. Problems go to
    // the notes and never stop the reading, unlike the chained reads of the smaller records.
    auto field = [&](std::string_view key, auto& value) {
        RecordJson::ReadOrRepair(json, key, "", value, notes);
    };
    field("LevelsPack", read.LevelsPack);
    field("CurrentTheme", read.CurrentTheme);
    field("LastPlayedMode", read.LastPlayedMode);
    field("LevelsUnlocked", read.LevelsUnlocked);
    field("LevelsUnlockedChallenge", read.LevelsUnlockedChallenge);
    field("LevelsUnlockedMoves", read.LevelsUnlockedMoves);
    // The arrays have their own reader so that one bad slot does not cost the whole array.
    ReadSlots(json, "ChallengeModeStars", read.ChallengeModeStars, notes);
    ReadSlots(json, "MovesModeStars", read.MovesModeStars, notes);
    ReadSlots(json, "RelaxLevelsHintUnlocked", read.RelaxLevelsHintUnlocked, notes);
    ReadSlots(json, "TimeLevelsHintUnlocked", read.TimeLevelsHintUnlocked, notes);
    ReadSlots(json, "MovesLevelsHintUnlocked", read.MovesLevelsHintUnlocked, notes);
    field("GroupingEnabled", read.GroupingEnabled);
    field("TimeModeUnlocked", read.TimeModeUnlocked);
    field("MovesModeUnlocked", read.MovesModeUnlocked);
    field("PlayedTimeLevel", read.PlayedTimeLevel);
    field("PlayedMovesLevel", read.PlayedMovesLevel);
    field("GameSoundsEnabled", read.GameSoundsEnabled);
    field("StartTimer", read.StartTimer);
    field("LBSetupWeek", read.LBSetupWeek);
    field("LBSetupDay", read.LBSetupDay);
    field("LBPlayerStars", read.LBPlayerStars);
    field("LBPlayerRank", read.LBPlayerRank);
    field("LBWasPlayerInTop3", read.LBWasPlayerInTop3);
    field("PowerUpHint", read.PowerUpHint);
    field("PowerUpTime", read.PowerUpTime);
    field("PowerUpMoves", read.PowerUpMoves);
    field("ChestNumber", read.ChestNumber);
    field("CurrentStars", read.CurrentStars);
    field("MissionID", read.MissionID);
    field("MissionCompletedID", read.MissionCompletedID);
    field("MissionCompleted", read.MissionCompleted);
    field("MissionLevels", read.MissionLevels);
    field("MissionStars", read.MissionStars);
    field("MissionPowerups", read.MissionPowerups);
    field("MissionTime", read.MissionTime);
    field("MissionActivitationTime", read.MissionActivitationTime);
    field("GameClosingDate", read.GameClosingDate);
    field("GameClosingTime", read.GameClosingTime);

    // A leaderboard row or a stored board that cannot be read is dropped alone: the leaderboard
    // fills its roster again, the level is dealt afresh.
    if (const nlohmann::json* leaderboard = RecordJson::Find(json, "LBPlayers")) {
        // Null is a valid stored value and clears the leaderboard without a note. A missing key or
        // a wrong type leaves the default record's value instead.
        if (leaderboard->is_null()) {
            read.LBPlayers.reset();
        } else if (!leaderboard->is_array()) {
            notes.push_back(RecordJson::Mismatch("LBPlayers", "an array or null", *leaderboard) +
                            "; the leaderboard starts afresh");
        } else {
            // Dropped rows close up: if the middle one of three is bad, the third becomes the
            // second. The note still gives the row's index in the file. When every row is bad the
            // result is an empty leaderboard, not an absent one.
            std::vector<LBPlayerEntry> entries;
            entries.reserve(leaderboard->size());
            for (std::size_t i = 0; i < leaderboard->size(); ++i) {
                LBPlayerEntry entry;
                std::string entryError;
                if (LBPlayerEntry::FromJson((*leaderboard)[i], entry, entryError,
                                            RecordJson::EntryPath("LBPlayers", i)))
                    entries.push_back(std::move(entry));
                else
                    notes.push_back(entryError + "; the row was dropped");
            }
            read.LBPlayers = std::move(entries);
        }
    }

    // A missing key leaves no stored boards and adds no note.
    if (const nlohmann::json* states = RecordJson::Find(json, "_LevelStates")) {
        if (!states->is_array()) {
            notes.push_back(RecordJson::Mismatch("_LevelStates", "an array", *states) +
                            "; no stored boards were kept");
        } else {
            read._LevelStates.reserve(states->size());
            for (std::size_t i = 0; i < states->size(); ++i) {
                // A fresh state for each entry, since it is moved into the list.
                // LevelState::FromJson refuses the whole level for a single bad board entry, so a
                // level is never kept with part of its pieces.
                LevelState state;
                std::string stateError;
                if (LevelState::FromJson((*states)[i], state, stateError,
                                         RecordJson::EntryPath("_LevelStates", i)))
                    read._LevelStates.push_back(std::move(state));
                else
                    notes.push_back(stateError + "; that stored board was dropped");
            }
        }
    }

    // Nothing can fail the read any more, so the caller's record is replaced in one step.
    out = std::move(read);
    if (repairs != nullptr) *repairs = std::move(notes);
    return true;
}

// Parsing is told not to throw; bad syntax comes back as a discarded value instead. That has to be
// tested first, because FromJson would otherwise report it as a wrong type. On this failure
// `repairs` is left as it was.
bool PlayerData::FromJsonText(std::string_view text, PlayerData& out, std::string& error,
                              RecordJson::Repairs* repairs) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the save record is not valid JSON";
        return false;
    }
    return FromJson(json, out, error, repairs);
}

} // namespace Varnet::Save
