// The wait states of the ULA and of the SAM's ASIC, at T-states where the
// answer is known from the machines' published timings.

#include "Contention.h"

#include <gtest/gtest.h>

#include <vector>

#include "Preview.h"

namespace qf::preview {
namespace {

TEST(Contention, TheUlaPatternRunsOverTheFirst128TStatesOfEachPaperLine) {
  const Contention ula(MachineFor(TimingModel::Spectrum48K));
  const int expected[] = {6, 5, 4, 3, 2, 1, 0, 0, 6};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(ula.MemoryDelay(14335 + k), expected[k]) << k;
  EXPECT_EQ(ula.MemoryDelay(14334), 0);                 // before the paper
  EXPECT_EQ(ula.MemoryDelay(14335 + 128), 0);           // right border of the first paper line
  EXPECT_EQ(ula.MemoryDelay(14335 + 224), 6);           // next line
  EXPECT_EQ(ula.MemoryDelay(14335 + 192 * 224), 0);     // below the paper
  EXPECT_EQ(ula.MemoryDelay(14335 + 69888), 6);         // the same point of the next frame
  const Contention ula128(MachineFor(TimingModel::Spectrum128K));
  EXPECT_EQ(ula128.MemoryDelay(14361), 6);
  EXPECT_EQ(ula128.MemoryDelay(14361 + 228), 6);
  EXPECT_EQ(ula128.MemoryDelay(14360), 0);
}

// At a T-state whose delay is 6, then 5 one T-state later: the four rules
// of the ULA's I/O contention, by high byte and low bit.
TEST(Contention, UlaIoFollowsTheHighByteAndTheLowBit) {
  const Contention ula(MachineFor(TimingModel::Spectrum48K));
  struct Case {
    uint16_t port;
    bool highContended;
    int waits;
  } const cases[] = {
      {0x00FE, false, 5},  // N:1 C:3 - the wait is taken one T-state in
      {0x40FE, true, 6 + 0},   // C:1 C:3 - 6, then the next check lands on a 0
      {0x00FF, false, 0},  // N:4
      {0x40FF, true, 6 + 0 + 6 + 0},  // C:1 x4
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ula.Io(14335, c.port, c.highContended).waits, c.waits) << std::hex << c.port;
  }
  EXPECT_EQ(ula.Io(1000, 0x00FE, false).waits, 0);
  EXPECT_EQ(ula.Io(1000, 0x00FE, false).writeAt, 1);
  EXPECT_EQ(ula.Io(14334, 0x40FE, true).writeAt, 1 + 0);
  EXPECT_EQ(ula.Io(14335, 0x40FE, true).writeAt, 6 + 1);
}

TEST(Contention, ThePentagonNeverWaits) {
  const Contention pentagon(MachineFor(TimingModel::Pentagon));
  for (int t = 17980; t < 18100; ++t) EXPECT_EQ(pentagon.MemoryDelay(t), 0);
  EXPECT_EQ(pentagon.Io(17988, 0x40FE, true).waits, 0);
}

// The figures SimCoupe's contention tables give for the same cycle starts.
TEST(Contention, TheSamLetsTheCpuInAtItsSlots) {
  const Contention sam(MachineFor(TimingModel::SamCoupe));
  // Border: a memory cycle starts only 3 T into a 4 T slot.
  EXPECT_EQ(sam.MemoryDelay(1000), 3);
  EXPECT_EQ(sam.MemoryDelay(1001), 2);
  EXPECT_EQ(sam.MemoryDelay(1003), 0);
  // The screen of mode 4: 3 T into an 8 T slot, from a cycle whose wait is
  // decided (2 T in) 4 T before the paper's left edge.
  const int screen = 68 * 384 + 128;
  EXPECT_EQ(sam.MemoryDelay(screen - 7), 2) << "decided 5 T before the paper: a 4 T slot";
  EXPECT_EQ(sam.MemoryDelay(screen - 6), 1) << "decided 4 T before the paper: an 8 T slot";
  EXPECT_EQ(sam.MemoryDelay(screen + 3), 0);
  EXPECT_EQ(sam.MemoryDelay(screen + 4), 7);
  EXPECT_EQ(sam.MemoryDelay(screen + 256 - 6), 1) << "the right border: 4 T slots again";
  // The ASIC's ports (248 to 255): an I/O cycle starts only 2 T into an 8 T
  // slot, and the ASIC takes a border colour at the cycle's end, after the
  // wait; ports outside it never wait.
  EXPECT_EQ(sam.Io(1001, 0x00FE, false).waits, 1);
  EXPECT_EQ(sam.Io(1001, 0x00FE, false).writeAt, 5);
  EXPECT_EQ(sam.Io(1002, 0x00F8, false).waits, 0);
  EXPECT_EQ(sam.Io(1003, 0x00F8, false).waits, 7);
  EXPECT_EQ(sam.Io(1001, 0x00F7, false).waits, 0);
  EXPECT_EQ(sam.Io(1001, 0x00F7, false).writeAt, 4);
}

}  // namespace
}  // namespace qf::preview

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
