#pragma once
// A border picture: 48 columns of one-byte cells on each of its rows (24 for
// a strip, as a border file holds it; a whole TV frame has more), and the
// row operations through which the editors, the border file and the
// generators change or read it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qf {

inline constexpr int kColumns = 48;
inline constexpr int kRows = 24;
inline constexpr int kCellCount = kColumns * kRows;  // 1152

// Cell values 0 to 5 are colour cells naming a palette slot; a spacer is SpacerCode.
inline constexpr uint8_t SpacerCode = 254;
inline constexpr int kSlotCount = 6;

// The two border strips: the top picture above the paper, the bottom one below it.
enum class Strip { Top, Bottom };

// Width in units: 3 for a colour cell (0 to 5), 1 for every other value.
int CellWidth(uint8_t value);

class BorderImage {
 public:
  // Cells in storage order: column-major, byte column * Rows() + row.
  using Cells = std::vector<uint8_t>;

  // A strip of 24 rows, every cell Background.
  BorderImage() : BorderImage(kRows) {}
  explicit BorderImage(int rows) : rows_(rows), cells_(static_cast<size_t>(rows) * kColumns, 0) {}

  int Rows() const { return rows_; }
  uint8_t Cell(int column, int row) const { return cells_[Index(column, row)]; }
  void SetCell(int column, int row, uint8_t value) { cells_[Index(column, row)] = value; }
  const Cells& StorageOrder() const { return cells_; }
  Cells& StorageOrder() { return cells_; }

  void ClearImage();
  // Every cell takes the value.
  void Fill(uint8_t value) { std::fill(cells_.begin(), cells_.end(), value); }
  bool IsImageEmpty() const;
  // The column whose span covers the unit; none for a negative unit or one
  // beyond the end of the row. Operations given no column change nothing.
  std::optional<int> FindCellAt(int row, int unit) const;
  void PaintCell(int row, int unit, uint8_t slot);
  void InsertSpacer(int row, int unit);
  void RemoveSpacer(int row, int unit);
  // Turns every run of three spacers into one colour cell (applied to the top picture only).
  void MergeSpacerRuns();
  // Whether every cell of the row is Background.
  bool IsRowEmpty(int row) const;
  // Whether two rows hold the same cells.
  bool SameRow(int row, int other) const;

  bool operator==(const BorderImage&) const = default;

 private:
  size_t Index(int column, int row) const { return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row); }

  int rows_ = kRows;
  Cells cells_;
};

}  // namespace qf
