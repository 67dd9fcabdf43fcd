// Writes the tape of a two-frame 48K design for the check in Fuse: the top
// strip all red for 100 TV frames, then a picture of its own, green bands
// and no bottom part, for 100 more.
//
//   qf_design_tape_fixture OUT.tap

#include <cstdio>

#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.tap\n", argv[0]);
    return 2;
  }
  using namespace qf;
  BorderImage red, green;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      red.SetCell(column, row, 1);
      green.SetCell(column, row, column % 4 == 0 ? 0 : 2);
    }
  }
  Design design;
  design.timing = TimingModel::Spectrum48K;
  design.org = Org::Parse("40000");
  PaletteColours redPalette = kDefaultPalette;
  redPalette[1] = 2;
  PaletteColours greenPalette = kDefaultPalette;
  greenPalette[2] = 4;
  design.frames = {DesignFrame{red, red, redPalette, 100}, DesignFrame{green, BorderImage(), greenPalette, 100}};
  const ExportResult written = ExportDesignImage(design, argv[1]);
  if (!written.outcome.ok()) {
    std::fprintf(stderr, "%s\n", written.outcome.error.c_str());
    return 1;
  }
  return 0;
}
