#include "ui/ChestTable.h"

#include <algorithm>

namespace Varnet::UserInterface {

namespace {

// The first target of each tier's run; every step along a run needs three stars more.
constexpr int RunStart[] = {6, 9, 12};
constexpr int TargetStep = 3;

int Clamped(int chestNumber) {
    return std::max(1, chestNumber);
}

} // namespace

std::vector<int> ChestTable::Criteria() {
    std::vector<int> criteria;
    criteria.reserve(TableSize);
    for (int chest = 1; chest <= TableSize; ++chest)
        criteria.push_back(Target(chest));
    return criteria;
}

int ChestTable::Tier(int chestNumber) {
    const int chest = Clamped(chestNumber);
    if (chest <= RunLength) return 1;
    if (chest <= 2 * RunLength) return 2;
    return 3;
}

int ChestTable::Place(int chestNumber) {
    // The runs all start on a multiple of seven plus one, the repeats of the third run included.
    return (Clamped(chestNumber) - 1) % RunLength + 1;
}

int ChestTable::Target(int chestNumber) {
    return RunStart[Tier(chestNumber) - 1] + TargetStep * (Place(chestNumber) - 1);
}

ChestTable::Rewards ChestTable::RewardsOf(int chestNumber) {
    const int n = Tier(chestNumber);
    switch (Place(chestNumber)) {
    case 1:
        return {0, 0, n};
    case 2:
        return {0, n, 0};
    case 3:
        return {n, 0, 0};
    case 4:
        return {0, n, n};
    case 5:
        return {n, 0, n};
    case 6:
        return {n, n, 0};
    default:
        return {n, n, n};
    }
}

ChestTable::Landing ChestTable::LandingOffsets(const Rewards& granted, int width) {
    const bool hint = granted.Hint != 0, time = granted.Time != 0, moves = granted.Moves != 0;
    const float wide = static_cast<float>(width * 20 / 100);
    const float near = static_cast<float>(width * 10 / 100);
    if (hint && time && moves) return {wide, 0.0f, -wide};
    if (hint && moves) return {near, 0.0f, -near};
    if (hint && time) return {near, -near, 0.0f};
    if (time && moves) return {0.0f, -near, near};
    return {};
}

int ChestTable::LeaderBoardReward(int rank) {
    switch (rank) {
    case 1:
        return 15;
    case 2:
        return 10;
    case 3:
        return 5;
    default:
        return 0;
    }
}

int ChestTable::StarsGained(int starsThisPlay, int previousBest) {
    return std::max(0, starsThisPlay - previousBest);
}

std::vector<std::string> ChestTable::Repair(Save::PlayerData& data, int totalStars) {
    std::vector<std::string> changes;
    if (data.CurrentStars < 0) {
        changes.push_back("CurrentStars " + std::to_string(data.CurrentStars) + " is below 0; set to 0");
        data.CurrentStars = 0;
    }
    // Every opened chest was paid for with stars the player still holds, so the chests the
    // stars could have bought bound the chest number.
    int chest = 1;
    for (int left = std::max(0, totalStars); chest < data.ChestNumber && left >= Target(chest); ++chest)
        left -= Target(chest);
    if (data.ChestNumber < 1 || data.ChestNumber > chest) {
        changes.push_back("ChestNumber " + std::to_string(data.ChestNumber) + " cannot be reached with " +
                          std::to_string(totalStars) + " stars; set to " +
                          std::to_string(std::max(1, chest)));
        data.ChestNumber = std::max(1, chest);
    }
    return changes;
}

} // namespace Varnet::UserInterface
