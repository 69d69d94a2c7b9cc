/*
 * Holds the tables that say which image each piece template uses and how it is turned, plus the
 * side arithmetic to reason about them. Turn and Mirror move a side the way the images are moved.
 * Edges applies them to a body to find what a placed template shows, and Check compares that with
 * the template's keys and shadow. The tables are indexed by the values of Side, so the enum's
 * order and theirs have to change together.
 */
#include "PieceLayout.h"

namespace Varnet::Art {

namespace {

using Kind = PieceLayout::SideKind;

} // namespace

const std::array<PieceLayout::SideKind, 4>& PieceLayout::Body(int body) {
    // Indexed by Side: Up, Right, Left, Down.
    static const std::array<Kind, 4> bodies[] = {
        {Kind::Straight, Kind::Notch, Kind::Straight, Kind::Tab}, // 1: a corner
        {Kind::Straight, Kind::Tab, Kind::Tab, Kind::Notch},      // 2: a border, two tabs
        {Kind::Notch, Kind::Tab, Kind::Straight, Kind::Notch},    // 3: a border, one tab
        {Kind::Tab, Kind::Notch, Kind::Notch, Kind::Tab},         // 4: inside
    };
    // A number outside 1 to 4 falls back to body 1 instead of reading past the table.
    // ShadowQuarterTurns and ShadowLetter treat their numbers the same way.
    return bodies[(body < 1 || body > 4 ? 1 : body) - 1];
}

Side PieceLayout::Turn(Side side, int quarterTurns) {
    // Counter-clockwise: up goes left, left goes down, down goes right, right goes up.
    static constexpr Side next[] = {Side::Left, Side::Up, Side::Down, Side::Right};
    // Brings negative turns into 0 to 3, so -1 (clockwise) is walked as three counter-clockwise
    // steps.
    int turns = ((quarterTurns % 4) + 4) % 4;
    while (turns-- > 0)
        side = next[static_cast<int>(side)];
    return side;
}

Side PieceLayout::Mirror(Side side) {
    if (side == Side::Left) return Side::Right;
    if (side == Side::Right) return Side::Left;
    return side;
}

// Tries the turns in order and reports three of them as -90, so results are 0, 90, 180 or -90, the
// same values the template table uses. Down to Right takes one turn and gives 90; Down to Left
// takes three and gives -90.
int PieceLayout::RotationBetween(Side from, Side to) {
    for (int turns = 0; turns < 4; ++turns)
        if (Turn(from, turns) == to) return turns == 3 ? -90 : turns * 90;
    return 0;
}

const char* PieceLayout::KeyImage(Side side) {
    static const char* names[] = {"top", "right", "left", "bottom"};
    return names[static_cast<int>(side)];
}

const char* PieceLayout::ChildName(Side side) {
    static const char* names[] = {"Key Up", "Key Right", "Key Left", "Key Down"};
    return names[static_cast<int>(side)];
}

int PieceLayout::ShadowQuarterTurns(int number) {
    static constexpr int turns[] = {0, -1, 2, 1};
    return turns[(number < 1 || number > 4 ? 1 : number) - 1];
}

char PieceLayout::ShadowLetter(int body) {
    static constexpr char letters[] = {'C', 'D', 'B', 'A'};
    return letters[(body < 1 || body > 4 ? 1 : body) - 1];
}

// The position in this list is the template's number, and PiecePreview::Shapes takes the first
// entry that fits, so reordering changes both. In each key the first side is where it sits on the
// placed piece and the second is the image it shows.
const std::vector<PieceLayout::Template>& PieceLayout::Templates() {
    using S = Side;
    static const std::vector<Template> templates = {
        {1, 0, false, "C1", {{S::Down, S::Down, 0}}},                          // top-left corner
        {2, 0, false, "D1", {{S::Right, S::Right, 0}, {S::Left, S::Left, 0}}}, // top border
        {3, 0, false, "B1", {{S::Right, S::Right, 0}}},                        // left border
        {4, 0, false, "A3", {{S::Up, S::Up, 0}, {S::Down, S::Down, 0}}},       // inside
        {1, 90, false, "C4", {{S::Right, S::Down, 90}}},                       // bottom-left corner
        {1, 180, false, "C3", {{S::Up, S::Down, 180}}},                        // bottom-right corner
        {1, -90, false, "C2", {{S::Left, S::Down, -90}}},                      // top-right corner
        // Templates 7, 8 and 16 are corners whose tab and notch sit the other way round from
        // body 1's: only its mirror image has them there.
        {1, 180, true, "C3", {{S::Up, S::Down, 180}}},                               // bottom-left corner
        {1, 0, true, "C1", {{S::Down, S::Down, 0}}},                                 // top-right corner
        {4, 90, false, "A2", {{S::Right, S::Down, 90}, {S::Left, S::Up, 90}}},       // inside
        {3, 90, false, "B4", {{S::Up, S::Right, 90}}},                               // bottom border
        {3, 180, false, "B3", {{S::Left, S::Right, 180}}},                           // right border
        {3, -90, false, "B2", {{S::Down, S::Right, -90}}},                           // top border
        {2, 90, false, "D4", {{S::Up, S::Right, 90}, {S::Down, S::Left, 90}}},       // left border
        {2, 180, false, "D3", {{S::Left, S::Right, 180}, {S::Right, S::Left, 180}}}, // bottom border
        {2, -90, false, "D2", {{S::Up, S::Left, -90}, {S::Down, S::Right, -90}}},    // right border
        {1, -90, true, "C4", {{S::Left, S::Down, -90}}},                             // bottom-right corner
    };
    return templates;
}

std::string PieceLayout::Edges(const Template& t) {
    const std::array<SideKind, 4>& body = Body(t.body);
    std::string edges = "????";
    // s is a side in the image's own orientation and side is where it ends up. Mirroring and
    // turning never send two sides to the same place, so all four marks get replaced. Template 4
    // is body 1 turned by 90: its notch goes from Right to Up and its tab from Down to Right,
    // giving "HKFF".
    for (int s = 0; s < 4; ++s) {
        Side side = static_cast<Side>(s);
        // Mirror first, then turn, as the images are placed; the other order gives a different
        // result for quarter turns.
        if (t.mirrored) side = Mirror(side);
        side = Turn(side, t.rotation / 90);
        const SideKind kind = body[static_cast<std::size_t>(s)];
        edges[static_cast<std::size_t>(side)] = kind == SideKind::Tab     ? 'K'
                                                : kind == SideKind::Notch ? 'H'
                                                                          : 'F';
    }
    return edges;
}

std::string PieceLayout::Check() {
    const auto& all = Templates();
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Template& t = all[k];
        const std::string where = "template " + std::to_string(k) + ": ";
        const std::string edges = Edges(t);
        // A tab without a key fails here, and so does a key on a side that has no tab.
        for (int s = 0; s < 4; ++s) {
            bool keyed = false;
            for (const Key& key : t.keys)
                keyed = keyed || static_cast<int>(key.side) == s;
            if (keyed != (edges[static_cast<std::size_t>(s)] == 'K'))
                return where + "keys and the turned body's tabs disagree (" + edges + ")";
        }
        // Compared modulo 360, so two ways of writing the same turn, such as -90 and 270, count as
        // equal.
        for (const Key& key : t.keys)
            if (((RotationBetween(key.image, key.side) - key.rotation) % 360 + 360) % 360 != 0)
                return where + ChildName(key.side) + " is not turned onto its side";
        // The length is tested first because the two characters are read by index, here and below.
        if (t.shadow.size() != 2 || t.shadow[0] != ShadowLetter(t.body))
            return where + "shadow of another body";
        // A mirrored child turns the other way: mirror-then-turn(a) is turn(-a)-then-mirror.
        const int shadowTurn = ShadowQuarterTurns(t.shadow[1] - '0') * 90;
        // Template 16 is mirrored and turned by -90, so its shadow must be drawn for +90, which is
        // number 4: "C4".
        const int wanted = t.mirrored ? -t.rotation : t.rotation;
        // Template 3 relies on this: it has rotation 0 but uses "A3", drawn for 180.
        const int period = t.body == 4 ? 180 : 360; // body 4 looks the same turned half way
        if (((shadowTurn - wanted) % period + period) % period != 0)
            return where + "shadow drawn for another turn";
    }
    return {};
}

} // namespace Varnet::Art
