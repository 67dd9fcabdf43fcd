#pragma once
// The guides of the design canvas for one timing model, in units from the
// start of a row's block: where the routine stops writing cells, where the
// scan line ends, which part of the line the TV shows for each strip, and
// where the paper covers the lines beside it.

#include <array>
#include <optional>

#include "BorderDocument.h"

namespace qf::gui {

struct UnitSpan {
  double from = 0;
  double to = 0;
};

struct RowGuides {
  int tStatesPerUnit = 4;
  double cellsEnd = 0;  // no cell starting here or later is written
  double lineEnd = 0;   // the block fills the scan line up to here
  // Top, then bottom; none where the emulated frame could not place the rows.
  std::array<std::optional<UnitSpan>, 2> visible{};
  // The units the paper covers on a line beside it, placed as the top
  // strip's rows are; none when they could not be placed.
  std::optional<UnitSpan> paper;

  // The part of a frame line the TV shows: placed as the top strip's rows
  // down to the paper's last line, as the bottom strip's from its band on.
  const std::optional<UnitSpan>& VisibleOn(int line) const;
};

// Measured once per model and run of the program: the routine of a small
// document runs on the emulated machine and the frame tells where each
// strip's rows sit on their scan lines.
const RowGuides& GuidesFor(TimingModel model);

}  // namespace qf::gui
