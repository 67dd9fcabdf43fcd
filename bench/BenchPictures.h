#pragma once
// Pictures the benchmarks draw and edit.

#include "BorderImage.h"
#include "Design.h"

namespace qf::bench {

// Every row a mix of colour cells and spacers, so every branch of the drawing is taken.
inline BorderImage BusyPicture() {
  BorderImage picture;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      picture.SetCell(column, row, (column + row) % 4 == 3 ? SpacerCode : static_cast<uint8_t>((column + row) % 6));
  return picture;
}

// Rows of colour cells with a spacer now and then, a picture of its own for each seed.
inline BorderImage SeededPicture(int seed) {
  BorderImage image;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool spacer = (row + column + seed) % 9 == 4;
      image.SetCell(column, row, spacer ? SpacerCode : static_cast<uint8_t>((row * 3 + column + seed) % 6));
    }
  }
  return image;
}

// 16 frames at Org 32768: every frame a picture pair of its own, or one pair in 16 palettes.
inline Design SixteenFrames(TimingModel model, bool distinctPictures) {
  Design design;
  design.timing = model;
  design.org = Org::Parse("32768");
  design.frames.clear();
  for (int frame = 0; frame < 16; ++frame) {
    PaletteColours palette{};
    for (int slot = 0; slot < kSlotCount; ++slot) palette[static_cast<size_t>(slot)] = (slot + frame) % 8;
    const int seed = distinctPictures ? frame : 0;
    design.frames.push_back(DesignFrame{SeededPicture(seed), SeededPicture(seed + 20), palette, 1});
  }
  return design;
}

}  // namespace qf::bench
