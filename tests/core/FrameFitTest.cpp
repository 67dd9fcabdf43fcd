#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "FrameFit.h"
#include "Machines.h"

namespace qf {
namespace {

// A picture of the machine's visible frame in one machine colour.
RgbPicture Filled(TimingModel model, int colour) {
  const MachineDescription& machine = MachineFor(model);
  RgbPicture picture;
  picture.width = machine.frame.FrameWidth();
  picture.height = machine.frame.FrameHeight();
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, machine.border.colours[colour]);
  return picture;
}

void PaintLine(RgbPicture& picture, TimingModel model, int line, int from, int to, int colour) {
  for (int x = from; x < to; ++x) {
    picture.pixels[static_cast<size_t>(line) * picture.width + x] = MachineFor(model).border.colours[colour];
  }
}

int SlotOf(const PaletteColours& palette, int colour) {
  return static_cast<int>(std::find(palette.begin(), palette.end(), colour) - palette.begin());
}

// On the 48K a row's unit 0 is the picture's first column and a unit is 8 pixels.
TEST(FrameFitTest, ColoursChangeOnTheirUnitsWithSpacersWhereAnEdgeFallsBetweenCells) {
  const TimingModel model = TimingModel::Spectrum48K;
  RgbPicture picture = Filled(model, 0);
  PaintLine(picture, model, 10, 0, 4 * 8, 1);   // blue for 4 units
  PaintLine(picture, model, 10, 32, 9 * 8, 2);  // red for 5
  const FrameFit fit = FitFrame(picture, model);
  EXPECT_EQ(fit.differingPixels, 0);
  EXPECT_EQ(fit.frame.palette[0], 0);
  const BorderImage whole = fit.frame.Whole();
  const uint8_t blue = static_cast<uint8_t>(SlotOf(fit.frame.palette, 1));
  const uint8_t red = static_cast<uint8_t>(SlotOf(fit.frame.palette, 2));
  const uint8_t expected[] = {blue, SpacerCode, red, SpacerCode, SpacerCode, 0};
  for (int column = 0; column < 6; ++column) EXPECT_EQ(whole.Cell(column, 10), expected[column]) << column;
  for (int line = 0; line < kFrameLines; ++line) EXPECT_EQ(whole.IsRowEmpty(line), line != 10) << line;
}

// A stripe narrower than a colour cell cannot be drawn; the fit leaves the
// fewest pixels wrong and says how many.
TEST(FrameFitTest, WhatCannotBeDrawnIsCountedAsDiffering) {
  const TimingModel model = TimingModel::Spectrum48K;
  RgbPicture picture = Filled(model, 0);
  PaintLine(picture, model, 3, 0, 80, 1);
  PaintLine(picture, model, 3, 24, 32, 2);  // one unit of red inside blue
  const FrameFit fit = FitFrame(picture, model);
  EXPECT_EQ(fit.differingPixels, 8);
  EXPECT_EQ(fit.borderPixels, 352 * 288 - 256 * 192);
}

// Lines of eight colours, each colour on more lines than the one before: the
// six commonest stay, the commonest is Background, and the lines of the two
// rarest are wrong whatever they are drawn in.
TEST(FrameFitTest, MoreThanSixColoursKeepTheSixThatLeaveFewestPixelsWrong) {
  const TimingModel model = TimingModel::Spectrum48K;
  RgbPicture picture = Filled(model, 7);
  int line = 0;
  for (int colour = 0; colour < 7; ++colour) {
    for (int n = 0; n <= colour; ++n) PaintLine(picture, model, line++, 0, picture.width, colour);
  }
  const FrameFit fit = FitFrame(picture, model);
  EXPECT_EQ(fit.frame.palette[0], 7);
  PaletteColours kept = fit.frame.palette;
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (PaletteColours{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(fit.differingPixels, 3 * 352);
}

// On the SAM a row starts a unit into the picture and its 42 units end 40
// pixels before the right edge; both ends show Background, but for the two
// units a colour cell begun on the row's last unit runs on.
TEST(FrameFitTest, BackgroundIsTheColourWhereRowsHaveNothing) {
  const TimingModel model = TimingModel::SamCoupe;
  RgbPicture picture = Filled(model, 2);
  PaintLine(picture, model, 0, 0, picture.width, 1);
  const FrameFit fit = FitFrame(picture, model);
  EXPECT_EQ(fit.frame.palette[0], 2);
  EXPECT_EQ(fit.differingPixels, 8 + 40 - 16);
  const BorderImage whole = fit.frame.Whole();
  for (int line = 0; line < kFrameLines; ++line) EXPECT_EQ(whole.IsRowEmpty(line), line != 0) << line;
}

// Colours that are no machine's are drawn in the nearest one, and every pixel of them differs.
TEST(FrameFitTest, OtherColoursTakeTheNearestMachineColour) {
  RgbPicture picture = Filled(TimingModel::Spectrum48K, 0);
  std::fill(picture.pixels.begin(), picture.pixels.end(), 0x2010C0);
  const FrameFit fit = FitFrame(picture, TimingModel::Spectrum48K);
  EXPECT_EQ(fit.frame.palette[0], 1);
  EXPECT_EQ(fit.differingPixels, fit.borderPixels);
  EXPECT_TRUE(fit.frame.Whole().IsImageEmpty());
}

TEST(FrameFitTest, APictureOfAnotherSizeIsAFaultOfTheCaller) {
  RgbPicture picture = Filled(TimingModel::SamCoupe, 0);
  EXPECT_THROW(FitFrame(picture, TimingModel::Spectrum48K), std::invalid_argument);
}

TEST(RgbPictureTest, ScalingTakesThePixelUnderEachNewPixelsCentre) {
  const RgbPicture picture{3, 2, {1, 2, 3, 4, 5, 6}};
  const struct {
    int width, height;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {6, 4, {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}},
      {2, 1, {4, 6}},  // old columns (2x + 1) * 3 / 4 = 0 and 2, old row 1 * 2 / 2 = 1
      {1, 1, {5}},
      {0, 1, {}},
  };
  for (const auto& c : cases) {
    const RgbPicture scaled = ScaledPicture(picture, c.width, c.height);
    EXPECT_EQ(scaled.pixels, c.pixels) << c.width << " x " << c.height;
  }
  // A picture drawn at a whole-number scale comes back exactly.
  EXPECT_EQ(ScaledPicture(ScaledPicture(picture, 9, 6), 3, 2), picture);
}

}  // namespace
}  // namespace qf
