// The wait states of the ULA and of the SAM's ASIC, at T-states where the
// answer is known from the machines' published timings.

#include "Contention.h"

#include <gtest/gtest.h>

#include <vector>

#include "Machines.h"

namespace qf {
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
}  // namespace qf
