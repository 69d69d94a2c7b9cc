/*
 * Holds the rules that change the saved leaderboard, without touching any widget. Repair makes a
 * stored board fit the roster, WeeklySetUp records last week's podium finish and starts a new
 * board, and DailyUpdate adds the simulated players' gains. The player's entry is recognised by
 * the name PlayerName, so the board should hold exactly one such entry. The player's real score is
 * LBPlayerStars, and the entry's own stars may lag behind it.
 */
#include "ui/LeaderBoardStandings.h"

#include "gameplay/level/ModeProgress.h"
#include "platform/math/Saturating.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

namespace Varnet::UserInterface {

// The bound for rivals' daily gains shrinks as the player's total grows. The edges are uneven: 49
// gives 20, 50 and 100 give 19, 300 gives 17 and 301 gives 10.
int LeaderBoardStandings::DailyBound(int totalStars) {
    if (totalStars < 50) return 20;
    if (totalStars <= 100) return 19;
    if (totalStars <= 200) return 18;
    if (totalStars <= 300) return 17;
    return 10;
}

void LeaderBoardStandings::SortPlayersArray(std::vector<Save::LBPlayerEntry>& players) {
    // A bubble sort is stable by construction, which the ties rely on.
    const std::size_t n = players.size();
    // Each pass sinks the lowest remaining score to the end, so the next can stop one earlier. The
    // strict comparison below leaves equal scores in their order.
    for (std::size_t pass = 0; pass + 1 < n; ++pass) {
        bool swapped = false;
        for (std::size_t j = 0; j + 1 < n - pass; ++j) {
            if (players[j].Stars < players[j + 1].Stars) {
                std::swap(players[j], players[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

int LeaderBoardStandings::FindPlayerIndex(const std::vector<Save::LBPlayerEntry>& players) {
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].Name == PlayerName) return static_cast<int>(i);
    // The same value as a player found in first place; a caller about to write to the entry has to
    // check its name.
    return 0;
}

// The saturating sum stops at the int limit instead of overflowing, and the result never drops
// below 0.
int LeaderBoardStandings::AddStars(int stars, int gain) {
    return std::max(0, Engine::Saturating::Add(stars, gain));
}

// The roster is taken by value, so sorting and renaming leave the caller's copy alone. From
// weekday 2 on, rivals get a head start for the days already gone: on weekday 3 a draw of 4 gives
// (3 - 1) * 4 = 8 stars.
void LeaderBoardStandings::WeeklySetUp(Save::PlayerData& data, std::vector<Save::LBPlayerEntry> roster,
                                       int weekday, int weekNumber, Engine::RandomStream& random) {
    if (data.LBSetupWeek != 0 && data.LBPlayers) {
        // Ranked as the week ended, not as the board was last shown: a player who never opened it
        // would otherwise keep the seat the roster gave them, first, with no star won.
        std::vector<Save::LBPlayerEntry> last = *data.LBPlayers;
        const int you = FindPlayerIndex(last);
        if (you < static_cast<int>(last.size()) && last[static_cast<std::size_t>(you)].Name == PlayerName)
            last[static_cast<std::size_t>(you)].Stars = std::max(0, data.LBPlayerStars);
        SortPlayersArray(last);
        // Only a top-three finish is recorded; any other leaves both fields untouched.
        for (std::size_t i = 0; i < 3 && i < last.size(); ++i) {
            if (last[i].Name == PlayerName) {
                data.LBPlayerRank = static_cast<int>(i) + 1;
                data.LBWasPlayerInTop3 = true;
                break;
            }
        }
    }
    std::stable_sort(roster.begin(), roster.end(),
                     [](const Save::LBPlayerEntry& a, const Save::LBPlayerEntry& b) { return a.ID < b.ID; });
    // After the sort the lowest ID is first, and the player takes over that entry. Repair picks
    // its seat by the same rule.
    if (!roster.empty()) {
        roster[0].Name = PlayerName;
        roster[0].Stars = 0;
    }
    // Cleared only after last week's ranking above has used it.
    data.LBPlayerStars = 0;
    // On a Monday everyone keeps the stars authored in the roster.
    if (weekday >= 2)
        for (std::size_t i = 1; i < roster.size(); ++i)
            roster[i].Stars = (weekday - 1) * random.Range(0, 10);
    data.LBPlayers = std::move(roster);
    data.LBSetupWeek = weekNumber;
}

void LeaderBoardStandings::DailyUpdate(Save::PlayerData& data, int dayOfMonth, Engine::RandomStream& random) {
    if (data.LBPlayers) {
        std::vector<Save::LBPlayerEntry>& players = *data.LBPlayers;
        const int bound = DailyBound(Gameplay::ModeProgress::TotalStars(data));
        const int player = FindPlayerIndex(players);
        for (std::size_t i = 0; i < players.size(); ++i)
            if (static_cast<int>(i) != player)
                players[i].Stars = AddStars(players[i].Stars, random.Range(0, bound));
    }
    // Stored even without a board; InitializeLB compares it with today's date so that gains are
    // not dealt twice in a day.
    data.LBSetupDay = dayOfMonth;
}

// Rebuilds the board from stored rows that are still valid plus missing roster entries, and
// returns what was wrong, or an empty text. With roster IDs 1, 2, 3 and stored IDs 1 ("YOU"), 2, 2
// it drops the repeat and adds 3, giving "1 unknown or repeated dropped, 1 missing added".
std::string LeaderBoardStandings::Repair(std::vector<Save::LBPlayerEntry>& players,
                                         const std::vector<Save::LBPlayerEntry>& roster, int playerStars) {
    if (roster.empty()) return {};
    std::unordered_map<int, const Save::LBPlayerEntry*> byID;
    for (const Save::LBPlayerEntry& entry : roster)
        byID.emplace(entry.ID, &entry);
    // The minimum exists because an empty roster has already returned.
    const int seat = std::min_element(roster.begin(), roster.end(), [](const auto& a, const auto& b) {
                         return a.ID < b.ID;
                     })->ID;

    std::vector<std::string> problems;
    const std::size_t storedCount = players.size();
    std::vector<Save::LBPlayerEntry> kept;
    std::set<int> seen;
    bool hasPlayer = false;
    int dropped = 0, negative = 0, renamed = 0;
    for (Save::LBPlayerEntry entry : players) {
        const bool isPlayer = entry.Name == PlayerName && !hasPlayer;
        const auto known = byID.find(entry.ID);
        // Only the player's entry may have an ID the roster lacks. Any other row that passes is in
        // the roster, which the renaming below needs when it reads known.
        if (seen.count(entry.ID) != 0 || (!isPlayer && known == byID.end())) {
            ++dropped;
            continue;
        }
        if (!isPlayer && entry.Name == PlayerName) {
            // A second "YOU" would hide the real one: it gets its roster name back.
            entry.Name = known->second->Name;
            ++renamed;
        }
        if (entry.Stars < 0) {
            entry.Stars = 0;
            ++negative;
        }
        hasPlayer = hasPlayer || isPlayer;
        seen.insert(entry.ID);
        kept.push_back(std::move(entry));
    }
    if (!hasPlayer) {
        problems.push_back("no \"YOU\"");
        // The player's seat goes to the end, so a damaged board never wins last week's chest.
        std::erase_if(kept, [seat](const Save::LBPlayerEntry& e) { return e.ID == seat; });
        kept.push_back({seat, PlayerName, "", std::max(0, playerStars)});
        seen.insert(seat);
    }
    int added = 0;
    // Whatever the stored board lacked goes in with its roster stars, never below 0. Rows are
    // appended, not ranked, so the board needs sorting before its order means anything.
    for (const Save::LBPlayerEntry& entry : roster) {
        if (seen.count(entry.ID) != 0) continue;
        kept.push_back(entry);
        kept.back().Stars = std::max(0, kept.back().Stars);
        seen.insert(entry.ID);
        ++added;
    }
    if (storedCount != roster.size())
        problems.push_back(std::to_string(storedCount) + " entries for a roster of " +
                           std::to_string(roster.size()));
    if (dropped > 0) problems.push_back(std::to_string(dropped) + " unknown or repeated dropped");
    if (added > 0) problems.push_back(std::to_string(added) + " missing added");
    if (renamed > 0) problems.push_back(std::to_string(renamed) + " more named \"YOU\"");
    if (negative > 0) problems.push_back(std::to_string(negative) + " with negative stars");
    players = std::move(kept);
    std::string text;
    for (const std::string& p : problems)
        text += (text.empty() ? "" : ", ") + p;
    return text;
}

} // namespace Varnet::UserInterface
