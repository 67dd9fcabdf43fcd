#pragma once
// The words that describe a cell of a picture, for every view that names
// one: the main window's readout under the pointer and the TV preview's.

#include <optional>
#include <string>

#include "BorderImage.h"
#include "Listing.h"
#include "Palette.h"
#include "WholeFrame.h"

namespace qf {

// "Top strip, row 5".
std::string StripRowText(Strip strip, int row);

// "Top strip, row 5, cell 2: Colour 5 (Cyan)", or for a spacer
// "Top strip, row 5, cell 1: spacer, keeps the colour written before it".
// A slot without a colour is named without one.
std::string CellText(const BorderImage& picture, const PaletteColours& palette, Strip strip, int row, int column);

// The cell under a pointer at `unit` along the row (as the picture's cells
// are laid out), with when it is written: "Top strip, row 5, cell 2: Colour 5
// (Cyan), written at T+16 of the row", or "Top strip, row 5: past the last
// cell" beyond the row's end.
std::string CellTextAtUnit(const BorderImage& picture, const PaletteColours& palette, TimingModel model, Strip strip,
                           int row, int unit);

// A line of the whole TV frame, and where it lies: "Line 30 (top strip row
// 6)", "Line 100 (beside the paper)", "Line 5".
std::string FrameLineText(int line);

// CellText for a line of the whole frame's picture (kFrameLines rows):
// "Line 30 (top strip row 6), cell 2: Colour 5 (Cyan)".
std::string FrameCellText(const BorderImage& whole, const PaletteColours& palette, int line, int column);

// CellTextAtUnit for a line of the whole frame's picture (kFrameLines rows):
// "Line 30 (top strip row 6), cell 2: Colour 5 (Cyan), written at T+16 of the row".
std::string FrameCellTextAtUnit(const BorderImage& whole, const PaletteColours& palette, TimingModel model, int line,
                                int unit);

// When the routine writes a colour cell, as the generator of `model` lays
// the row out: ", written at T+16 of the row", or ", past the end of the
// row: never written". Empty for a spacer.
std::string CellWriteText(const BorderImage& picture, int row, int column, TimingModel model);

}  // namespace qf
