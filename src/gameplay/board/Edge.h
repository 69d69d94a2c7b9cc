#pragma once

// What one side of a piece looks like. Unknown only appears in a generation request, for a side
// nothing has decided yet; a shape of the board parameters never has it.
enum class Edge {
    Flat = 0, // the board's border
    Key = 1,  // a tab that sticks out into the neighbour
    Hole = 2, // the notch the neighbour's tab goes into
    Unknown = 3,
};
