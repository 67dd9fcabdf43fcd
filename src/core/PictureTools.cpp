#include "PictureTools.h"

#include <algorithm>
#include <cmath>

#include "ListingRows.h"
#include "Machines.h"

namespace qf {
namespace {

bool IsColour(uint8_t value) { return value < kSlotCount; }

RowCells ReadRow(const BorderImage& picture, int row) {
  RowCells cells{};
  for (int column = 0; column < kColumns; ++column) cells[column] = picture.Cell(column, row);
  return cells;
}

void WriteRow(BorderImage& picture, int row, const RowCells& cells) {
  for (int column = 0; column < kColumns; ++column) picture.SetCell(column, row, cells[column]);
}

template <typename Change>
void ForEachRow(BorderImage& picture, RowRange rows, Change change) {
  for (int row = std::max(rows.first, 0); row <= std::min(rows.last, picture.Rows() - 1); ++row) {
    RowCells cells = ReadRow(picture, row);
    change(cells);
    WriteRow(picture, row, cells);
  }
}

// Puts `value` in at `column`; the cells after it move one column right and the last is lost.
void InsertAt(RowCells& cells, int column, uint8_t value) {
  std::copy_backward(cells.begin() + column, cells.end() - 1, cells.end());
  cells[column] = value;
}

// Takes `column` out; the cells after it move one column left and the end is Background.
void RemoveAt(RowCells& cells, int column) {
  std::copy(cells.begin() + column + 1, cells.end(), cells.begin() + column);
  cells.back() = 0;
}

}  // namespace

std::optional<uint8_t> ShownSlot(const BorderImage& picture, int row, int column) {
  const uint8_t value = picture.Cell(column, row);
  if (IsColour(value)) return value;
  if (value != SpacerCode) return std::nullopt;
  for (int before = column - 1; before >= 0; --before) {
    if (IsColour(picture.Cell(before, row))) return picture.Cell(before, row);
  }
  return uint8_t{0};
}

void FillRectangle(BorderImage& picture, RowPosition a, RowPosition b, uint8_t slot) {
  const int firstRow = std::clamp(static_cast<int>(std::floor(std::min(a.row, b.row))), 0, picture.Rows() - 1);
  const int lastRow = std::clamp(static_cast<int>(std::floor(std::max(a.row, b.row))), 0, picture.Rows() - 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::optional<ColumnSpan> span = ColumnsBetweenUnits(picture, row, a.unit, b.unit);
    if (!span) continue;
    for (int column = span->first; column <= span->last; ++column) {
      if (IsColour(picture.Cell(column, row))) picture.SetCell(column, row, slot);
    }
  }
}

void FloodFill(BorderImage& picture, int row, int column, uint8_t slot) {
  const std::optional<uint8_t> target = ShownSlot(picture, row, column);
  if (!target || *target == slot) return;
  // Which cells show the target colour, and the unit span of every cell.
  const int rows = picture.Rows();
  std::vector<std::vector<int>> starts(static_cast<size_t>(rows));
  std::vector<std::array<bool, kColumns>> inRegion(static_cast<size_t>(rows));
  std::vector<std::array<bool, kColumns>> seen(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) starts[r] = ColumnStartUnits(picture, r);
  std::vector<CellRef> pending{{row, column}};
  seen[row][column] = true;
  while (!pending.empty()) {
    const CellRef cell = pending.back();
    pending.pop_back();
    inRegion[cell.row][cell.column] = true;
    auto visit = [&](int r, int c) {
      if (r < 0 || r >= rows || c < 0 || c >= kColumns || seen[r][c]) return;
      if (ShownSlot(picture, r, c) != target) return;
      seen[r][c] = true;
      pending.push_back({r, c});
    };
    visit(cell.row, cell.column - 1);
    visit(cell.row, cell.column + 1);
    const int from = starts[cell.row][cell.column], to = starts[cell.row][cell.column + 1];
    for (int r : {cell.row - 1, cell.row + 1}) {
      if (r < 0 || r >= rows) continue;
      // The cells of the next row whose units overlap [from, to).
      for (int c = 0; c < kColumns && starts[r][c] < to; ++c) {
        if (starts[r][c + 1] > from) visit(r, c);
      }
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (inRegion[r][c] && IsColour(picture.Cell(c, r))) picture.SetCell(c, r, slot);
    }
  }
}

RowBlock CopyRows(const BorderImage& picture, RowRange rows) {
  RowBlock block;
  for (int row = std::max(rows.first, 0); row <= std::min(rows.last, picture.Rows() - 1); ++row) {
    block.push_back(ReadRow(picture, row));
  }
  return block;
}

void ClearRows(BorderImage& picture, RowRange rows) {
  ForEachRow(picture, rows, [](RowCells& cells) { cells.fill(0); });
}

void PasteRows(BorderImage& picture, int first, const RowBlock& block) {
  for (size_t i = 0; i < block.size(); ++i) {
    const int row = first + static_cast<int>(i);
    if (row >= 0 && row < picture.Rows()) WriteRow(picture, row, block[i]);
  }
}

void ShiftRowsRight(BorderImage& picture, RowRange rows) {
  ForEachRow(picture, rows, [](RowCells& cells) { InsertAt(cells, 0, SpacerCode); });
}

void ShiftRowsLeft(BorderImage& picture, RowRange rows) {
  ForEachRow(picture, rows, [](RowCells& cells) {
    if (IsColour(cells[0])) {
      cells[0] = SpacerCode;
      InsertAt(cells, 1, SpacerCode);
    } else {
      RemoveAt(cells, 0);
    }
  });
}

void MirrorRows(BorderImage& picture, RowRange rows, TimingModel model) {
  const listing::RowTiming& timing = MachineFor(model).rows;
  for (int row = std::max(rows.first, 0); row <= std::min(rows.last, picture.Rows() - 1); ++row) {
    const size_t written = listing::RowCellStarts(picture, row, timing).size();
    RowCells cells = ReadRow(picture, row);
    std::reverse(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(written));
    WriteRow(picture, row, cells);
  }
}

void FlipRows(BorderImage& picture, RowRange rows) {
  RowBlock block = CopyRows(picture, rows);
  std::reverse(block.begin(), block.end());
  PasteRows(picture, std::max(rows.first, 0), block);
}

void RollRowsUp(BorderImage& picture, RowRange rows) {
  RowBlock block = CopyRows(picture, rows);
  if (block.empty()) return;
  std::rotate(block.begin(), block.begin() + 1, block.end());
  PasteRows(picture, std::max(rows.first, 0), block);
}

void RollRowsDown(BorderImage& picture, RowRange rows) {
  RowBlock block = CopyRows(picture, rows);
  if (block.empty()) return;
  std::rotate(block.rbegin(), block.rbegin() + 1, block.rend());
  PasteRows(picture, std::max(rows.first, 0), block);
}

}  // namespace qf
