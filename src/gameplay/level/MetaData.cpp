/*
 * Turns a piece's edges into short text and edge names back into values. EdgeFromName searches by
 * comparing with EdgeName, so both directions of the mapping rest on one table of names.
 */
#include "gameplay/level/MetaData.h"

std::string MetaData::ToString() const {
    std::string out;
    for (Direction side : Directions) {
        // A separator goes before every letter but the first, so a default shape prints as "? ? ?
        // ?".
        if (!out.empty()) out += ' ';
        switch (Get(side)) {
        case Edge::Flat:
            out += 'F';
            break;
        case Edge::Key:
            out += 'K';
            break;
        case Edge::Hole:
            out += 'H';
            break;
        case Edge::Unknown:
            out += '?';
            break;
        }
    }
    return out;
}

const char* MetaData::EdgeName(Edge edge) {
    switch (edge) {
    case Edge::Flat:
        return "Flat";
    case Edge::Key:
        return "Key";
    case Edge::Hole:
        return "Hole";
    case Edge::Unknown:
        break;
    }
    return "Unknown";
}

std::optional<Edge> MetaData::EdgeFromName(std::string_view name) {
    for (Edge edge : {Edge::Flat, Edge::Key, Edge::Hole, Edge::Unknown})
        if (name == EdgeName(edge)) return edge;
    return std::nullopt;
}
