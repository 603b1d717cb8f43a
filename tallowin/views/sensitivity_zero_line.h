#pragma once
// The line on the sensitivity map where the verdict flips, for drawing: the flips the
// library finds along the rows and down the columns, joined square by square of four
// neighbouring cells, and carried out to the edges of the map.
#include <vector>

#include "corvessa/sensitivity.h"

namespace tallowin {

// A point on the map in cells: (2, 3) is the centre of the cell of row 2 and column 3,
// (2, 3.5) halfway between it and its right-hand neighbour, (-0.5, 0) the top edge over the
// first cell.
struct MapPoint {
  double row = 0;
  double column = 0;
};
struct MapSegment {
  MapPoint from;
  MapPoint to;
};

std::vector<MapSegment> ZeroLineSegments(const corvessa::SensitivityGrid& grid);

}  // namespace tallowin
