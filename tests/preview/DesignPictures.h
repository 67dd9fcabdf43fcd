#pragma once
// Pictures and palettes the design tests build their frames from.

#include "BorderImage.h"
#include "Palette.h"

namespace qf::previewtest {

// Rows of colour cells (with a spacer now and then) that differ from row to
// row and from shift to shift; rows from rowsUsed on are Background.
inline BorderImage Stripes(int shift, int rowsUsed, bool spacers) {
  BorderImage image;
  for (int row = 0; row < rowsUsed; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool spacer = spacers && (row + column + shift) % 7 == 3;
      image.SetCell(column, row, spacer ? SpacerCode : static_cast<uint8_t>((row * 5 + column + shift) % 6));
    }
  }
  return image;
}

// Slot s holds colour (s + by) mod 8.
inline PaletteColours Rotated(int by) {
  PaletteColours palette{};
  for (int slot = 0; slot < kSlotCount; ++slot) palette[static_cast<size_t>(slot)] = (slot + by) % 8;
  return palette;
}

}  // namespace qf::previewtest
