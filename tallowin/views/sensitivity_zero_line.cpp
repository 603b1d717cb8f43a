#include "views/sensitivity_zero_line.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace tallowin {

std::vector<MapSegment> ZeroLineSegments(const corvessa::SensitivityGrid& grid) {
  std::vector<MapSegment> line;
  const int rows = grid.Rows();
  const int columns = grid.Columns();
  if (grid.cells.empty() || rows == 0 || columns == 0) return line;
  // Where the verdict flips between each cell and its right-hand and lower neighbours, as a
  // share of the way; NaN where it does not.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> along_rows(static_cast<size_t>(rows) * std::max(columns - 1, 0), kNone);
  std::vector<double> along_columns(static_cast<size_t>(std::max(rows - 1, 0)) * columns, kNone);
  for (int r = 0; r < rows; ++r) {
    for (const corvessa::ZeroCrossing& z : corvessa::ZeroCrossingsAlongRow(grid, r)) {
      along_rows[static_cast<size_t>(r) * (columns - 1) + z.position] = z.fraction;
      const double c = z.position + z.fraction;
      if (r == 0) line.push_back({{-0.5, c}, {0, c}});
      if (r == rows - 1) line.push_back({{r + 0.0, c}, {r + 0.5, c}});
    }
  }
  for (int c = 0; c < columns; ++c) {
    for (const corvessa::ZeroCrossing& z : corvessa::ZeroCrossingsAlongColumn(grid, c)) {
      along_columns[static_cast<size_t>(z.position) * columns + c] = z.fraction;
      const double r = z.position + z.fraction;
      if (c == 0) line.push_back({{r, -0.5}, {r, 0}});
      if (c == columns - 1) line.push_back({{r, c + 0.0}, {r, c + 0.5}});
    }
  }
  const auto value = [&grid](int row, int column) {
    return grid.Cell(row, column).difference.ToDouble();
  };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      // The square's sides in turn: top, right, bottom, left.
      const double top = along_rows[static_cast<size_t>(r) * (columns - 1) + c];
      const double right = along_columns[static_cast<size_t>(r) * columns + c + 1];
      const double bottom = along_rows[static_cast<size_t>(r + 1) * (columns - 1) + c];
      const double left = along_columns[static_cast<size_t>(r) * columns + c];
      MapPoint points[4];
      int count = 0;
      if (!std::isnan(top)) points[count++] = {r + 0.0, c + top};
      if (!std::isnan(right)) points[count++] = {r + right, c + 1.0};
      if (!std::isnan(bottom)) points[count++] = {r + 1.0, c + bottom};
      if (!std::isnan(left)) points[count++] = {r + left, c + 0.0};
      if (count == 2 || count == 3) {
        // Three flips come from a failed or even corner: the first two are joined.
        line.push_back({points[0], points[1]});
      } else if (count == 4) {
        // A saddle: the verdict in the square's middle says which corners the line cuts off.
        const double middle = value(r, c) + value(r, c + 1) + value(r + 1, c) + value(r + 1, c + 1);
        if ((middle > 0) == (value(r, c) > 0)) {
          line.push_back({points[0], points[1]});  // top to right
          line.push_back({points[2], points[3]});  // bottom to left
        } else {
          line.push_back({points[0], points[3]});  // top to left
          line.push_back({points[1], points[2]});  // right to bottom
        }
      }
    }
  }
  return line;
}

}  // namespace tallowin
