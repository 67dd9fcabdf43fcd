/*
 * Checks the editing of a picture whose cells differ in width: values 0 to 5 take three units, the
 * larger values tested take one. Edits name a row and a unit, and the unit is turned into a column
 * by adding up the widths of the cells before it, so the column an edit reaches depends on what
 * the row holds. Most tests fill a row with SetRow, apply one edit and compare what Row reads
 * back; cells never set are 0, Background. Inserting, removing and merging shift the rest of the
 * row, so its right-hand end is checked too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BorderImage.h"

namespace qf {
namespace {

constexpr uint8_t S = SpacerCode;

// Fills row `row` from column 0 with `cells`; the rest of the row keeps its value.
void SetRow(BorderImage& image, int row, const std::vector<uint8_t>& cells) {
  for (size_t column = 0; column < cells.size(); ++column) {
    image.SetCell(static_cast<int>(column), row, cells[column]);
  }
}

std::vector<uint8_t> Row(const BorderImage& image, int row) {
  std::vector<uint8_t> cells;
  for (int column = 0; column < kColumns; ++column) cells.push_back(image.Cell(column, row));
  return cells;
}

// A row whose columns hold 10, 11, 12, ... (distinct, one unit wide each).
std::vector<uint8_t> NumberedRow() {
  std::vector<uint8_t> cells;
  for (int column = 0; column < kColumns; ++column) cells.push_back(static_cast<uint8_t>(10 + column));
  return cells;
}

TEST(BorderImageTest, StorageIsColumnMajor) {
  BorderImage image;
  image.SetCell(2, 5, 4);
  // A column's 24 rows lie next to each other, so column 2, row 5 is byte 53.
  EXPECT_EQ(image.StorageOrder()[2 * 24 + 5], 4);
  EXPECT_EQ(image.Cell(2, 5), 4);
}

TEST(BorderImageTest, CellWidthByValue) {
  struct Case { uint8_t value; int width; };
  const Case cases[] = {{0, 3}, {1, 3}, {5, 3}, {6, 1}, {7, 1}, {253, 1}, {S, 1}, {255, 1}};
  // The cast prints the value as a number; a streamed uint8_t would appear as a character.
  for (const Case& c : cases) EXPECT_EQ(CellWidth(c.value), c.width) << int(c.value);
}

TEST(BorderImageTest, ClearingOnePictureLeavesTheOtherAlone) {
  BorderImage top, bottom;
  top.SetCell(0, 0, 3);
  top.SetCell(47, 23, S);
  bottom.SetCell(0, 0, 2);
  top.ClearImage();
  EXPECT_TRUE(top.IsImageEmpty());
  EXPECT_EQ(bottom.Cell(0, 0), 2);
}

TEST(BorderImageTest, AnyNonZeroCellMakesThePictureNonEmpty) {
  for (uint8_t value : {uint8_t{1}, S, uint8_t{9}}) {
    BorderImage image;
    EXPECT_TRUE(image.IsImageEmpty());
    // Column 47, row 23 is the last cell in storage, so the check for emptiness has to reach the
    // very end.
    image.SetCell(47, 23, value);
    EXPECT_FALSE(image.IsImageEmpty()) << int(value);
  }
}

TEST(BorderImageTest, FindCellAtWalksUnits) {
  BorderImage spacers, colours, mixed;
  SetRow(spacers, 0, std::vector<uint8_t>(kColumns, S));
  // mixed: colour, spacer, odd value 9, colour, ...
  SetRow(mixed, 0, {2, S, 9, 1});
  struct Case { const BorderImage* image; int unit; std::optional<int> column; };
  // In a clear row each cell covers three units, so unit 44 falls in column 14 (units 42 to 44).
  // In the mixed row column 0 covers units 0 to 2, columns 1 and 2 one unit each, and column 3
  // units 5 to 7. Forty-eight spacers end at unit 47, so unit 48 has no cell.
  const Case cases[] = {
      {&spacers, 44, 44}, {&spacers, 0, 0}, {&colours, 44, 14}, {&colours, 0, 0},
      {&colours, 2, 0},   {&colours, 3, 1}, {&mixed, 2, 0},     {&mixed, 3, 1},
      {&mixed, 4, 2},     {&mixed, 5, 3},   {&mixed, 7, 3},     {&mixed, 8, 4},
      {&colours, -1, std::nullopt}, {&spacers, 48, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.image->FindCellAt(0, c.unit), c.column) << c.unit;
}

TEST(BorderImageTest, PaintOverSpacerKeepsColumns) {
  BorderImage image;
  SetRow(image, 3, {S, S, 1});
  image.PaintCell(3, 1, 4);
  EXPECT_EQ(Row(image, 3)[0], S);
  EXPECT_EQ(Row(image, 3)[1], 4);
  EXPECT_EQ(Row(image, 3)[2], 1);
  // Column 2 now starts two units later: units 1-3 are column 1.
  EXPECT_EQ(image.FindCellAt(3, 3), 1);
  EXPECT_EQ(image.FindCellAt(3, 4), 2);
}

TEST(BorderImageTest, PaintOverOddValue) {
  BorderImage image;
  SetRow(image, 0, {9});
  image.PaintCell(0, 0, 5);
  EXPECT_EQ(image.Cell(0, 0), 5);
}

// A pointer left of the first unit edits nothing, whatever the row holds.
TEST(BorderImageTest, NegativeUnitChangesNothing) {
  struct Case {
    const char* edit;
    std::vector<uint8_t> row;
    int unit;
    void (*apply)(BorderImage&, int unit);
  };
  // Each row is chosen so that treating the negative unit as unit 0 would visibly change it.
  const Case cases[] = {
      {"paint", {5}, -1, [](BorderImage& image, int unit) { image.PaintCell(0, unit, 1); }},
      {"insert spacer", NumberedRow(), -3, [](BorderImage& image, int unit) { image.InsertSpacer(0, unit); }},
      {"remove spacer", {S, S, S}, -1, [](BorderImage& image, int unit) { image.RemoveSpacer(0, unit); }},
  };
  for (const Case& c : cases) {
    BorderImage image;
    SetRow(image, 0, c.row);
    const BorderImage before = image;
    c.apply(image, c.unit);
    EXPECT_EQ(image, before) << c.edit;
  }
}

TEST(BorderImageTest, InsertSpacerGoesAfterTheCellUnderThePointer) {
  // Colour 1 is three units wide, so all three units point at column 0 and the spacer lands in
  // column 1.
  for (int unit : {0, 1, 2}) {
    BorderImage image;
    SetRow(image, 0, {1, 2, 3});
    image.InsertSpacer(0, unit);
    const std::vector<uint8_t> row = Row(image, 0);
    EXPECT_EQ(row[0], 1) << unit;
    EXPECT_EQ(row[1], S) << unit;
    EXPECT_EQ(row[2], 2) << unit;
    EXPECT_EQ(row[3], 3) << unit;
    EXPECT_EQ(row[4], 0) << unit;
  }
}

TEST(BorderImageTest, InsertSpacerDiscardsColumn47) {
  BorderImage image;
  // Every cell here is one unit wide, which makes unit and column numbers equal.
  SetRow(image, 5, NumberedRow());
  image.InsertSpacer(5, 10);  // column 10
  std::vector<uint8_t> expected = NumberedRow();
  // The insertion makes 49 cells; dropping the last one, 57, brings the row back to 48.
  expected.insert(expected.begin() + 11, S);
  expected.pop_back();
  EXPECT_EQ(Row(image, 5), expected);
  EXPECT_EQ(Row(image, 4), std::vector<uint8_t>(kColumns, 0));
}

TEST(BorderImageTest, RemoveSpacerSearchesOnToColumnUnitPlusOne) {
  struct Case {
    const char* name;
    std::vector<uint8_t> start;
    int unit;
    std::vector<uint8_t> expectedStart;  // the first columns afterwards
  };
  // The search runs from the column after the pointed cell up to column unit + 1 and removes only
  // the first spacer it meets. In the first case unit 1 lies in column 0, so columns 1 and 2 are
  // searched and the spacer in column 2 goes. With {1, 2, 3, S} the same range ends one column
  // short of the spacer.
  const Case cases[] = {
      {"pointing at the first cell reaches column 2", {1, 2, S, 3}, 1, {1, 2, 3, 0}},
      {"spacer under the pointer stays", {S, 1, 2}, 0, {S, 1, 2}},
      // The colour cell ends exactly where the pointed spacer begins; the
      // search starts after the spacer, not after that cell.
      {"spacer under the pointer after a colour cell stays", {1, S, 2}, 3, {1, S, 2, 0}},
      {"spacer right after the pointed cell", {1, S, S, 2}, 0, {1, S, 2, 0}},
      {"search stops at column unit + 1", {1, 2, 3, S}, 1, {1, 2, 3, S}},
      {"spacer pointing removes the one after it", {S, S, 4}, 0, {S, 4, 0}},
      {"odd values are one unit wide", {9, 9, S, 4}, 1, {9, 9, 4, 0}},
  };
  for (const Case& c : cases) {
    BorderImage image;
    SetRow(image, 7, c.start);
    image.RemoveSpacer(7, c.unit);
    const std::vector<uint8_t> row = Row(image, 7);
    EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.begin() + c.expectedStart.size()), c.expectedStart)
        << c.name;
  }
}

TEST(BorderImageTest, RemoveSpacerLeavesColumns46And47Equal) {
  BorderImage image;
  std::vector<uint8_t> cells = NumberedRow();
  cells[1] = S;
  SetRow(image, 2, cells);
  image.RemoveSpacer(2, 0);
  std::vector<uint8_t> expected = cells;
  expected.erase(expected.begin() + 1);
  // The cells shift left by one but nothing new enters at column 47, which keeps its old value,
  // 57.
  expected.push_back(cells[47]);
  EXPECT_EQ(Row(image, 2), expected);
  EXPECT_EQ(image.Cell(46, 2), image.Cell(47, 2));
}

TEST(BorderImageTest, RemoveSpacerInRowOfSpacersAtTheLastReachableColumn) {
  BorderImage image;
  SetRow(image, 0, std::vector<uint8_t>(kColumns, S));
  image.SetCell(47, 0, 3);
  image.RemoveSpacer(0, 44);  // column 44; removes column 45
  EXPECT_EQ(image.Cell(44, 0), S);
  EXPECT_EQ(image.Cell(45, 0), S);
  EXPECT_EQ(image.Cell(46, 0), 3);
  EXPECT_EQ(image.Cell(47, 0), 3);
}

TEST(BorderImageTest, MergeSpacerRunsCases) {
  struct Case {
    const char* name;
    std::vector<uint8_t> start;
    std::vector<uint8_t> expected;  // whole row (padded with the start's zeros)
  };
  auto full = [](std::vector<uint8_t> cells) {
    cells.resize(kColumns, 0);
    return cells;
  };
  std::vector<uint8_t> tail46 = full({});
  tail46[46] = S;
  tail46[47] = S;
  std::vector<uint8_t> tail45 = full({});
  tail45[45] = S;
  tail45[46] = S;
  tail45[47] = S;
  std::vector<uint8_t> merged45 = full({});  // run at 45 becomes Background
  // Three spacers are as wide as one colour cell, so each group of three becomes one cell of the
  // last colour before it, or Background if there is none. Four spacers after Colour 2 thus give
  // one more 2 and a leftover spacer. The 9 is not a colour, so the run behind it takes the 3.
  const Case cases[] = {
      {"three spacers at the start become Background", full({S, S, S, 1}), full({0, 1})},
      {"slot 2 then four spacers", full({2, S, S, S, S, 4}), full({2, 2, S, 4})},
      {"odd value breaks the run and does not change last", full({3, S, 9, S, S, S, 1}),
       full({3, S, 9, 3, 1})},
      {"two spacers are left alone", full({1, S, S, 2}), full({1, S, S, 2})},
      {"six spacers become two cells", full({4, S, S, S, S, S, S, 1}), full({4, 4, 4, 1})},
      {"spacers at 46 and 47 stay", tail46, tail46},
      {"a run at 45 to 47 merges", tail45, merged45},
  };
  for (const Case& c : cases) {
    BorderImage image;
    SetRow(image, 9, c.start);
    image.MergeSpacerRuns();
    EXPECT_EQ(Row(image, 9), c.expected) << c.name;
  }
}

TEST(BorderImageTest, MergeFillsTheEndWithBackgroundAndKeepsOtherRows) {
  BorderImage image;
  std::vector<uint8_t> cells = NumberedRow();
  cells[0] = 5;
  cells[1] = cells[2] = cells[3] = S;
  SetRow(image, 0, cells);
  SetRow(image, 1, {1, S, S});
  image.MergeSpacerRuns();
  std::vector<uint8_t> expected = cells;
  // Three spacers become one cell of Colour 5, which shortens the row by two; two Background cells
  // make up the 48.
  expected.erase(expected.begin() + 1, expected.begin() + 4);
  expected.insert(expected.begin() + 1, 5);
  expected.push_back(0);
  expected.push_back(0);
  EXPECT_EQ(Row(image, 0), expected);
  // Row 1 has only two spacers, so it must stay as it was although row 0 merged in the same call.
  EXPECT_EQ(Row(image, 1)[1], S);
  EXPECT_EQ(Row(image, 1)[2], S);
}

}  // namespace
}  // namespace qf
