// The timing of the generated routines, counted from their text with the
// Z80's own instruction times (Z80Timing.h) and checked against targets
// worked out by hand from each machine's frame. None of these numbers comes
// from the generators.

#include <gtest/gtest.h>

#include <algorithm>

#include "Listing.h"
#include "ListingTestSupport.h"
#include "Z80Timing.h"

namespace qf {
namespace {

using test::Code;

ListingOptions Options(TimingModel timing) {
  ListingOptions options;
  options.Timing = timing;
  return options;
}

size_t LineOf(const Listing& listing, const std::string& line) {
  return static_cast<size_t>(std::find(listing.begin(), listing.end(), line) - listing.begin());
}

// Pictures that reach every branch of a row: colour cells of every slot,
// spacers, values that emit nothing, rows that end on 192, 196 and 200 T.
BorderImage MixedPicture(int seed) {
  static const uint8_t kValues[] = {0, 1, 2, 3, 4, 5, SpacerCode, 9};
  BorderImage picture;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      uint8_t value = kValues[(row * 7 + column * (row % 5 + 1) + seed) % 8];
      if (row == 1) value = SpacerCode;                     // 48 spacers
      if (row == 2) value = column % 2 ? SpacerCode : 1;    // colour, spacer, ...
      if (row == 3) value = column < 15 ? 2 : SpacerCode;   // ends on a spacer after fifteen colours
      picture.SetCell(column, row, value);
    }
  }
  return picture;
}

struct Machine {
  TimingModel timing;
  const char* name;
  int outTime;
  int lineLength;  // T-states of one scan line
};

const Machine kMachines[] = {
    {TimingModel::Spectrum48K, "48K", test::kSpectrumOutTime, 224},
    {TimingModel::Spectrum128K, "128K", test::kSpectrumOutTime, 228},
    {TimingModel::Pentagon, "Pentagon", test::kSpectrumOutTime, 224},
    {TimingModel::SamCoupe, "SAM", test::kSamOutTime, 384},
    {TimingModel::Spectrum2A, "+2A", test::kSpectrumOutTime, 228},
};

TEST(ListingTimingTest, EveryRowBlockLastsOneScanLine) {
  for (const Machine& machine : kMachines) {
    for (int seed : {0, 3, 5}) {
      const Listing listing = GenerateListing(MixedPicture(seed), MixedPicture(seed + 1), Options(machine.timing));
      for (const char* prefix : {"; Row ", "; Bottom Row "}) {
        for (int row = 0; row < kRows; ++row) {
          const size_t caption = LineOf(listing, Code(prefix + std::to_string(row)));
          ASSERT_LT(caption, listing.size()) << machine.name << prefix << row;
          const size_t end = static_cast<size_t>(std::find(listing.begin() + caption, listing.end(), "") -
                                                 listing.begin());
          std::string unknown;
          EXPECT_EQ(test::StraightCount(listing, caption + 1, end, machine.outTime, &unknown), machine.lineLength)
              << machine.name << prefix << row << " seed " << seed;
          EXPECT_EQ(unknown, "") << machine.name;
        }
      }
    }
  }
}

// --- Where the waits put the strips --------------------------------------
//
// The frame interrupt comes at T = 0. The Z80 sits in HALT and takes it at
// the end of the NOP that HALT repeats, so 0 to 3 T later; the counts below
// take it at T = 0. Interrupt mode 2 answers in 19 T, the JR at $FFFF takes
// 12, the handler at $FFF4 nop 4, ei 4 and ret 10.
constexpr long kBackFromInterrupt = 19 + 12 + 4 + 4 + 10;
// "out (c),r" puts the colour on the port in its third machine cycle, after
// its two 4-T opcode fetches.
constexpr long kOutWrite = 8;

struct StripWrites {
  long top = -1;     // T of the first write of top row 0
  long bottom = -1;  // T of the first write of bottom row 0, memory contention left out
  int bottomPortC = -1;
};

// Runs the listing's text from the halt to the first out of each strip.
StripWrites CountStrips(const Listing& listing, int outTime) {
  StripWrites writes;
  test::ListingRunner runner(listing, outTime);
  const size_t afterHalt = LineOf(listing, Code("halt           ; wait for start of frame")) + 1;
  const size_t topRow = LineOf(listing, Code("; Row 0")) + 1;
  const size_t bottomRow = LineOf(listing, Code("; Bottom Row 0")) + 1;
  const std::optional<long> toTop = runner.Run(afterHalt, topRow);
  EXPECT_TRUE(toTop) << runner.Error();
  if (!toTop) return writes;
  writes.top = kBackFromInterrupt + *toTop + kOutWrite;
  const std::optional<long> toBottom = runner.Run(topRow, bottomRow);
  EXPECT_TRUE(toBottom) << runner.Error();
  if (!toBottom) return writes;
  writes.bottom = writes.top + *toBottom;
  writes.bottomPortC = runner.C();
  return writes;
}

// A strip starts right when the colour of its first cell reaches the port
// at the left edge of the border, or less than one out (12 T) before it,
// while the beam is still in the horizontal retrace. One djnz count is 13 T,
// so a wait constant off by one puts the write outside this window.
void ExpectAtBorderEdge(long write, long edge, const std::string& what) {
  EXPECT_LE(write, edge) << what << ": the line's border would begin in the old colour";
  EXPECT_GE(write, edge - 12) << what << ": the colour would come a whole cell early";
}

BorderImage BottomInUse() {
  BorderImage bottom;
  bottom.SetCell(30, 17, 3);
  return bottom;
}

TEST(ListingTimingTest, Spectrum48KWaitsPutTheStripsJustAboveAndBelowThePaper) {
  // 48K: 224 T a line, the paper's top-left pixel at T = 14336 = 64 * 224, so
  // line L's paper begins at L * 224 and its left border, 24 T (48 pixels)
  // wide, at L * 224 - 24. The paper covers lines 64 to 255.
  //
  // Top strip: the 24 lines above the paper, 40 to 63. Row 0's first write
  // belongs at 40 * 224 - 24 = 8936.
  //
  // Bottom strip: lines 256 to 279, so bottom row 0's first write belongs at
  // 256 * 224 - 24 = 57320. Just before it the six "ld a,(22528)" read
  // attribute memory during line 255's paper fetch, and the ULA holds each
  // such read back: contention runs from T = 14335 + 224 * n for 128 T on
  // paper line n, by 6, 5, 4, 3, 2, 1, 0, 0 T in turn. Counted without it, the
  // first of the six starts at T = 57206 (this routine's count; its code sits
  // in uncontended memory) and reads at 57216, which is
  // 57216 - (14335 + 191 * 224) = 97 T into line 255's fetch, 97 % 8 = 1: held
  // 5 T. The second starts at 57206 + 13 + 5 = 57224 and reads at 57234, 115 T
  // in, 115 % 8 = 3: held 3 T. The third reads at 57250 + 10 = 57260, 141 T
  // in, past the fetch, as are the rest. So the count without contention must
  // reach the write 5 + 3 = 8 T before its target: at 57320 - 8 = 57312.
  const Listing listing = GenerateListing(BorderImage{}, BottomInUse(), Options(TimingModel::Spectrum48K));
  const StripWrites writes = CountStrips(listing, test::kSpectrumOutTime);
  ExpectAtBorderEdge(writes.top, 40 * 224 - 24, "48K top strip");
  ExpectAtBorderEdge(writes.bottom, 256 * 224 - 24 - 8, "48K bottom strip");
  EXPECT_EQ(writes.bottomPortC, 0xFE);
}

TEST(ListingTimingTest, Spectrum128KWaitsPutTheStripsJustAboveAndBelowThePaper) {
  // 128K: 228 T a line; the listing counts line L's paper from L * 228 and its
  // left border, 24 T wide, from L * 228 - 24 (the ULA draws the first pixel
  // 2 T sooner, at 14362, which moves no strip write out of its border
  // cell). The paper covers lines 63 to 254.
  //
  // Top strip: lines 39 to 62; row 0's first write belongs at
  // 39 * 228 - 24 = 8868.
  //
  // Bottom strip: lines 255 to 278; its first write belongs at
  // 255 * 228 - 24 = 58116. The five "ld a,(22528)" read during line 254's
  // paper fetch: contention from T = 14361 + 228 * n, 128 T a line, by
  // 6, 5, 4, 3, 2, 1, 0, 0. Counted without it the first starts at 58003 and
  // reads at 58013, 58013 - (14361 + 191 * 228) = 104 T in, 104 % 8 = 0: held
  // 6 T. The second starts at 58003 + 13 + 6 = 58022 and reads at 58032, 123 T
  // in, 123 % 8 = 3: held 3 T. The third reads at 58038 + 10 = 58048, 139 T in,
  // past the fetch. So the count without contention must come 6 + 3 = 9 T
  // short: at 58116 - 9 = 58107.
  const Listing listing = GenerateListing(BorderImage{}, BottomInUse(), Options(TimingModel::Spectrum128K));
  const StripWrites writes = CountStrips(listing, test::kSpectrumOutTime);
  ExpectAtBorderEdge(writes.top, 39 * 228 - 24, "128K top strip");
  ExpectAtBorderEdge(writes.bottom, 255 * 228 - 24 - 9, "128K bottom strip");
  // The bottom rows write to port C: at 0 every out would also reach the
  // paging port $7FFD, which decodes only address bits 15 and 1.
  EXPECT_EQ(writes.bottomPortC, 0xFE);
}

TEST(ListingTimingTest, PentagonWaitsPutTheStripsJustAboveAndBelowThePaper) {
  // Pentagon: 224 T a line, 320 lines: 16 of frame sync from the interrupt
  // on, 64 of top border, the paper on lines 80 to 271, 48 of bottom border.
  // No contention anywhere.
  //
  // Top strip: lines 56 to 79, so row 0's first write falls within line 56:
  // from 56 * 224 = 12544 to 57 * 224 = 12768.
  //
  // Bottom strip: lines 272 to 295, 24 + 192 = 216 lines after the top
  // strip. With no contention and every row block exactly one line, its first
  // write must come exactly 216 * 224 = 48384 T after the top strip's, at
  // the same place in the line (this also holds whatever HALT's wake-up adds).
  const Listing listing = GenerateListing(BorderImage{}, BottomInUse(), Options(TimingModel::Pentagon));
  const StripWrites writes = CountStrips(listing, test::kSpectrumOutTime);
  EXPECT_GE(writes.top, 56 * 224);
  EXPECT_LT(writes.top, 57 * 224);
  EXPECT_EQ(writes.bottom - writes.top, 216 * 224);
  EXPECT_EQ(writes.bottomPortC, 0xFE);
}

TEST(ListingTimingTest, The128KPortReloadTakesTheTimeOfTheJumpItReplaced) {
  // The 128K bottom wait as it stood before "ld c,$FE" was put in: after
  // "scf" came "jr nz,WaitLoop2", which never jumps (the loop's last "dec c"
  // left zero set) and only took its 7 T, leaving C at 0.
  const std::string slowLoad = Code("ld    a,(22528)");
  const Listing before = {Code("ld    bc,$130e"), "WaitLoop2:        djnz  WaitLoop2", Code("dec   c"),
                          Code("jr    nz,WaitLoop2"), Code("ld    b,$01"), slowLoad, slowLoad, slowLoad, slowLoad,
                          slowLoad, Code("scf"), Code("jr    nz,WaitLoop2"), Code("nop"), Code("nop"),
                          Code("ld    a,00")};
  test::ListingRunner runBefore(before, test::kSpectrumOutTime);
  const std::optional<long> beforeTime = runBefore.Run(0, before.size());
  ASSERT_TRUE(beforeTime) << runBefore.Error();
  EXPECT_EQ(runBefore.C(), 0);

  for (const BorderImage& bottom : {BottomInUse(), MixedPicture(2)}) {
    const Listing listing = GenerateListing(MixedPicture(1), bottom, Options(TimingModel::Spectrum128K));
    // The wait runs from after the empty line that closes top row 23 to the first bottom row.
    const size_t row23 = LineOf(listing, Code("; Row 23"));
    const size_t waitStart =
        static_cast<size_t>(std::find(listing.begin() + static_cast<std::ptrdiff_t>(row23), listing.end(), "") -
                            listing.begin()) + 1;
    test::ListingRunner runner(listing, test::kSpectrumOutTime);
    const std::optional<long> nowTime = runner.Run(waitStart, LineOf(listing, Code("; Bottom Row 0")));
    ASSERT_TRUE(nowTime) << runner.Error();
    EXPECT_EQ(*nowTime, *beforeTime);
    EXPECT_EQ(runner.C(), 0xFE);
  }
}

TEST(ListingTimingTest, RunnerFollowsTheLoopsAsTheZ80Does) {
  // B counts in the first pass and 256 in each further pass: C passes in all.
  // $0203: 2 + 256 + 256 counts, of which the last of each pass falls through.
  const Listing loop = {Code("ld    bc,$0203"), "Loop:             djnz  Loop", Code("dec   c"),
                        Code("jr    nz,Loop"), Code("nop")};
  test::ListingRunner runner(loop, test::kSpectrumOutTime);
  const long expected = 10 + (1 * 13 + 8) + (255 * 13 + 8) * 2 + 4 * 3 + 12 * 2 + 7;
  EXPECT_EQ(runner.Run(0, 4), std::optional<long>(expected));
  EXPECT_EQ(runner.C(), 0);
  EXPECT_EQ(test::InstructionOf("WaitLoop1:        nop"), "nop");
  EXPECT_EQ(test::InstructionOf(Code("out   (c),a  ; HIDDEN - Background")), "out (c),a");
  EXPECT_EQ(test::StraightTime("ld a,(22528)", 12), std::optional<int>(13));
  EXPECT_EQ(test::StraightTime("out (c),l", 16), std::optional<int>(16));
  EXPECT_EQ(test::StraightTime("djnz Loop", 12), std::nullopt);
}

}  // namespace
}  // namespace qf
