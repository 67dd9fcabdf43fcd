/*
 * Pins the exact instructions generated for a picture row, line by line. A table of cases is
 * painted into both pictures, and the blocks found in the listing are compared with expectations
 * written in the short notation of ExpandRow. Many cases vary the time at which the cells end,
 * because that decides how many fill writes and nops follow. A second test gives neighbouring rows
 * different first colours to tie each block to its own picture and row.
 */
#include <gtest/gtest.h>

#include "Listing.h"
#include "ListingTestSupport.h"

namespace qf {
namespace {

using test::ExpandRow;

constexpr uint8_t S = SpacerCode;

struct RowCase {
  // Becomes part of the GoogleTest name, so it must be unique and hold nothing but letters, digits
  // and underscores.
  const char* name;
  TimingModel timing;
  std::vector<uint8_t> cells;  // from column 0; the rest is `rest`
  uint8_t rest;
  std::string expected;  // in the notation of ExpandRow
};

std::vector<uint8_t> Repeat(uint8_t value, int count) { return std::vector<uint8_t>(count, value); }

// Takes a by value, so it can be extended and returned without touching the caller's vector.
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void FillRow(BorderImage& image, int row, const RowCase& c) {
  for (int column = 0; column < kColumns; ++column) {
    const size_t index = static_cast<size_t>(column);
    image.SetCell(column, row, index < c.cells.size() ? c.cells[index] : c.rest);
  }
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase;
// without it a failure would print the raw bytes of the case.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowEmissionTest : public ::testing::TestWithParam<RowCase> {};

// Each case is painted into row 5 of both pictures; the top and the bottom
// block must both give the expected lines.
TEST_P(RowEmissionTest, EmitsCellsAndFill) {
  const RowCase& c = GetParam();
  BorderImage top, bottom;
  FillRow(top, 5, c);
  FillRow(bottom, 5, c);
  bottom.SetCell(0, 0, 1);  // keep the bottom part even when the case row is all Background
  ListingOptions options;
  options.Timing = c.timing;
  const Listing listing = GenerateListing(top, bottom, options);
  const std::vector<std::string> expected = ExpandRow(c.expected);
  EXPECT_EQ(test::RowBlock(listing, "; Row ", 5), expected);
  EXPECT_EQ(test::RowBlock(listing, "; Bottom Row ", 5), expected);
}

// 15 colours and a spacer take 15 * 12 + 4 = 184 T-states, so one more colour still starts before
// 192 and ends at 196. These vectors must stay above kRowCases, which copies them: globals of one
// file are initialized in order of definition.
const std::vector<uint8_t> kColours15SpacerColour = Join(Repeat(2, 15), {S, 1});
// On the SAM this is 13 * 24 + 8 = 320, so the last colour starts before 336 and ends at 344.
const std::vector<uint8_t> kColours13SpacerColour = Join(Repeat(3, 13), {S, 4});
// Takes 76 T-states; ten Background cells from `rest` then run to 196.
const std::vector<uint8_t> kExampleRow = {1, 2, 3, 4, 5, S, 1};

// A row's lines add up to one fixed time per machine, which is a quick check for a new case. With
// 12 T-states for an out and 4 for a nop, 48K rows give 192 + 24 + 8, 196 + 24 + 4 or 200 + 24,
// all 224; 128K rows give 228. With 16 for an out, SAM rows give 384.
const RowCase kRowCases[] = {
    // Spectrum-type rows: cells end at 192 T-states.
    {"48K_Background", TimingModel::Spectrum48K, {}, 0, "a*16 H H n n"},
    {"128K_Background", TimingModel::Spectrum128K, {}, 0, "a*16 H H H"},
    {"Pentagon_Background", TimingModel::Pentagon, {}, 0, "a*16 H H n n"},
    {"48K_Spacers", TimingModel::Spectrum48K, {}, S, "n*48 H H n n"},
    {"128K_Spacers", TimingModel::Spectrum128K, {}, S, "n*48 H H H"},
    {"Pentagon_Spacers", TimingModel::Pentagon, {}, S, "n*48 H H n n"},
    {"48K_SixteenColoursThenUnread", TimingModel::Spectrum48K, Repeat(4, 16), 5, "h*16 H H n n"},
    {"48K_Ends196", TimingModel::Spectrum48K, kColours15SpacerColour, 5, "d*15 n b H H n"},
    {"128K_Ends196", TimingModel::Spectrum128K, kColours15SpacerColour, 5, "d*15 n b H H n n"},
    {"Pentagon_Ends196", TimingModel::Pentagon, kColours15SpacerColour, 5, "d*15 n b H H n"},
    {"48K_Ends200", TimingModel::Spectrum48K, Join(Repeat(1, 15), {S, S, 3}), 5, "b*15 n n e H H"},
    {"128K_Ends200", TimingModel::Spectrum128K, Join(Repeat(1, 15), {S, S, 3}), 5, "b*15 n n e H H n"},
    {"48K_Example", TimingModel::Spectrum48K, kExampleRow, 0, "b d e h l n b a*10 H H n"},
    {"128K_Example", TimingModel::Spectrum128K, kExampleRow, 0, "b d e h l n b a*10 H H n n"},
    {"48K_UnknownValuesEmitNothing", TimingModel::Spectrum48K, {9, 6, 1, 200}, 0, "b a*15 H H n n"},
    {"48K_UnknownValuesToTheEnd", TimingModel::Spectrum48K, Repeat(3, 10), 7, "e*10 H*8 n n"},
    // SAM rows: a colour cell is an out and two nops, a spacer two nops; cells end at 336.
    {"SAM_Background", TimingModel::SamCoupe, {}, 0, "a n n a n n a n n a n n a n n a n n a n n a n n a n n a n n "
                                                     "a n n a n n a n n a n n H H H"},
    {"SAM_Spacers", TimingModel::SamCoupe, {}, S, "n*84 H H H"},
    {"SAM_FourteenColoursThenUnread", TimingModel::SamCoupe, Repeat(5, 14), 1,
     "l n n l n n l n n l n n l n n l n n l n n l n n l n n l n n l n n l n n l n n l n n H H H"},
    {"SAM_Ends344", TimingModel::SamCoupe, kColours13SpacerColour, 1,
     "e n n e n n e n n e n n e n n e n n e n n e n n e n n e n n e n n e n n e n n n n h n n H H n n"},
    {"SAM_Ends352", TimingModel::SamCoupe, Join(Repeat(0, 13), {S, S, 2}), 1,
     "a n n a n n a n n a n n a n n a n n a n n a n n a n n a n n a n n a n n a n n n*4 d n n H H"},
    {"SAM_UnknownValuesEmitNothing", TimingModel::SamCoupe, Join({8, 255}, Repeat(S, 46)), 0, "n*84 H H H"},
};

INSTANTIATE_TEST_SUITE_P(Rows, RowEmissionTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Every row of both pictures starts with a different colour, so a block built
// from the wrong picture or the wrong row shows in its first line.
TEST(RowSourceTest, EachBlockComesFromItsOwnPictureAndRow) {
  // Indexed by palette slot, from 0 for a to 5 for l.
  constexpr char kRegisters[] = "abdehl";
  // Slot 0 is left out because an untouched cell gives it too. Row 0 starts with slot 1 (b) at the
  // top and slot 3 (e) at the bottom; the shift of two keeps the pictures different in every row.
  auto topSlot = [](int row) { return static_cast<uint8_t>(1 + row % 5); };
  auto bottomSlot = [](int row) { return static_cast<uint8_t>(1 + (row + 2) % 5); };
  BorderImage top, bottom;
  for (int row = 0; row < kRows; ++row) {
    top.SetCell(0, row, topSlot(row));
    bottom.SetCell(0, row, bottomSlot(row));
  }
  for (TimingModel timing :
       {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon, TimingModel::SamCoupe,
        TimingModel::Spectrum2A}) {
    ListingOptions options;
    options.Timing = timing;
    const Listing listing = GenerateListing(top, bottom, options);
    for (int row = 0; row < kRows; ++row) {
      const std::vector<std::string> topBlock = test::RowBlock(listing, "; Row ", row);
      const std::vector<std::string> bottomBlock = test::RowBlock(listing, "; Bottom Row ", row);
      // These stop the test before front() is called on an empty block, which would be undefined.
      ASSERT_FALSE(topBlock.empty()) << "row " << row;
      ASSERT_FALSE(bottomBlock.empty()) << "bottom row " << row;
      EXPECT_EQ(topBlock.front(), test::Code(std::string("out   (c),") + kRegisters[topSlot(row)])) << "row " << row;
      EXPECT_EQ(bottomBlock.front(), test::Code(std::string("out   (c),") + kRegisters[bottomSlot(row)]))
          << "bottom row " << row;
    }
  }
}

}  // namespace
}  // namespace qf
