// What a strip draws: the Spectrum display colours, the colour carried into
// spacers, cells past the visible units and values that draw nothing.

#include <gtest/gtest.h>

#include "StripRender.h"

namespace qf::gui {
namespace {

constexpr QRgb kBlack = 0xFF000000u, kBlue = 0xFF0000FFu, kRed = 0xFFFF0000u, kMagenta = 0xFFFF00FFu,
               kGreen = 0xFF00FF00u, kCyan = 0xFF00FFFFu, kYellow = 0xFFFFFF00u, kWhite = 0xFFFFFFFFu;

TEST(SpectrumColourToRGB, MapsTheEightColoursAndAnythingElseToBlack) {
  const struct {
    int colour;
    QRgb expected;
  } cases[] = {{0, kBlack},   {1, kBlue},   {2, kRed},     {3, kMagenta}, {4, kGreen}, {5, kCyan},
               {6, kYellow},  {7, kWhite},  {-1, kBlack},  {8, kBlack},   {255, kBlack}};
  for (const auto& c : cases) EXPECT_EQ(SpectrumColourToRGB(c.colour), c.expected) << "colour " << c.colour;
}

// The image pixel at the start of a unit of a row.
QRgb ImageAt(const QImage& image, int row, int unit) { return image.pixel(unit * 8, row); }

void FillRow(BorderImage& picture, int row, uint8_t value) {
  for (int column = 0; column < kColumns; ++column) picture.SetCell(column, row, value);
}

TEST(RenderStrip, ImageIsThreeHundredSixtyByTwentyFour) {
  const QImage image = RenderStrip(BorderImage{}, kDefaultPalette);
  EXPECT_EQ(image.size(), QSize(kStripImageWidth, kStripImageHeight));
}

TEST(RenderStrip, EachColourCellFillsThreeUnitsInItsSlotsColour) {
  BorderImage picture;
  for (int column = 0; column < 15; ++column) picture.SetCell(column, 4, static_cast<uint8_t>(column % 6));
  const QImage image = RenderStrip(picture, {7, 6, 5, 4, 3, 2});
  const QRgb expected[6] = {kWhite, kYellow, kCyan, kGreen, kMagenta, kRed};
  for (int column = 0; column < 15; ++column)
    for (int pixel = 0; pixel < 24; ++pixel)
      ASSERT_EQ(image.pixel(column * 24 + pixel, 4), expected[column % 6]) << "column " << column;
}

TEST(RenderStrip, SpacersBeforeEveryColourCellTakeTheBackgroundColour) {
  const struct {
    int background;
    QRgb expected;
  } cases[] = {{0, kBlack}, {7, kWhite}, {kNoColour, kBlack}};
  for (const auto& c : cases) {
    BorderImage picture;
    FillRow(picture, 0, SpacerCode);
    PaletteColours palette = kDefaultPalette;
    palette[0] = c.background;
    const QImage image = RenderStrip(picture, palette);
    for (int unit = 0; unit < 45; ++unit)
      ASSERT_EQ(ImageAt(image, 0, unit), c.expected) << "background " << c.background << " unit " << unit;
  }
}

TEST(RenderStrip, SpacerCarriesTheColourOfTheLastColourCellFromAnEarlierRow) {
  BorderImage picture;
  FillRow(picture, 0, 2);
  picture.SetCell(0, 1, SpacerCode);
  picture.SetCell(1, 1, SpacerCode);
  picture.SetCell(2, 1, 1);
  const QImage image = RenderStrip(picture, {7, 1, 2, 3, 4, 5});
  EXPECT_EQ(ImageAt(image, 1, 0), kRed);
  EXPECT_EQ(ImageAt(image, 1, 1), kRed);
  EXPECT_EQ(ImageAt(image, 1, 2), kBlue);
  // Within a row too: the spacer after the blue cell is blue.
  picture.SetCell(3, 1, SpacerCode);
  EXPECT_EQ(ImageAt(RenderStrip(picture, {7, 1, 2, 3, 4, 5}), 1, 5), kBlue);
}

TEST(RenderStrip, CellStartingAtUnitFortyFiveIsTakenThoughNotShown) {
  BorderImage picture;
  for (int column = 0; column < 15; ++column) picture.SetCell(column, 0, 1);
  picture.SetCell(15, 0, 3);  // starts at unit 45
  picture.SetCell(16, 0, 4);  // starts at unit 48: the row has ended
  picture.SetCell(0, 1, SpacerCode);
  const QImage image = RenderStrip(picture, kDefaultPalette);
  EXPECT_EQ(image.pixel(kStripImageWidth - 1, 0), kBlue);
  EXPECT_EQ(ImageAt(image, 1, 0), kMagenta);
}

TEST(RenderStrip, ForeignCellValuesDrawNothingAndTakeNoRoom) {
  BorderImage picture;
  picture.SetCell(0, 0, 1);
  picture.SetCell(1, 0, 9);
  picture.SetCell(2, 0, 2);
  FillRow(picture, 1, 77);
  picture.SetCell(0, 1, SpacerCode);
  const QImage image = RenderStrip(picture, {7, 1, 2, 3, 4, 5});
  EXPECT_EQ(ImageAt(image, 0, 2), kBlue);
  EXPECT_EQ(ImageAt(image, 0, 3), kRed);
  // Row 1: one spacer in the colour carried from row 0 (its last cell taken
  // is a white Background cell), then nothing is drawn; the uncovered rest
  // stays black.
  EXPECT_EQ(ImageAt(image, 1, 0), kWhite);
  for (int unit = 1; unit < 45; ++unit) ASSERT_EQ(ImageAt(image, 1, unit), kBlack) << "unit " << unit;
}

}  // namespace
}  // namespace qf::gui
