/*
 * Writes and reads the stored board of one level. Writing has two routes that must give the same
 * bytes: a JSON document, and text put together by hand from fixed key pieces. The text route
 * keeps its last result with a copy of the content behind it, and builds again only when the two
 * differ. Reading fills a fresh state and hands it over whole, so one bad board entry rejects the
 * entire level.
 */
#include "save/LevelState.h"

#include "save/RecordJson.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace Varnet::Save {

namespace {

// A board entry's keys in the library's (sorted) order, each with the punctuation around it.
constexpr std::string_view FixedKey = R"({"Fixed":)";
// Opens the nested object that the leading brace of HolderKey closes, so the four neighbour keys
// have to stay between these two.
constexpr std::string_view DownKey = R"(,"GroupConfiguration":{"DownNeighbourID":)";
constexpr std::string_view LeftKey = R"(,"LeftNeighbourID":)";
constexpr std::string_view RightKey = R"(,"RightNeighbourID":)";
constexpr std::string_view UpKey = R"(,"UpNeighbourID":)";
constexpr std::string_view HolderKey = R"(},"HolderID":)";
constexpr std::string_view PieceKey = R"(,"PieceID":)";
constexpr std::string_view OrderKey = R"(,"PieceSpriteOrder":)";
constexpr std::string_view PlacedKey = R"(,"Placed":)";
// Sign plus ten digits for a 32-bit int; to_chars adds no terminator, so no room is counted for
// one.
constexpr std::size_t IntText = 11; // "-2147483648"
constexpr std::size_t BoolText = 5; // "false"
// The most one entry can take, with the comma before it.
constexpr std::size_t BoardText = 1 + FixedKey.size() + DownKey.size() + LeftKey.size() + RightKey.size() +
                                  UpKey.size() + HolderKey.size() + PieceKey.size() + OrderKey.size() +
                                  PlacedKey.size() + 1 + 7 * IntText + 2 * BoolText;

char* Put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}
// Needs IntText free characters at `at`. Any 32-bit int fits in that, which is why only the end
// pointer of the result is used.
char* Put(char* at, int value) {
    return std::to_chars(at, at + IntText, value).ptr;
}
char* Put(char* at, bool value) {
    // The string_view has to be spelled out: a bare literal would convert to bool first and this
    // overload would call itself without end.
    return value ? Put(at, std::string_view("true")) : Put(at, std::string_view("false"));
}

// Straight into reserved room: a heavy record holds tens of thousands of these.
char* PutBoard(char* at, const BoardConfiguration& board) {
    const GroupConfiguration& group = board.GroupConfiguration;
    at = Put(Put(at, FixedKey), board.Fixed);
    at = Put(Put(at, DownKey), group.DownNeighbourID);
    at = Put(Put(at, LeftKey), group.LeftNeighbourID);
    at = Put(Put(at, RightKey), group.RightNeighbourID);
    at = Put(Put(at, UpKey), group.UpNeighbourID);
    at = Put(Put(at, HolderKey), board.HolderID);
    at = Put(Put(at, PieceKey), board.PieceID);
    at = Put(Put(at, OrderKey), board.PieceSpriteOrder);
    at = Put(Put(at, PlacedKey), board.Placed);
    *at++ = '}';
    return at;
}

} // namespace

nlohmann::json LevelState::ToJson() const {
    nlohmann::json boards = nlohmann::json::array();
    for (const BoardConfiguration& board : _BoardConfigurations)
        boards.push_back(board.ToJson());
    return {
        {"Key", Key}, {"LastSortingOrder", LastSortingOrder}, {"_BoardConfigurations", std::move(boards)}};
}

// Empty text means nothing has been written yet, since even a state without boards gives a
// non-empty object. The cheap comparisons come before the board by board one.
bool LevelState::Written() const {
    return !_Written.Text.empty() && _Written.Key == Key && _Written.LastSortingOrder == LastSortingOrder &&
           _Written.Boards == _BoardConfigurations;
}

void LevelState::AppendJsonText(std::string& out) const {
    // Keys follow in byte order, K before L before the underscore, as the library sorts them. The
    // method is const yet refreshes the mutable _Written, so one state must not be written from
    // two threads at once.
    if (!Written()) {
        std::string text = "{\"Key\":";
        RecordJson::AppendString(text, Key);
        text += ",\"LastSortingOrder\":";
        char number[IntText];
        text.append(number, std::to_chars(number, number + IntText, LastSortingOrder).ptr);
        text += ",\"_BoardConfigurations\":[";
        const std::size_t start = text.size();
        // Sized for the longest possible entries, filled through a raw pointer, then cut back to
        // what was used. The string must not grow while `at` points into it.
        text.resize(start + _BoardConfigurations.size() * BoardText);
        char* at = text.data() + start;
        for (std::size_t i = 0; i < _BoardConfigurations.size(); ++i) {
            if (i > 0) *at++ = ',';
            at = PutBoard(at, _BoardConfigurations[i]);
        }
        text.resize(static_cast<std::size_t>(at - text.data()));
        text += "]}";
        _Written.Key = Key;
        _Written.LastSortingOrder = LastSortingOrder;
        _Written.Boards = _BoardConfigurations;
        _Written.Text = std::move(text);
    }
    out += _Written.Text;
}

bool LevelState::FromJson(const nlohmann::json& json, LevelState& out, std::string& error,
                          std::string_view path) {
    if (!json.is_object()) {
        error = RecordJson::Mismatch(path, "an object", json);
        return false;
    }
    LevelState read;
    if (!RecordJson::Read(json, "Key", path, read.Key, error) ||
        !RecordJson::Read(json, "LastSortingOrder", path, read.LastSortingOrder, error))
        return false;
    // Without this key the board list stays empty; a value that is not an array, null included,
    // fails the read.
    if (const nlohmann::json* boards = RecordJson::Find(json, "_BoardConfigurations")) {
        const std::string listPath = RecordJson::FieldPath(path, "_BoardConfigurations");
        if (!boards->is_array()) {
            error = RecordJson::Mismatch(listPath, "an array", *boards);
            return false;
        }
        read._BoardConfigurations.reserve(boards->size());
        for (std::size_t i = 0; i < boards->size(); ++i) {
            BoardConfiguration board;
            if (!BoardConfiguration::FromJson((*boards)[i], board, error, RecordJson::EntryPath(listPath, i)))
                return false;
            read._BoardConfigurations.push_back(board);
        }
    }
    out = std::move(read);
    return true;
}

} // namespace Varnet::Save
