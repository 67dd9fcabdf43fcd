#include "Design.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace qf {

namespace {

// The frame's parts from the top of the TV frame down, each with its first line.
template <typename Frame, typename Visit>
void ForEachPart(Frame& frame, Visit visit) {
  visit(frame.above, 0);
  visit(frame.top, StripFirstLine(Strip::Top));
  visit(frame.beside, kPaperFirstLine);
  visit(frame.bottom, StripFirstLine(Strip::Bottom));
  visit(frame.below, kPaperEndLine + kRows);
}

}  // namespace

BorderImage DesignFrame::Whole() const {
  BorderImage whole(kFrameLines);
  ForEachPart(*this, [&](const BorderImage& part, int first) {
    for (int row = 0; row < part.Rows(); ++row) {
      for (int column = 0; column < kColumns; ++column) whole.SetCell(column, first + row, part.Cell(column, row));
    }
  });
  return whole;
}

void DesignFrame::SetWhole(const BorderImage& whole) {
  if (whole.Rows() != kFrameLines) throw std::invalid_argument("a whole frame has 288 lines");
  ForEachPart(*this, [&](BorderImage& part, int first) {
    for (int row = 0; row < part.Rows(); ++row) {
      for (int column = 0; column < kColumns; ++column) part.SetCell(column, row, whole.Cell(column, first + row));
    }
  });
}

bool DesignFrame::PaintsOnlyStrips() const {
  return above.IsImageEmpty() && beside.IsImageEmpty() && below.IsImageEmpty();
}

bool Design::PaintsOnlyStrips() const {
  return std::all_of(frames.begin(), frames.end(), [](const DesignFrame& frame) { return frame.PaintsOnlyStrips(); });
}

ListingOptions Design::OptionsFor(int frame) const {
  ListingOptions options;
  options.Org = org;
  options.Timing = timing;
  options.ExitOnKeypress = exitOnKeypress;
  options.Palette = frames.at(static_cast<size_t>(frame)).palette;
  return options;
}

int64_t Design::LoopLength() const {
  return std::accumulate(frames.begin(), frames.end(), int64_t{0},
                         [](int64_t sum, const DesignFrame& frame) { return sum + frame.hold; });
}

int Design::FrameShownIn(int64_t tvFrame) const {
  const int64_t loop = LoopLength();
  if (tvFrame < 1 || loop <= 0) return 0;
  int64_t position = (tvFrame - 1) % loop;
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    if (position < frames[frame].hold) return static_cast<int>(frame);
    position -= frames[frame].hold;
  }
  return 0;
}

Design ExportedDesign(Design design) {
  for (DesignFrame& frame : design.frames) frame.top.MergeSpacerRuns();
  return design;
}

Design EachFrameHeldOnce(Design design) {
  for (DesignFrame& frame : design.frames) frame.hold = 1;
  return design;
}

Design StillDesign(const BorderImage& top, const BorderImage& bottom, const ListingOptions& options) {
  Design design;
  design.frames = {DesignFrame{top, bottom, options.Palette, 1}};
  design.org = options.Org;
  design.timing = options.Timing;
  design.exitOnKeypress = options.ExitOnKeypress;
  return design;
}

}  // namespace qf
