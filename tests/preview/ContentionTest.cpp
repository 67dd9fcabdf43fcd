// The ULA's and the gate array's contention as the emulated machine applies it to running code.

#include <gtest/gtest.h>

#include <vector>

#include "Contention.h"
#include "Preview.h"


namespace qf::preview {
namespace {

// ld bc,$00FE ; jr $+2 ; out (c),a ; jp $ - entered on the first contended
// T-state (14335) of a 48K frame. Worked by hand with the published
// patterns (pc:4 pc+1:3 pc+2:3; pc:4 pc+1:3 pc+1:1 x5; pc:4 pc+1:4 then the
// I/O cycle N:1 C:3, the port taking the value 1 T in):
//   in contended memory ($6000): ld ends 14360, jr 14398 (its five internal
//   T-states on $6004 wait 1, 5, 4, 3 and 2), the I/O cycle starts 14409 and
//   the colour shows at 14410;
//   in uncontended memory ($9000): 14335 + 10 + 12 + 9 = 14366.
// The border writes of that code at `org`, entered at `startTState` of the machine's frame.
PreviewResult RunOutLoop(TimingModel model, int org, int64_t startTState) {
  const uint16_t loop = static_cast<uint16_t>(org + 7);
  const std::vector<uint8_t> code = {0x01, 0xFE, 0x00, 0x18, 0x00, 0xED, 0x79, 0xC3,
                                     static_cast<uint8_t>(loop & 0xFF), static_cast<uint8_t>(loop >> 8)};
  PreviewInput input;
  input.code = code;
  input.org = org;
  input.timing = model;
  input.frames = 0;
  input.startTState = startTState;
  return RunFrames(input);
}

TEST(Contention, CodeInContendedMemoryIsStretchedOnEveryCycle) {
  struct Case {
    int org;
    int64_t shows;
  } const cases[] = {{0x6000, 14410}, {0x9000, 14366}};
  for (const Case& c : cases) {
    const PreviewResult result = RunOutLoop(TimingModel::Spectrum48K, c.org, 14335);
    ASSERT_FALSE(result.borderWrites.empty());
    EXPECT_EQ(result.borderWrites.front().tState, c.shows) << std::hex << c.org;
    EXPECT_EQ(result.borderWrites.front().port, 0x00FE);
  }
}

}  // namespace
}  // namespace qf::preview

namespace qf::preview {
namespace {

// The +2A/+3's gate array (Fuse's specplus3.c and its 76543210 pattern,
// libspectrum's +2A timings): 1,0,7,6,5,4,3,2 from T-state 14361 over the
// 128 T of each paper line, and no I/O contention at all.
TEST(Contention, ThePlus2AHoldsMemoryCyclesOnlyByItsOwnPattern) {
  const Contention gateArray(MachineFor(TimingModel::Spectrum2A));
  const int expected[] = {1, 0, 7, 6, 5, 4, 3, 2, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(gateArray.MemoryDelay(14361 + k), expected[k]) << k;
  EXPECT_EQ(gateArray.MemoryDelay(14360), 0);
  EXPECT_EQ(gateArray.MemoryDelay(14361 + 128), 0);
  EXPECT_EQ(gateArray.MemoryDelay(14361 + 228), 1);
  EXPECT_EQ(gateArray.MemoryDelay(14361 + 192 * 228), 0);
  for (int t = 14361; t < 14361 + 16; ++t) {
    EXPECT_EQ(gateArray.Io(t, 0x40FE, true).waits, 0) << t;
    EXPECT_EQ(gateArray.Io(t, 0x40FE, true).writeAt, 1) << t;
  }
}

// The code of CodeInContendedMemoryIsStretchedOnEveryCycle on the +2A,
// entered at 14361. In $6000 every memory cycle waits by the pattern but
// neither the JR's five internal T-states nor the I/O cycle do: ld
// (1 + 4, 4 + 3, 5 + 3) ends 14381, jr (5 + 4, 4 + 3, 5) 14402, the ED and
// 79 fetches (0 + 4, 4 + 4) 14414, and the port takes the colour 1 T into
// the I/O cycle, at 14415; in $9000, 14361 + 10 + 12 + 9 = 14392.
TEST(Contention, ThePlus2ANeverStretchesInternalOrIoCycles) {
  struct Case {
    int org;
    int64_t shows;
  } const cases[] = {{0x6000, 14415}, {0x9000, 14392}};
  for (const Case& c : cases) {
    const PreviewResult result = RunOutLoop(TimingModel::Spectrum2A, c.org, 14361);
    ASSERT_FALSE(result.borderWrites.empty());
    EXPECT_EQ(result.borderWrites.front().tState, c.shows) << std::hex << c.org;
  }
}

}  // namespace
}  // namespace qf::preview
