#include "Stroke.h"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

double ClampRow(const BorderImage& picture, double row) {
  return std::clamp(row, 0.0, static_cast<double>(picture.Rows()) - 1e-9);
}

void AddRowCells(const BorderImage& picture, int row, double from, double to, std::vector<CellRef>& cells) {
  const std::optional<ColumnSpan> span = ColumnsBetweenUnits(picture, row, from, to);
  if (!span) return;
  const bool leftwards = to < from;
  for (int i = 0; i <= span->last - span->first; ++i) {
    const CellRef cell{row, leftwards ? span->last - i : span->first + i};
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  }
}

}  // namespace

std::vector<int> ColumnStartUnits(const BorderImage& picture, int row) {
  std::vector<int> starts(kColumns + 1, 0);
  for (int column = 0; column < kColumns; ++column) starts[column + 1] = starts[column] + CellWidth(picture.Cell(column, row));
  return starts;
}

std::optional<ColumnSpan> ColumnsBetweenUnits(const BorderImage& picture, int row, double from, double to) {
  const double low = std::max(0.0, std::min(from, to));
  const double high = std::max(0.0, std::max(from, to));
  const std::optional<int> first = picture.FindCellAt(row, static_cast<int>(std::floor(low)));
  if (!first) return std::nullopt;
  // A range that runs past the row's end stops at its last column.
  const std::optional<int> last = picture.FindCellAt(row, static_cast<int>(std::floor(high)));
  return ColumnSpan{*first, last.value_or(kColumns - 1)};
}

// The line is cut where it crosses from one row into the next; each piece
// covers a range of units in its row, and every cell touching that range
// was crossed.
std::vector<CellRef> CellsAlongLine(const BorderImage& picture, RowPosition from, RowPosition to) {
  from.row = ClampRow(picture, from.row);
  to.row = ClampRow(picture, to.row);
  std::vector<CellRef> cells;
  const int firstRow = static_cast<int>(std::floor(from.row));
  const int lastRow = static_cast<int>(std::floor(to.row));
  if (firstRow == lastRow) {
    AddRowCells(picture, firstRow, from.unit, to.unit, cells);
    return cells;
  }
  const int step = lastRow > firstRow ? 1 : -1;
  const double unitsPerRow = (to.unit - from.unit) / (to.row - from.row);
  double enter = from.unit;
  for (int row = firstRow;; row += step) {
    if (row == lastRow) {
      AddRowCells(picture, row, enter, to.unit, cells);
      break;
    }
    // The row boundary the line leaves this row through.
    const double boundary = step > 0 ? row + 1 : row;
    const double leave = from.unit + (boundary - from.row) * unitsPerRow;
    AddRowCells(picture, row, enter, leave, cells);
    enter = leave;
  }
  return cells;
}

}  // namespace qf
