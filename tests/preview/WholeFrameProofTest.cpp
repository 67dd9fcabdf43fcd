// Proves the routines of designs that paint the whole frame on the emulated
// machines: every line shows what a strip row of the same cells would show
// on its scan line, write for write, above, beside and below the paper.
// The picture expected is drawn from the writes such a row makes (each
// colour cell at its place in the row's block, then the fill's Background),
// placed where the machine's first top strip row starts; the routine's own
// frame must match it on every border pixel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeClock.h"
#include "DesignExports.h"
#include "DesignListing.h"
#include "DocumentPreview.h"
#include "ListingModel.h"
#include "ListingRows.h"
#include "Machines.h"
#include "WholeFrame.h"

namespace qf {
namespace {

using preview::BorderWrite;
using preview::DocumentFrame;

// The writes of one TV frame in which every line is a strip row of its cells.
std::vector<BorderWrite> StripRowWrites(const DesignFrame& frame, TimingModel model, int frameNumber) {
  const MachineDescription& machine = MachineFor(model);
  const listing::ListingModel layout = machine.listingModel(frame.palette, {});
  CodeClock clock(machine, false, layout.rowsStartT);
  const int64_t writeOffset = *clock.Run(TimedOp::Out) - layout.rowsStartT;
  const listing::RowTiming& rows = machine.rows;
  const BorderImage whole = frame.Whole();
  std::vector<BorderWrite> writes;
  const auto add = [&](int64_t blockStart, int offset, uint8_t slot) {
    BorderWrite write;
    write.frame = frameNumber;
    write.tState = blockStart + offset + writeOffset;
    write.colour = static_cast<uint8_t>(frame.palette[slot]);
    writes.push_back(write);
  };
  for (int line = 0; line < kFrameLines; ++line) {
    const int64_t blockStart =
        layout.rowsStartT + static_cast<int64_t>(line - StripFirstLine(Strip::Top)) * machine.frame.tStatesPerLine;
    const std::vector<int> starts = listing::RowCellStarts(whole, line, rows);
    int end = 0;
    for (size_t column = 0; column < starts.size(); ++column) {
      const uint8_t value = whole.Cell(static_cast<int>(column), line);
      if (value < kSlotCount) add(blockStart, starts[column], value);
      end = starts[column] + (value < kSlotCount ? rows.outTime + rows.nopsAfterOut * 4 : rows.nopsPerUnit * 4);
    }
    for (int t = end; t <= rows.lineLength - rows.outTime; t += rows.outTime) add(blockStart, t, 0);
  }
  return writes;
}

// Border pixels where the routine's frame differs from the strip rows' one.
int DifferingBorderPixels(const DocumentFrame& shown, const DesignFrame& frame, TimingModel model,
                          std::string* first) {
  const preview::Frame expected = preview::RenderFrame(
      shown.run.timing, StripRowWrites(frame, model, shown.run.frameNumber), shown.run.frameNumber,
      static_cast<uint8_t>(frame.palette[0]));
  const preview::Frame& got = shown.run.frame;
  int differing = 0;
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      if (got.IsPaper(x, y) || got.At(x, y) == expected.At(x, y)) continue;
      if (differing++ == 0 && first) *first = "first at x " + std::to_string(x) + ", line " + std::to_string(y);
    }
  }
  return differing;
}

// A row of colour cells and spacers that changes with the line and the seed.
void PaintRow(BorderImage& whole, int line, int seed) {
  for (int column = 0; column < kColumns; ++column) {
    const int k = line * 7 + column * 5 + seed;
    whole.SetCell(column, line, k % 9 == 0 ? SpacerCode : static_cast<uint8_t>(k % kSlotCount));
  }
}

// Every line its own row: 288 distinct rows.
DesignFrame Gradient(int seed) {
  DesignFrame frame;
  BorderImage whole(kFrameLines);
  for (int line = 0; line < kFrameLines; ++line) PaintRow(whole, line, seed);
  frame.SetWhole(whole);
  frame.palette = {1, 2, 3, 4, 5, 6};
  return frame;
}

// Bands of equal rows, some beside the paper, with unpainted lines between.
DesignFrame Bands(int seed) {
  DesignFrame frame;
  BorderImage whole(kFrameLines);
  for (int line = 0; line < kFrameLines; ++line) {
    if ((line / 12) % 3 == 2) continue;
    PaintRow(whole, (line / 12) * 12, seed);
    for (int column = 0; column < kColumns; ++column) {
      whole.SetCell(column, line, whole.Cell(column, (line / 12) * 12));
    }
  }
  frame.SetWhole(whole);
  frame.palette = {0, 2, 4, 6, 1, 5};
  return frame;
}

// The Pentagon's TV frame shows its last lines right up to the frame
// interrupt: a routine must end its frame before them.
constexpr int kPentagonLines = 284;

Design DesignOf(std::vector<DesignFrame> frames, TimingModel model, bool exitOnKeypress = true) {
  Design design;
  if (model == TimingModel::Pentagon) {
    for (DesignFrame& frame : frames) {
      BorderImage whole = frame.Whole();
      for (int line = kPentagonLines; line < kFrameLines; ++line) {
        for (int column = 0; column < kColumns; ++column) whole.SetCell(column, line, 0);
      }
      frame.SetWhole(whole);
    }
  }
  design.frames = std::move(frames);
  design.timing = model;
  design.exitOnKeypress = exitOnKeypress;
  return design;
}

struct ProofCase {
  TimingModel model;
  const char* name;
};

class WholeFrameProof : public testing::TestWithParam<ProofCase> {};

TEST_P(WholeFrameProof, EveryLineShowsItsCellsWhereAStripRowWould) {
  const struct {
    const char* name;
    DesignFrame frame;
    bool exit;
  } designs[] = {{"all-different rows", Gradient(0), true},
                 {"repeated rows", Bands(3), true},
                 {"repeated rows, no keypress exit", Bands(5), false}};
  for (const auto& d : designs) {
    const Design design = DesignOf({d.frame}, GetParam().model, d.exit);
    const DesignFrame& frame = design.frames.front();
    const AssembledRoutine routine = AssembleDesign(design);
    ASSERT_TRUE(routine.outcome.ok()) << d.name << ": " << routine.outcome.error;
    const DocumentFrame shown = preview::PreviewDesign(design, routine, 3);
    ASSERT_TRUE(shown.outcome.ok()) << d.name << ": " << shown.outcome.error;
    std::string first;
    EXPECT_EQ(DifferingBorderPixels(shown, frame, GetParam().model, &first), 0) << d.name << ": " << first;
  }
}

// Two lines far from the paper's sides: everything between them, the read
// that meets the video chip included, is waited through by a countdown, not
// run through by thousands of nops.
TEST_P(WholeFrameProof, UnpaintedLinesCostOnlyAWait) {
  DesignFrame frame;
  BorderImage whole(kFrameLines);
  PaintRow(whole, 10, 1);
  PaintRow(whole, 280, 4);
  frame.SetWhole(whole);
  frame.palette = {0, 2, 4, 6, 1, 5};
  const Design design = DesignOf({frame}, GetParam().model);
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  EXPECT_LT(routine.code.size(), 1024u);
  const DocumentFrame shown = preview::PreviewDesign(design, routine, 3);
  ASSERT_TRUE(shown.outcome.ok()) << shown.outcome.error;
  std::string first;
  EXPECT_EQ(DifferingBorderPixels(shown, design.frames.front(), GetParam().model, &first), 0) << first;
}

// Beside the paper: a colour in the left border, Background behind the
// paper (one write the TV does not show) and a colour cell starting right
// at the paper's right edge, where the SAM's screen slots hold the out's
// fetches: it still lands in the first cell of the right border.
TEST_P(WholeFrameProof, AColourRightAfterThePaperLandsInItsFirstCell) {
  const MachineDescription& machine = MachineFor(GetParam().model);
  const int unitT = machine.rows.nopsPerUnit * 4;
  const int toRightEdge = (machine.frame.paperLeftT + machine.frame.paperWidthT - machine.frame.rowLeftT) / unitT;
  BorderImage whole(kFrameLines);
  for (int line = kPaperFirstLine; line < kPaperEndLine; ++line) {
    int column = 0, unit = 0;
    const auto put = [&](uint8_t cell) {
      whole.SetCell(column++, line, cell);
      unit += CellWidth(cell);
    };
    put(2);
    while (unit + 3 <= toRightEdge) put(0);
    while (unit < toRightEdge) put(SpacerCode);
    put(static_cast<uint8_t>(3 + line % 3));
  }
  DesignFrame frame;
  frame.SetWhole(whole);
  frame.palette = {0, 1, 2, 4, 6, 5};
  const Design design = DesignOf({frame}, GetParam().model);
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  const DocumentFrame shown = preview::PreviewDesign(design, routine, 3);
  ASSERT_TRUE(shown.outcome.ok()) << shown.outcome.error;
  std::string first;
  EXPECT_EQ(DifferingBorderPixels(shown, design.frames.front(), GetParam().model, &first), 0) << first;
}

// The strips of a frame that paints more sit exactly where the strip
// routine, with its own waits and phase, draws them.
TEST_P(WholeFrameProof, TheStripsStayWhereTheStripRoutineDrawsThem) {
  const DesignFrame gradient = Gradient(2);
  DesignFrame strips(gradient.top, gradient.bottom, gradient.palette);
  DesignFrame more = strips;
  for (int column = 0; column < kColumns; ++column) {
    more.above.SetCell(column, 5, static_cast<uint8_t>(column % kSlotCount));
    more.beside.SetCell(column, 60, static_cast<uint8_t>((column / 2) % kSlotCount));
  }
  const auto shown = [&](const DesignFrame& frame) {
    const Design design = DesignOf({frame}, GetParam().model);
    return preview::PreviewDesign(design, AssembleDesign(design), 3);
  };
  const DocumentFrame before = shown(strips), after = shown(more);
  ASSERT_TRUE(before.outcome.ok() && after.outcome.ok()) << after.outcome.error;
  int differing = 0;
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    for (int y = StripFirstLine(strip); y < StripFirstLine(strip) + kRows; ++y) {
      for (int x = 0; x < before.run.frame.width; ++x) differing += before.run.frame.At(x, y) != after.run.frame.At(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_P(WholeFrameProof, AnAnimatedDesignShowsEachFrame) {
  // Three whole frames take more than the room above Org 40000 on most machines.
  Design design = DesignOf({Gradient(1), Bands(2), Bands(6)}, GetParam().model);
  design.org = Org::Parse("32768");
  const AssembledRoutine routine = AssembleDesign(EachFrameHeldOnce(design));
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  const std::vector<DocumentFrame> frames = preview::PreviewEachDesignFrame(design, routine);
  ASSERT_EQ(frames.size(), design.frames.size());
  for (size_t f = 0; f < frames.size(); ++f) {
    ASSERT_TRUE(frames[f].outcome.ok()) << frames[f].outcome.error;
    std::string first;
    EXPECT_EQ(DifferingBorderPixels(frames[f], design.frames[f], GetParam().model, &first), 0)
        << "frame " << f << ": " << first;
  }
}

TEST(WholeFrame, ThePentagonRefusesLinesItCannotEndItsFrameAfter) {
  Design design;
  design.frames = {Gradient(0)};
  design.timing = TimingModel::Pentagon;
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_FALSE(routine.outcome.ok());
  EXPECT_NE(routine.outcome.error.find("after line 288 of 288"), std::string::npos) << routine.outcome.error;
}

// Code in the memory the ULA holds cannot keep the T-states beside the
// paper: the refusal says where, in words, not a T-state count alone.
TEST(WholeFrame, CodeTooSlowForItsLinesIsRefusedInWords) {
  Design design;
  design.frames = {Gradient(0)};
  design.org = Org::Parse("26000");
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_FALSE(routine.outcome.ok());
  EXPECT_EQ(routine.outcome.error.rfind("On the 48K at Org 26000 the routine cannot keep line ", 0), 0u)
      << routine.outcome.error;
}

TEST(WholeFrame, AGradientOf288DistinctRowsFitsA48KAtOrg40000) {
  Design design;
  design.frames = {Gradient(0)};
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  EXPECT_LE(routine.code.size(), 0xFE00u - 40000u);
}

INSTANTIATE_TEST_SUITE_P(Machines, WholeFrameProof,
                         testing::Values(ProofCase{TimingModel::Spectrum48K, "Spectrum48K"},
                                         ProofCase{TimingModel::Spectrum128K, "Spectrum128K"},
                                         ProofCase{TimingModel::Spectrum2A, "Spectrum2A"},
                                         ProofCase{TimingModel::Pentagon, "Pentagon"},
                                         ProofCase{TimingModel::SamCoupe, "SamCoupe"}),
                         [](const testing::TestParamInfo<ProofCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qf
