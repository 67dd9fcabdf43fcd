// How a border write reaches the picture on each machine: one out at a
// known T-state, the T-state at which the video chip takes the colour and
// the pixel where the new colour starts.

#include <gtest/gtest.h>

#include <vector>

#include "Preview.h"

namespace qf::preview {
namespace {

// ld bc,$00FE ; ld a,2 ; out (c),a ; jr $ - the out's I/O cycle starts
// 25 T after the entry when nothing waits (10 + 7 + the out's two 4 T
// opcode fetches).
const std::vector<uint8_t> kOneOut = {0x01, 0xFE, 0x00, 0x3E, 0x02, 0xED, 0x79, 0x18, 0xFE};

struct EdgeCase {
  TimingModel model;
  int64_t entry;      // frame T-state at which the code starts
  int64_t takes;      // frame T-state at which the video chip takes red
  int64_t shows;      // frame T-state of the first pixel drawn red
  uint32_t red;       // the machine's red
};

// All on border lines above the paper, where no memory waits on the
// Spectrums; worked by hand from each machine's rule (MachineTiming.h):
// - 48K (line 30 starts at 6720) and 128K (line 30 at 6840): the ULA takes
//   the colour 1 T into the I/O cycle and draws it from the start of the
//   4 T cell (counted from the paper's left edge) it falls in: 0, 1, 2 or
//   3 T earlier. The 48K's paper starts on a multiple of 4 T (14336), the
//   128K's 2 T past one (14362), so the same T-state can start a cell on
//   one and fall 2 T into a cell on the other.
// - Pentagon (line 40 at 8960): 3 T into the I/O cycle, to the T-state.
// - SAM (line 20 at 7680, left border from 7744): memory cycles start 3 T
//   into a 4 T slot, so from 7779 ld bc takes 11 T, ld a 8 T and the out's
//   fetches 9 T; its I/O cycle starts at 7807, waits 3 T for the ASIC's
//   slot and ends at 7814, when the ASIC takes the colour and draws it
//   from the start of its 8 T cell, 7808 (frame T-states 0 mod 8).
const EdgeCase kCases[] = {
    {TimingModel::Spectrum48K, 6754, 6780, 6780, 0xD70000},
    {TimingModel::Spectrum48K, 6755, 6781, 6780, 0xD70000},
    {TimingModel::Spectrum48K, 6757, 6783, 6780, 0xD70000},
    {TimingModel::Spectrum48K, 6758, 6784, 6784, 0xD70000},
    {TimingModel::Spectrum128K, 6875, 6901, 6898, 0xD70000},
    {TimingModel::Spectrum128K, 6876, 6902, 6902, 0xD70000},
    {TimingModel::Pentagon, 9020, 9048, 9048, 0xD70000},
    {TimingModel::Pentagon, 9021, 9049, 9049, 0xD70000},
    {TimingModel::SamCoupe, 7779, 7814, 7808, 0x920000},
};

TEST(BorderEdge, EachMachineShowsAChangeWhereItsVideoChipTakesAndDrawsIt) {
  for (const EdgeCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "model " << static_cast<int>(c.model) << " entered at " << c.entry);
    PreviewInput input;
    input.code = kOneOut;
    input.org = 40000;
    input.timing = c.model;
    input.frames = 0;
    input.startTState = static_cast<int>(c.entry);
    const PreviewResult result = RunFrames(input);
    ASSERT_EQ(result.borderWrites.size(), 1u);
    EXPECT_EQ(result.borderWrites[0].tState, c.takes);
    EXPECT_EQ(result.borderWrites[0].colour, 2);

    const MachineTiming& timing = result.timing;
    const int line = static_cast<int>(c.shows / timing.tStatesPerLine);
    const int y = line - timing.visibleTopLine;
    const int x = static_cast<int>((c.shows - static_cast<int64_t>(line) * timing.tStatesPerLine -
                                    timing.visibleLeftT) * timing.pixelsPerT);
    ASSERT_EQ(timing.TStateAtPixel(x, y), c.shows);
    EXPECT_EQ(result.frame.At(x - 1, y), 0u) << "black up to the edge";
    EXPECT_EQ(result.frame.At(x, y), c.red) << "red from the edge";
    EXPECT_EQ(result.frame.At(x, y), MachineColour(c.model, 2));
  }
}

// Every line and frame is a whole number of border cells, so a cell never
// straddles two lines and the cells keep their place from frame to frame.
TEST(BorderEdge, BorderCellsTileEveryLine) {
  for (TimingModel model :
       {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon, TimingModel::SamCoupe}) {
    const MachineTiming timing = TimingFor(model);
    ASSERT_GT(timing.borderCellT, 0);
    EXPECT_EQ(timing.tStatesPerLine % timing.borderCellT, 0) << static_cast<int>(model);
    EXPECT_EQ(timing.paperWidthT % timing.borderCellT, 0) << static_cast<int>(model);
    const int64_t paperEdge = static_cast<int64_t>(timing.firstPaperLine) * timing.tStatesPerLine + timing.paperLeftT;
    EXPECT_EQ(timing.BorderCellEnd(paperEdge), paperEdge + timing.borderCellT - 1) << "a cell starts at the paper";
  }
}

}  // namespace
}  // namespace qf::preview
