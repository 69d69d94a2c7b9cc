#pragma once

#include "gameplay/board/NeighbourType.h"
#include "gameplay/level/BoardParameters.h"
#include "gameplay/level/MetaData.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"

#include <optional>
#include <vector>

namespace Varnet::Gameplay {

// Cuts a board of height x width cells into interlocking pieces and builds its scene objects.
//
// The cut is pure and deterministic: cells are visited row by row from the top, each one takes
// the first shape of the board parameters that agrees with its border (flat) and with the tabs
// of its left and upper neighbours, so the same size always gives the same shapes. Those parts
// are plain functions, tested without a scene; Construct is the thin part that instantiates the
// piece and holder templates. Cells are indexed row * width + column, row 0 at the top.
//
// Only one generated board exists at a time: building one destroys the previous one.
class BoardGenerator {
public:
    // The cell next to `index`, or nothing at the border, for an index off the board and for
    // the diagonals.
    static std::optional<int> GetAdjacentIndex(int index, int height, int width, NeighbourType neighbour);

    // The index of the first shape that fits the request at (col, row), or nothing. `col` is the
    // row number and `row` the column number: the names are the other way round from what they
    // hold, kept so that calls read like the board code that uses them. A shape fits when it
    // agrees with every decided edge of the request and is flat exactly on the border sides.
    static std::optional<int> GetPieceIndex(int col, int row, int height, int width,
                                            const ::MetaData& requirement,
                                            const std::vector<::MetaData>& shapes);
    // The same against the loaded board parameters (nothing when they cannot be loaded).
    static std::optional<int> GetPieceIndex(int col, int row, int height, int width,
                                            const ::MetaData& requirement);

    // What cell (r, c) must look like given the shapes already chosen for the cells before it
    // (`spawned`, indexed by cell): flat on the border, a hole against a neighbour's tab and a
    // tab against a neighbour's hole; its right and down sides stay Unknown unless on the border.
    static ::MetaData Requirement(int r, int c, int height, int width,
                                  const std::vector<::MetaData>& spawned);

    // The shape index of every cell, in cell order; a cell no shape fits takes shape 0. Empty
    // when there are no shapes or no cells.
    static std::vector<int> ChooseShapes(int height, int width, const std::vector<::MetaData>& shapes);

    // Centre of cell (r, c) relative to the board: one unit apart, the board centred on its
    // origin, at z 1.
    static Engine::Vector3 CellPosition(int r, int c, int height, int width);

    // Builds "Board <height> x <width>" under the scene object "Gameplay" with its "Holders" and
    // "Pieces", its background and particle mask, fits it to the screen and returns it. Sizes below 2 are
    // logged and built anyway; sizes past Level's limit are not built. Without board parameters
    // nothing is built. Either way: one log line, nullptr.
    static Engine::GameObject* Construct(int height, int width);

    // Adds "Background" (the settings' nine-slice plate, a little larger than x by y cells) and
    // "ParticleMask" to the board being built.
    static void SpawnBoardBackground(int x, int y);

    // The shape chosen for every cell of the board built last.
    static const std::vector<::MetaData>& MDSpawned();

    // The sprite the particle mask takes its rectangle from.
    static constexpr const char* SquarePieceSprite = "Sprites/Square Piece";

    // The board art at `path`. While that art is not drawn yet, a stand-in named after the path
    // (so the object still says which image it wants): a flat one-unit square in the renderer's
    // colour when `square`, so bodies, plates and masks keep their size, otherwise an empty one
    // that draws nothing.
    static std::shared_ptr<const Engine::Sprite> LoadSprite(const std::string& path, bool square);
};

} // namespace Varnet::Gameplay
