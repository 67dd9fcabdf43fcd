// Where in its row's block each cell's colour is written: a colour cell's
// "out" starts after the cells before it, a spacer writes nothing, and a
// row's block stops once its cells fill the time they have.

#include <gtest/gtest.h>

#include "Listing.h"
#include "WholeFrame.h"

namespace qf {
namespace {

// Row 4: Colour 2, a spacer, Background, two spacers, Colour 5.
BorderImage Fixture() {
  BorderImage picture;
  const uint8_t cells[] = {2, SpacerCode, 0, SpacerCode, SpacerCode, 5};
  for (int column = 0; column < 6; ++column) picture.SetCell(column, 4, cells[column]);
  return picture;
}

TEST(CellWriteOffsetTest, OffsetsFollowEachMachinesCellAndSpacerTimes) {
  // Spectrum rows: out (c),r takes 12 T, a spacer one nop of 4 T.
  // SAM rows: out (c),r takes 16 T plus two nops (24 T), a spacer two nops (8 T).
  const struct {
    TimingModel model;
    int column;
    std::optional<int> offset;
  } cases[] = {
      {TimingModel::Spectrum48K, 0, 0},   {TimingModel::Spectrum48K, 1, std::nullopt},
      {TimingModel::Spectrum48K, 2, 16},  {TimingModel::Spectrum48K, 5, 36},
      {TimingModel::Spectrum128K, 5, 36}, {TimingModel::Pentagon, 5, 36},
      {TimingModel::SamCoupe, 0, 0},      {TimingModel::SamCoupe, 2, 32},
      {TimingModel::SamCoupe, 5, 72},     {TimingModel::SamCoupe, 4, std::nullopt},
      // Column 6 onwards are Background cells of a clear row: 48K 36 + 12.
      {TimingModel::Spectrum48K, 6, 48},  {TimingModel::SamCoupe, 6, 96},
  };
  const BorderImage picture = Fixture();
  for (const auto& c : cases) {
    EXPECT_EQ(CellWriteOffset(picture, 4, c.column, c.model), c.offset)
        << "model " << static_cast<int>(c.model) << " column " << c.column;
  }
}

TEST(CellWriteOffsetTest, CellsPastTheEndOfTheRowAreNeverWritten) {
  const BorderImage clear;  // 48 Background cells
  // 48K: 192 T for the cells, 12 T each: columns 0 to 15.
  EXPECT_EQ(CellWriteOffset(clear, 0, 15, TimingModel::Spectrum48K), 180);
  EXPECT_EQ(CellWriteOffset(clear, 0, 16, TimingModel::Spectrum48K), std::nullopt);
  // SAM: 336 T for the cells, 24 T each: columns 0 to 13.
  EXPECT_EQ(CellWriteOffset(clear, 23, 13, TimingModel::SamCoupe), 312);
  EXPECT_EQ(CellWriteOffset(clear, 23, 14, TimingModel::SamCoupe), std::nullopt);
  for (const auto& [row, column] : {std::pair{-1, 0}, {24, 0}, {0, -1}, {0, 48}})
    EXPECT_EQ(CellWriteOffset(clear, row, column, TimingModel::Spectrum48K), std::nullopt);
}

// A whole frame's lines are rows like a strip's, to its last line.
TEST(CellWriteOffsetTest, EveryLineOfAWholeFrameIsLaidOutAsAStripsRow) {
  BorderImage whole(kFrameLines);
  const BorderImage strip = Fixture();
  for (int line : {4, 100, kFrameLines - 1}) {
    for (int column = 0; column < kColumns; ++column) whole.SetCell(column, line, strip.Cell(column, 4));
    for (int column : {0, 1, 5, 6, 15, 16})
      EXPECT_EQ(CellWriteOffset(whole, line, column, TimingModel::Spectrum48K),
                CellWriteOffset(strip, 4, column, TimingModel::Spectrum48K))
          << line << "," << column;
  }
  EXPECT_EQ(CellWriteOffset(whole, kFrameLines, 0, TimingModel::Spectrum48K), std::nullopt);
}

}  // namespace
}  // namespace qf
