/*
 * Reads the shape lists that boards are cut from and refuses the document at the first fault. The
 * two path lists are read first, then the four edges of each shape, and the lengths are compared
 * last, once all three lists are complete. A failure writes its reason to error and returns
 * nothing, so a half-filled object never leaves FromJson.
 */
#include "gameplay/level/BoardParameters.h"

#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Varnet::Gameplay {

namespace {

// Appends to out as it goes, so entries before a bad one stay there after a failure; FromJson
// drops the whole object then. An empty list passes here and is caught later by the length
// comparison.
bool ReadPaths(const nlohmann::json& document, const char* field, std::vector<std::string>& out,
               std::string& error) {
    const auto it = document.find(field);
    if (it == document.end() || !it->is_array()) {
        error = std::string(field) + ": missing or not a list";
        return false;
    }
    for (std::size_t k = 0; k < it->size(); ++k) {
        const nlohmann::json& entry = (*it)[k];
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            error = std::string(field) + "[" + std::to_string(k) + "]: not a template path";
            return false;
        }
        out.push_back(entry.get<std::string>());
    }
    return true;
}

} // namespace

std::optional<BoardParameters> BoardParameters::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    BoardParameters parameters;
    if (!ReadPaths(document, "Pieces", parameters.Pieces, error)) return std::nullopt;
    if (!ReadPaths(document, "Holders", parameters.Holders, error)) return std::nullopt;

    const auto shapes = document.find("MetaData");
    if (shapes == document.end() || !shapes->is_array()) {
        error = "MetaData: missing or not a list";
        return std::nullopt;
    }
    for (std::size_t k = 0; k < shapes->size(); ++k) {
        const std::string where = "MetaData[" + std::to_string(k) + "]";
        const nlohmann::json& shape = (*shapes)[k];
        const auto edges = shape.is_object() ? shape.find("Edges") : shape.end();
        // The order of the tests matters: edges may be the end iterator of shape, so it is
        // compared with the end before it is dereferenced. Index 0 is up, 1 right, 2 left and 3
        // down, as the message says.
        if (!shape.is_object() || edges == shape.end() || !edges->is_array() || edges->size() != 4) {
            error = where + ".Edges: needs four edges (up, right, left, down)";
            return std::nullopt;
        }
        ::MetaData meta;
        for (std::size_t d = 0; d < 4; ++d) {
            std::optional<Edge> edge = (*edges)[d].is_string()
                                           ? ::MetaData::EdgeFromName((*edges)[d].get<std::string>())
                                           : std::nullopt;
            // A shape with an undecided side would match any request on that side.
            if (!edge || *edge == Edge::Unknown) {
                error = where + ".Edges[" + std::to_string(d) + "]: must be Flat, Key or Hole";
                return std::nullopt;
            }
            meta.Edges[d] = *edge;
        }
        parameters.MetaData.push_back(meta);
    }

    // With at least one shape assured, the next comparison also refuses empty Pieces or Holders.
    if (parameters.MetaData.empty()) {
        error = "MetaData: no shapes";
        return std::nullopt;
    }
    // Sixteen pieces, sixteen holders and fifteen shapes fail with (16, 16, 15) at the end of the
    // message.
    if (parameters.Pieces.size() != parameters.MetaData.size() ||
        parameters.Holders.size() != parameters.MetaData.size()) {
        error = "Pieces, Holders and MetaData: need one entry per shape each (" +
                std::to_string(parameters.Pieces.size()) + ", " + std::to_string(parameters.Holders.size()) +
                ", " + std::to_string(parameters.MetaData.size()) + ")";
        return std::nullopt;
    }
    return parameters;
}

void BoardParameters::RegisterAsset() {
    Engine::Resources::RegisterJsonType<BoardParameters>(&BoardParameters::FromJson);
}

} // namespace Varnet::Gameplay
