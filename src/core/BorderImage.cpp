#include "BorderImage.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qf {

namespace {

bool IsColourCell(uint8_t value) { return value < kSlotCount; }

}  // namespace

int CellWidth(uint8_t value) { return IsColourCell(value) ? 3 : 1; }

void BorderImage::ClearImage() { std::fill(cells_.begin(), cells_.end(), uint8_t{0}); }

bool BorderImage::IsRowEmpty(int row) const {
  for (int column = 0; column < kColumns; ++column) {
    if (Cell(column, row) != 0) return false;
  }
  return true;
}

bool BorderImage::SameRow(int row, int other) const {
  for (int column = 0; column < kColumns; ++column) {
    if (Cell(column, row) != Cell(column, other)) return false;
  }
  return true;
}

// The document asks this of a whole frame's lines at every edit (whether
// the work is still a still picture), so it compares a block at a time.
bool BorderImage::IsImageEmpty() const {
  static constexpr std::array<uint8_t, 4096> kBackground{};
  for (size_t at = 0; at < cells_.size(); at += kBackground.size()) {
    const size_t length = std::min(kBackground.size(), cells_.size() - at);
    if (std::memcmp(cells_.data() + at, kBackground.data(), length) != 0) return false;
  }
  return true;
}

std::optional<int> BorderImage::FindCellAt(int row, int unit) const {
  if (unit < 0) return std::nullopt;
  int total = 0;
  for (int column = 0; column < kColumns; ++column) {
    total += CellWidth(Cell(column, row));
    if (total > unit) return column;
  }
  // Only a unit beyond the end of the whole row gets here.
  return std::nullopt;
}

void BorderImage::PaintCell(int row, int unit, uint8_t slot) {
  const std::optional<int> column = FindCellAt(row, unit);
  if (column) SetCell(*column, row, slot);
}

void BorderImage::InsertSpacer(int row, int unit) {
  const std::optional<int> found = FindCellAt(row, unit);
  // The spacer goes after the cell under the pointer; after the last column
  // there is no room for it.
  if (!found || *found >= kColumns - 1) return;
  const int column = *found;
  for (int target = kColumns - 1; target > column + 1; --target) {
    SetCell(target, row, Cell(target - 1, row));
  }
  SetCell(column + 1, row, SpacerCode);
}

void BorderImage::RemoveSpacer(int row, int unit) {
  if (unit < 0) return;
  // The search starts at the cell under the pointer and looks no further
  // than column unit + 1.
  const int lastColumn = std::min(unit, kColumns - 2);
  int total = 0;
  for (int column = 0; column <= lastColumn; ++column) {
    total += CellWidth(Cell(column, row));
    if (total <= unit || Cell(column + 1, row) != SpacerCode) continue;
    // Close the gap from the left; column 47 keeps its value, so columns 46
    // and 47 end up equal.
    for (int target = column + 1; target < kColumns - 1; ++target) {
      SetCell(target, row, Cell(target + 1, row));
    }
    return;
  }
}

void BorderImage::MergeSpacerRuns() {
  for (int row = 0; row < rows_; ++row) {
    uint8_t last = 0;
    for (int column = 0; column <= kColumns - 3; ++column) {
      const uint8_t value = Cell(column, row);
      if (IsColourCell(value)) last = value;
      const bool runOfThree = value == SpacerCode && Cell(column + 1, row) == SpacerCode &&
                              Cell(column + 2, row) == SpacerCode;
      if (!runOfThree) continue;
      // Three one-unit spacers become one three-unit cell in the colour last
      // written, so every later cell keeps its start unit.
      SetCell(column, row, last);
      for (int target = column + 1; target <= kColumns - 3; ++target) {
        SetCell(target, row, Cell(target + 2, row));
      }
      SetCell(kColumns - 2, row, 0);
      SetCell(kColumns - 1, row, 0);
    }
  }
}

}  // namespace qf
