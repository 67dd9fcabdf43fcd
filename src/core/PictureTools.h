#pragma once
// The drawing tools and row operations of the design canvas, as operations
// on one picture. A colour cell is three units wide and a spacer one, so a
// tool that turned spacers into colour cells would move every later cell of
// the row: the rectangle and the fill therefore leave spacers as they are
// (a spacer shows the colour written before it, which they paint), and only
// the pencil and the line, which point at a cell, repaint a spacer as the
// strips always have.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "BorderImage.h"
#include "Listing.h"
#include "Stroke.h"

namespace qf {

// The slot whose colour the TV shows for a cell: a colour cell's own; for a
// spacer, the colour cell last written before it in its row, or Background
// at the row's start (every row's block ends by writing Background). Nothing
// for a value that is neither.
std::optional<uint8_t> ShownSlot(const BorderImage& picture, int row, int column);

// The colour cells of rows a.row to b.row touching units a.unit to b.unit
// take the slot; spacers stay, so no row's timing changes.
void FillRectangle(BorderImage& picture, RowPosition a, RowPosition b, uint8_t slot);

// The connected region of cells showing the seed cell's colour takes the
// slot: cells touch along a row, and across rows where their unit spans
// overlap. Spacers of the region stay spacers and show the new colour from
// the cell before them.
void FloodFill(BorderImage& picture, int row, int column, uint8_t slot);

// Whole rows first to last (first <= last), of a strip or of the whole frame.
struct RowRange {
  int first = 0;
  int last = 0;
  int Count() const { return last - first + 1; }
};

using RowCells = std::array<uint8_t, kColumns>;
using RowBlock = std::vector<RowCells>;

RowBlock CopyRows(const BorderImage& picture, RowRange rows);
// Every cell of the rows becomes Background.
void ClearRows(BorderImage& picture, RowRange rows);
// The block replaces rows from `first` on; rows past the picture's last are dropped.
void PasteRows(BorderImage& picture, int first, const RowBlock& block);

// Right: a spacer goes in before the first cell, so every cell starts one
// unit later; the cell of column 47 is lost. Left: a leading spacer goes; a
// leading colour cell becomes two spacers (its last two units now show the
// colour the row starts with), so every later cell starts one unit earlier;
// a column that comes free at the end is Background.
void ShiftRowsRight(BorderImage& picture, RowRange rows);
void ShiftRowsLeft(BorderImage& picture, RowRange rows);

// Reverses the order of the cells the routine of `model` writes in each row;
// the columns after them stay where they are.
void MirrorRows(BorderImage& picture, RowRange rows, TimingModel model);
// The first row of the range changes places with the last, and so on.
void FlipRows(BorderImage& picture, RowRange rows);
// Up: each row moves one up and the first row goes to the bottom. Down: the reverse.
void RollRowsUp(BorderImage& picture, RowRange rows);
void RollRowsDown(BorderImage& picture, RowRange rows);

}  // namespace qf
