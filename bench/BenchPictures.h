#pragma once
// Pictures the benchmarks draw and edit.

#include "BorderImage.h"

namespace qf::bench {

// Every row a mix of colour cells and spacers, so every branch of the drawing is taken.
inline BorderImage BusyPicture() {
  BorderImage picture;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      picture.SetCell(column, row, (column + row) % 4 == 3 ? SpacerCode : static_cast<uint8_t>((column + row) % 6));
  return picture;
}

}  // namespace qf::bench
