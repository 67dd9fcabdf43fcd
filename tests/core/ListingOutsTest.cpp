// Reading a generated listing back: each out line's strip row and its time
// in the row's block, and the cell a time in a block belongs to.

#include <gtest/gtest.h>

#include "ListingOuts.h"
#include "Machines.h"

namespace qf {
namespace {

// Every row a different mix of colour cells and runs of one or two spacers.
BorderImage Busy(int seed) {
  BorderImage picture;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool spacer = (column * 5 + row + seed) % 7 < 2;
      picture.SetCell(column, row, spacer ? SpacerCode : static_cast<uint8_t>((column + row * 3 + seed) % 6));
    }
  }
  return picture;
}

const TimingModel kModels[] = {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon,
                               TimingModel::SamCoupe, TimingModel::Spectrum2A};

TEST(ListingOutsTest, EachRowsCellOutsSitAtTheirCellWriteOffsetsThenTheFill) {
  const BorderImage top = Busy(1), bottom = Busy(4);
  for (TimingModel model : kModels) {
    ListingOptions options;
    options.Timing = model;
    const std::vector<ListingOut> outs = ListingOuts(GenerateListingRecords(top, bottom, options));
    // The frame start's write comes before the rows.
    ASSERT_FALSE(outs.empty());
    EXPECT_FALSE(outs.front().strip);
    for (Strip strip : {Strip::Top, Strip::Bottom}) {
      const BorderImage& picture = strip == Strip::Top ? top : bottom;
      for (int row = 0; row < kRows; ++row) {
        std::vector<int> expected;
        for (int column = 0; column < kColumns; ++column) {
          if (picture.Cell(column, row) == SpacerCode) continue;
          if (auto offset = CellWriteOffset(picture, row, column, model)) expected.push_back(*offset);
        }
        std::vector<int> cells;
        int fills = 0;
        for (const ListingOut& out : outs) {
          if (out.strip != strip || out.row != row) continue;
          if (out.fill) {
            ++fills;
            EXPECT_GT(out.blockOffset, expected.empty() ? -1 : expected.back());
          } else {
            EXPECT_EQ(fills, 0) << "a cell after the fill";
            cells.push_back(out.blockOffset);
          }
        }
        EXPECT_EQ(cells, expected) << "model " << static_cast<int>(model) << " row " << row;
        EXPECT_GE(fills, 1) << "every block ends in a written fill";
      }
    }
  }
}

TEST(ListingOutsTest, AnEmptyBottomPictureHasNoRowsAndTheWritesOutsideRowsAreCounted) {
  ListingOptions options;
  const ListingRecords records = GenerateListingRecords(Busy(2), BorderImage(), options);
  size_t outLines = 0;
  for (const std::string& line : ListingText(records)) outLines += line.find("out   (c)") != std::string::npos;
  const std::vector<ListingOut> outs = ListingOuts(records);
  EXPECT_EQ(outs.size(), outLines);
  for (const ListingOut& out : outs) EXPECT_NE(out.strip, Strip::Bottom);
}

// The preview matches the frame's writes to these records one for one, so
// every "out" of the text, in the waits too, must be marked as a write.
TEST(ListingOutsTest, EveryOutLineOfEveryMachineIsMarkedAsABorderWrite) {
  for (const MachineDescription& machine : Machines()) {
    ListingOptions options;
    options.Timing = machine.model;
    for (const ListingLine& line : GenerateListingRecords(Busy(3), Busy(5), options)) {
      EXPECT_EQ(line.writesBorder, line.text.find("out   (") != std::string::npos)
          << machine.names.commandLine << ": " << line.text;
    }
  }
}

TEST(CellAtBlockOffsetTest, EachTimeOfTheBlockNamesTheCellThatCoversIt) {
  // Row 4: Colour 2, a spacer, Background, two spacers, Colour 5, then clear cells.
  BorderImage picture;
  const uint8_t cells[] = {2, SpacerCode, 0, SpacerCode, SpacerCode, 5};
  for (int column = 0; column < 6; ++column) picture.SetCell(column, 4, cells[column]);
  const struct {
    TimingModel model;
    int offset;
    std::optional<int> column;
  } cases[] = {
      // Spectrum: a colour cell 12 T, a spacer 4 T; the cells end at 192.
      {TimingModel::Spectrum48K, -1, std::nullopt}, {TimingModel::Spectrum48K, 0, 0},
      {TimingModel::Spectrum48K, 11, 0},            {TimingModel::Spectrum48K, 12, 1},
      {TimingModel::Spectrum48K, 16, 2},            {TimingModel::Spectrum48K, 31, 3},
      {TimingModel::Spectrum48K, 32, 4},            {TimingModel::Spectrum48K, 36, 5},
      {TimingModel::Spectrum48K, 48, 6},            {TimingModel::Pentagon, 191, 17},
      {TimingModel::Spectrum128K, 192, std::nullopt},
      // SAM: a colour cell 24 T, a spacer 8 T; the cells end at 336.
      {TimingModel::SamCoupe, 23, 0},               {TimingModel::SamCoupe, 24, 1},
      {TimingModel::SamCoupe, 71, 4},               {TimingModel::SamCoupe, 72, 5},
      {TimingModel::SamCoupe, 335, 15},             {TimingModel::SamCoupe, 336, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellAtBlockOffset(picture, 4, c.offset, c.model), c.column)
        << "model " << static_cast<int>(c.model) << " offset " << c.offset;
  }
  EXPECT_EQ(CellAtBlockOffset(picture, 24, 0, TimingModel::Spectrum48K), std::nullopt);
}

}  // namespace
}  // namespace qf
