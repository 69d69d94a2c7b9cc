#pragma once

#include "gameplay/board/Direction.h"
#include "gameplay/board/Edge.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The edges of one piece shape, or of a generation request (where undecided sides are
// Unknown). A plain value: copying it copies the shape.
class MetaData {
public:
    // Edges is indexed by Direction value; Directions lists them in that order.
    static constexpr std::array<Direction, 4> Directions{Direction::Up, Direction::Right, Direction::Left,
                                                         Direction::Down};

    MetaData() = default;
    MetaData(Edge up, Edge right, Edge left, Edge down) : Edges{up, right, left, down} {}

    Edge Get(Direction side) const { return Edges[static_cast<std::size_t>(side)]; }
    void Set(Direction side, Edge edge) { Edges[static_cast<std::size_t>(side)] = edge; }

    // "U R L D" with one letter per edge (F, K, H, ?), for test messages and logs.
    std::string ToString() const;

    bool operator==(const MetaData&) const = default;

    // The names the board parameters asset uses: "Flat", "Key", "Hole", "Unknown".
    static const char* EdgeName(Edge edge);
    static std::optional<Edge> EdgeFromName(std::string_view name);

    std::array<Edge, 4> Edges{Edge::Unknown, Edge::Unknown, Edge::Unknown, Edge::Unknown};
};
