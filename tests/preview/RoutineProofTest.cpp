// Proves the generated routines on the emulated machines: every painted cell
// shows its colour on its row's scan line at the T-state of its cell offset,
// spacers keep the colour before them, and both strips sit where each model
// puts them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PreviewFixture.h"

namespace qf {
namespace {

using preview::BorderWrite;
using preview::PreviewResult;

// Where each model's strips land, found by running the routines and checked
// against the cycle count of the listing (HALT accepted on T-state 0 of the
// frame, then the 19 T acknowledge and the 30 T handler). "First change" is
// the frame T-state, relative to the start of the strip row's scan line
// (line x T-states per line), at which the video chip takes the row's first
// colour; the ULA draws a line's left border in the last 24 T of the line
// before.
struct Placement {
  TimingModel model;
  const char* name;
  int topLine;          // scan line of top row 0
  int bottomLine;       // scan line of bottom row 0
  int topFirstChange;   // earliest possible; the HALT adds 0 to 3 T
  int bottomFirstChange;
  int topJitter;        // T-states the HALT may add to the top strip
  int bottomJitter;
  int cellT;            // T-states of a colour cell; a spacer is a third of it
  int cellLimitT;       // the cells of a row end when their time reaches this
};

// 48K: the top strip fills the 24 lines just above the paper (40 to 63), the
// bottom strip the 24 just below it (256 to 279). The HALT's 0 to 3 T move
// only the top strip: the contended ld a,(22528) reads before the bottom
// rows realign the routine to the ULA's 8 T contention pattern.
// 128K: the same around the 128K's paper (lines 63 to 254): 39 to 62 and
// 255 to 278, the bottom strip realigned by its contended reads.
// Pentagon: no contention, so the HALT's 0 to 3 T move both strips alike;
// they fill the 24 lines above and below its paper (80 to 271).
// SAM Coupé: memory slots every 4 T absorb the HALT (and the 128 T frame
// interrupt runs the 49 T handler three times); the strips fill the 24 lines
// above and below the paper (68 to 259), each cell 24 T, the first colour
// taken 14 T into the line's left border, which the ASIC draws from line x
// 384 + 64 (the T-state SimCoupe logs for it; drawn from the 8 T border
// cell it falls in, 8 T into the left border).
const Placement kPlacements[] = {
    {TimingModel::Spectrum48K, "48K", 40, 256, -23, -24, 3, 0, 12, 192},
    {TimingModel::Spectrum128K, "128K", 39, 255, -29, -28, 3, 0, 12, 192},
    {TimingModel::Pentagon, "Pentagon", 56, 272, 45, 45, 3, 3, 12, 192},
    {TimingModel::SamCoupe, "SAM", 44, 260, 78, 78, 0, 0, 24, 336},
    {TimingModel::Spectrum2A, "+2A", 39, 255, -25, -25, 3, 0, 12, 192},
};

// The frame the checks read: the routine is entered in frame 0 and sets up
// its interrupt there; frames 1 and 2 are whole frames of the effect.
constexpr int kCheckedFrame = 2;

struct ExpectedChange {
  int offset;  // T-states after the row's first change
  int colour;
};

// The colour changes a row should make: one per colour cell at its offset;
// a spacer makes none, so the colour before it carries on.
std::vector<ExpectedChange> RowChanges(const BorderImage& image, int row, const Placement& place) {
  std::vector<ExpectedChange> changes;
  const ListingOptions options;
  int t = 0;
  for (int column = 0; column < kColumns && t < place.cellLimitT; ++column) {
    const uint8_t cell = image.Cell(column, row);
    if (cell == SpacerCode) {
      t += place.cellT / 3;
    } else {
      changes.push_back({t, options.Palette[cell]});
      t += place.cellT;
    }
  }
  return changes;
}

std::vector<BorderWrite> WritesBetween(const PreviewResult& result, int64_t from, int64_t to,
                                       int frame = kCheckedFrame) {
  std::vector<BorderWrite> writes;
  for (const BorderWrite& write : result.borderWrites) {
    if (write.frame == frame && write.tState >= from && write.tState < to) writes.push_back(write);
  }
  return writes;
}

// Checks one strip: each row on its own scan line, one line apart, its
// colour changes at the cells' offsets, and the hidden fill after them in
// the Background colour only.
void CheckStrip(const PreviewResult& result, const BorderImage& image, const Placement& place, int firstLine,
                int firstChange, int jitter, const char* strip) {
  const int line = result.timing.tStatesPerLine;
  const int64_t nominal = static_cast<int64_t>(firstLine) * line + firstChange;
  const std::vector<BorderWrite> first = WritesBetween(result, nominal, nominal + jitter + 1);
  ASSERT_EQ(first.size(), 1u) << place.name << " " << strip << ": no colour change at the start of row 0 (T "
                              << nominal << " to " << nominal + jitter << ")";
  const int64_t rowStart0 = first[0].tState;
  for (int row = 0; row < kRows; ++row) {
    const int64_t rowStart = rowStart0 + static_cast<int64_t>(row) * line;
    const std::vector<BorderWrite> writes = WritesBetween(result, rowStart, rowStart + line);
    const std::vector<ExpectedChange> cells = RowChanges(image, row, place);
    ASSERT_GE(writes.size(), cells.size()) << place.name << " " << strip << " row " << row;
    for (size_t k = 0; k < cells.size(); ++k) {
      EXPECT_EQ(writes[k].tState - rowStart, cells[k].offset)
          << place.name << " " << strip << " row " << row << " change " << k;
      EXPECT_EQ(writes[k].colour, cells[k].colour) << place.name << " " << strip << " row " << row << " change " << k;
    }
    for (size_t k = cells.size(); k < writes.size(); ++k) {
      EXPECT_GE(writes[k].tState - rowStart, place.cellLimitT) << place.name << " " << strip << " row " << row;
      EXPECT_EQ(writes[k].colour, 0) << place.name << " " << strip << " row " << row << ": fill not Background";
    }
  }
}

// Samples the rendered frame in every visible cell, at the last T-state of
// the first border cell that ends inside it (the video chip draws that
// whole border cell in the colour then in force): the cell's colour, or
// for a spacer the colour of the cell before it.
void CheckFramePixels(const PreviewResult& result, const BorderImage& image, const Placement& place,
                      int64_t rowStart0, int firstLine) {
  const preview::MachineTiming& timing = result.timing;
  for (int row = 0; row < kRows; ++row) {
    const int y = firstLine + row - timing.visibleTopLine;
    const int64_t rowStart = rowStart0 + static_cast<int64_t>(row) * timing.tStatesPerLine;
    int t = 0;
    int colour = 0;  // the previous row's fill leaves the Background colour
    const ListingOptions options;
    for (int column = 0; column < kColumns && t < place.cellLimitT; ++column) {
      const uint8_t cell = image.Cell(column, row);
      const int width = cell == SpacerCode ? place.cellT / 3 : place.cellT;
      if (cell != SpacerCode) colour = options.Palette[cell];
      int64_t shown = rowStart + t;
      while (timing.BorderCellEnd(shown) != shown) ++shown;
      const int64_t inLine = shown - static_cast<int64_t>(firstLine + row) * timing.tStatesPerLine;
      const int x = static_cast<int>((inLine - timing.visibleLeftT) * timing.pixelsPerT);
      if (x >= 0 && x < result.frame.width && !result.frame.IsPaper(x, y)) {
        EXPECT_EQ(result.frame.At(x, y), preview::MachineColour(timing.model, colour))
            << place.name << " row " << row << " column " << column << " pixel " << x << "," << y;
      }
      t += width;
    }
  }
}

// Every row a different run of colours, all six slots in use.
BorderImage DistinctRows(int shift) {
  BorderImage image;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) image.SetCell(column, row, (row + column + shift) % 6);
  }
  return image;
}

// Empty rows between rows of spacers of every run length, and a row of
// spacers only.
BorderImage SpacersAndEmptyRows() {
  BorderImage image;
  for (int row = 1; row < kRows; row += 2) {
    int column = 0;
    for (int run = 1; column < kColumns; ++run) {
      image.SetCell(column++, row, static_cast<uint8_t>(1 + (row + run) % 5));
      for (int s = 0; s < run % 4 && column < kColumns; ++s) image.SetCell(column++, row, SpacerCode);
    }
  }
  for (int column = 0; column < kColumns; ++column) image.SetCell(column, 23, SpacerCode);
  return image;
}

struct Picture {
  const char* name;
  BorderImage top;
  BorderImage bottom;
};

std::vector<Picture> Pictures() {
  return {{"distinct rows", DistinctRows(1), DistinctRows(4)},
          {"spacers and empty rows", SpacersAndEmptyRows(), DistinctRows(2)},
          {"empty top, spaced bottom", BorderImage(), SpacersAndEmptyRows()}};
}

TEST(RoutineProof, EveryCellShowsAtItsOffsetOnItsRowsScanLine) {
  for (const Placement& place : kPlacements) {
    for (const Picture& picture : Pictures()) {
      SCOPED_TRACE(std::string(place.name) + ", " + picture.name);
      const previewtest::Run run = previewtest::Emulate(picture.top, picture.bottom, place.model, kCheckedFrame);
      ASSERT_FALSE(run.code.empty());
      EXPECT_TRUE(run.result.faults.empty()) << run.result.faults.front().message;
      CheckStrip(run.result, picture.top, place, place.topLine, place.topFirstChange, place.topJitter, "top");
      CheckStrip(run.result, picture.bottom, place, place.bottomLine, place.bottomFirstChange, place.bottomJitter,
                 "bottom");
      const int64_t topNominal = static_cast<int64_t>(place.topLine) * run.result.timing.tStatesPerLine;
      const auto topFirst = WritesBetween(run.result, topNominal + place.topFirstChange,
                                          topNominal + place.topFirstChange + place.topJitter + 1);
      if (!topFirst.empty()) CheckFramePixels(run.result, picture.top, place, topFirst[0].tState, place.topLine);
    }
  }
}

// The HALT wakes 0 to 3 T after the interrupt, depending on where the
// routine was entered. On the 48K and 128K that moves the top strip of the
// first whole frame only: the contended reads before the bottom rows put
// them, and every later frame, back on one T-state.
TEST(RoutineProof, OnlyTheTopStripCarriesTheHaltJitterOnTheUlaMachines) {
  for (const Placement& place : {kPlacements[0], kPlacements[1], kPlacements[4]}) {
    std::set<int64_t> topStarts, bottomStarts, laterTopStarts;
    for (int entry = 1000; entry < 1004; ++entry) {
      const BorderImage picture = DistinctRows(0);
      const previewtest::Run run =
          previewtest::Emulate(picture, picture, place.model, kCheckedFrame, false, true, entry);
      const int line = run.result.timing.tStatesPerLine;
      const int64_t top = static_cast<int64_t>(place.topLine) * line + place.topFirstChange;
      const int64_t bottom = static_cast<int64_t>(place.bottomLine) * line + place.bottomFirstChange;
      for (const BorderWrite& write : WritesBetween(run.result, top, top + 4, 1)) topStarts.insert(write.tState);
      for (int frame = 1; frame <= kCheckedFrame; ++frame) {
        for (const BorderWrite& write : WritesBetween(run.result, bottom - 8, bottom + 8, frame)) {
          bottomStarts.insert(write.tState);
        }
      }
      for (const BorderWrite& write : WritesBetween(run.result, top, top + 4, kCheckedFrame)) {
        laterTopStarts.insert(write.tState);
      }
    }
    EXPECT_EQ(topStarts.size(), 4u) << place.name << ": each entry phase wakes the HALT on another T-state";
    EXPECT_EQ(bottomStarts.size(), 1u) << place.name;
    EXPECT_EQ(laterTopStarts.size(), 1u) << place.name;
  }
}

TEST(RoutineProof, TheStripsSitAgainstThePaper) {
  for (const Placement& place : kPlacements) {
    const preview::MachineTiming timing = preview::TimingFor(place.model);
    EXPECT_EQ(place.topLine + kRows, timing.firstPaperLine) << place.name;
    EXPECT_EQ(place.bottomLine, timing.firstPaperLine + timing.paperLines) << place.name;
  }
}

// The exit path: with a key held the routine restores I ($3F on the 48K and
// Pentagon, 0 on the 128K and SAM), interrupt mode 1 and EI, and returns to
// the caller in the first whole frame, after its last bottom row.
TEST(RoutineProof, AHeldKeyReturnsToTheCallerAsTheExitPathSays) {
  for (const Placement& place : kPlacements) {
    SCOPED_TRACE(place.name);
    const BorderImage picture = DistinctRows(3);
    const previewtest::Run run = previewtest::Emulate(picture, picture, place.model, 3, true);
    ASSERT_EQ(run.result.faults.size(), 1u);
    const preview::Fault& fault = run.result.faults.front();
    EXPECT_EQ(fault.kind, preview::FaultKind::Returned) << fault.message;
    EXPECT_EQ(fault.frame, 1);
    EXPECT_GT(fault.tState, run.result.borderWrites.back().tState);
    EXPECT_EQ(run.result.borderWrites.back().frame, 1);
    const bool zeroI = place.model == TimingModel::Spectrum128K || place.model == TimingModel::Spectrum2A ||
                       place.model == TimingModel::SamCoupe;
    EXPECT_EQ(run.result.finalCpu.i, zeroI ? 0 : 0x3F);
    EXPECT_EQ(run.result.finalCpu.interruptMode, 1);
    EXPECT_TRUE(run.result.finalCpu.interruptsEnabled);
    EXPECT_EQ(run.result.finalCpu.sp, static_cast<uint16_t>(40000 - 2)) << "the return address was popped";

    const previewtest::Run released = previewtest::Emulate(picture, picture, place.model, 3, false);
    EXPECT_TRUE(released.result.faults.empty()) << "no key: the routine loops for ever";
    EXPECT_EQ(released.result.borderWrites.back().frame, 3);
  }
}

// The 128K's routine on the +2A/+3: the same bytes run by the gate array.
// Its ULA-less contention realigns the bottom rows 5 T earlier in the frame
// and its border cells fall 3 T later, so relative to the picture the top
// strip lands one 4 T cell (8 pixels) early and the bottom strip two; the
// +2A's own routine shows exactly the 128K's picture.
TEST(RoutineProof, ThePlus2ATellsA128KRoutineFromItsOwn) {
  const BorderImage top = DistinctRows(1), bottom = DistinctRows(4);
  const previewtest::Run on128K = previewtest::Emulate(top, bottom, TimingModel::Spectrum128K, kCheckedFrame);
  const previewtest::Run own = previewtest::Emulate(top, bottom, TimingModel::Spectrum2A, kCheckedFrame);
  preview::PreviewInput input;
  input.code = on128K.code;
  input.org = 40000;
  input.timing = TimingModel::Spectrum2A;
  input.frames = kCheckedFrame;
  input.startTState = 1000;
  const PreviewResult foreign = preview::RunFrames(input);
  ASSERT_TRUE(foreign.faults.empty());

  const int line = 228;
  const int64_t topRow = 39 * line, bottomRow = 255 * line;
  ASSERT_EQ(WritesBetween(own.result, topRow - 25, topRow - 24).size(), 1u);
  ASSERT_EQ(WritesBetween(own.result, bottomRow - 25, bottomRow - 24).size(), 1u);
  EXPECT_EQ(WritesBetween(foreign, topRow - 29, topRow - 28).size(), 1u) << "1 T earlier than on the 128K";
  EXPECT_EQ(WritesBetween(foreign, bottomRow - 33, bottomRow - 32).size(), 1u) << "5 T earlier than on the 128K";

  const preview::Frame& expected = on128K.result.frame;
  ASSERT_EQ(own.result.frame.width, expected.width);
  int border = 0, ownDiffers = 0, moved = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (expected.IsPaper(x, y)) continue;
      ++border;
      ownDiffers += own.result.frame.At(x, y) != expected.At(x, y);
      moved += foreign.frame.At(x, y) != expected.At(x, y);
    }
  }
  EXPECT_EQ(ownDiffers, 0) << "the +2A's own routine shows the 128K's picture";
  // Every row of both strips is a run of colour changes: each loses its
  // first 8 or 16 pixels' worth of cells to the left.
  EXPECT_GT(moved, 0);
  std::printf("a 128K routine on the +2A moves %d of %d border pixels of this picture\n", moved, border);
}

}  // namespace
}  // namespace qf
