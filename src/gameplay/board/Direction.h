#pragma once

// The four sides of a cell. The values index MetaData::Edges and are stored in the board
// parameters asset, so they never change.
enum class Direction { Up = 0, Right = 1, Left = 2, Down = 3 };
