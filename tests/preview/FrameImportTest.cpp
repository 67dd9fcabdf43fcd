// A frame picture as the TV Preview writes it imports back to a design that
// previews as the same picture, pixel for pixel, on every model: the fit
// finds the rows where the routine puts them.

#include <gtest/gtest.h>

#include <random>

#include "DesignExports.h"
#include "DocumentPreview.h"
#include "FrameImport.h"
#include "Machines.h"
#include "PngReader.h"
#include "PngWriter.h"
#include "support/TestFiles.h"

namespace qf {
namespace {

using testsupport::ScratchFolder;

preview::Frame PreviewOf(const Design& design) {
  const preview::DocumentFrame shown = preview::PreviewDesign(design, AssembleDesign(design));
  EXPECT_TRUE(shown.outcome.ok()) << shown.outcome.error;
  return shown.run.frame;
}

RgbPicture PictureOf(const preview::Frame& frame) { return RgbPicture{frame.width, frame.height, frame.pixels}; }

// Rows of every kind: random colour cells and spacers, so colours change on
// every unit and edges fall between cells; runs of one colour; empty rows.
void PaintRandomRows(BorderImage& picture, std::mt19937& random) {
  for (int row = 0; row < picture.Rows(); ++row) {
    const unsigned kind = random() % 4;
    if (kind == 0) continue;
    for (int column = 0; column < kColumns; ++column) {
      const unsigned pick = random() % 8;
      const uint8_t cell = pick >= 6 ? SpacerCode : static_cast<uint8_t>(kind == 1 ? row % kSlotCount : pick);
      picture.SetCell(column, row, cell);
    }
  }
}

Design RandomDesign(TimingModel model, bool wholeFrame, unsigned seed) {
  std::mt19937 random(seed);
  Design design;
  design.timing = model;
  DesignFrame& frame = design.frames[0];
  frame.palette = {1, 6, 2, 7, 0, 4};  // Background is not black, nor slot n colour n
  PaintRandomRows(frame.top, random);
  PaintRandomRows(frame.bottom, random);
  if (wholeFrame) {
    PaintRandomRows(frame.above, random);
    PaintRandomRows(frame.beside, random);
    PaintRandomRows(frame.below, random);
    // The Pentagon shows its last lines right up to its frame interrupt,
    // and its routine must end the frame before them.
    for (int row = kRows - 4; row < kRows && model == TimingModel::Pentagon; ++row) {
      for (int column = 0; column < kColumns; ++column) frame.below.SetCell(column, row, 0);
    }
  }
  return design;
}

// The design the picture imports to: its options, the fitted frame.
Design Imported(const Design& original, const FrameFit& fit) {
  Design design = original;
  design.frames = {fit.frame};
  return design;
}

// The +2A/+3 too: each machine's entry says where its rows show.
const TimingModel kModels[] = {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon,
                               TimingModel::SamCoupe, TimingModel::Spectrum2A};

class FrameImportTest : public ::testing::TestWithParam<TimingModel> {};

TEST_P(FrameImportTest, AStripFramePreviewImportsBackToTheSamePreview) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const Design design = RandomDesign(GetParam(), false, seed);
    const preview::Frame frame = PreviewOf(design);
    RgbPicture picture;
    ASSERT_TRUE(preview::DecodePng(preview::EncodePng(frame, 1), picture).ok());
    const FrameFit fit = FitFrame(picture, GetParam());
    EXPECT_EQ(fit.differingPixels, 0) << seed;
    EXPECT_EQ(fit.borderPixels, int64_t{frame.width} * frame.height - int64_t{frame.paperWidth} * frame.paperHeight);
    EXPECT_EQ(fit.frame.palette[0], design.frames[0].palette[0]) << "the colour of the unpainted lines";
    EXPECT_TRUE(PreviewOf(Imported(design, fit)).pixels == frame.pixels) << seed;
  }
}

// A larger picture, as `preview --scale 3` writes it, comes back to the frame size exactly.
TEST_P(FrameImportTest, AScaledPreviewImportsFromItsFileAndSaysItWasScaled) {
  ScratchFolder folder;
  const Design design = RandomDesign(GetParam(), false, 7);
  const preview::Frame frame = PreviewOf(design);
  const std::string path = folder.File("frame.png");
  ASSERT_TRUE(preview::WritePng(path, frame, 3).ok());
  preview::ImportedFrame imported;
  ASSERT_TRUE(preview::ImportFramePng(path, GetParam(), imported).ok());
  EXPECT_TRUE(imported.scaled);
  EXPECT_EQ(imported.fit.differingPixels, 0);
  EXPECT_TRUE(PreviewOf(Imported(design, imported.fit)).pixels == frame.pixels);
  const std::string summary = preview::ImportSummary(imported, GetParam());
  EXPECT_NE(summary.find("0 of " + std::to_string(imported.fit.borderPixels) + " border pixels differ"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find(std::to_string(frame.width * 3) + " x " + std::to_string(frame.height * 3) +
                         ", was scaled to the " + std::string(MachineFor(GetParam()).names.message) +
                         "'s frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                         " (nearest neighbour)"),
            std::string::npos)
      << summary;
}

// The fit places rows where the strip routine draws the strips; the routine
// of a whole frame draws its lines, the strips' bands among them, there too.
TEST_P(FrameImportTest, AWholeFramePreviewImportsBackToTheSamePreview) {
  const Design design = RandomDesign(GetParam(), true, 11);
  const preview::DocumentFrame shown = preview::PreviewDesign(design, AssembleDesign(design));
  ASSERT_TRUE(shown.outcome.ok()) << shown.outcome.error;
  const preview::Frame& frame = shown.run.frame;
  Design strips = design;
  const DesignFrame& painted = design.frames[0];
  strips.frames = {DesignFrame(painted.top, painted.bottom, painted.palette)};
  const preview::Frame stripFrame = PreviewOf(strips);
  ASSERT_FALSE(stripFrame.pixels == frame.pixels) << "the lines around the strips show";
  for (const Strip strip : {Strip::Top, Strip::Bottom}) {
    const auto band = [&strip](const preview::Frame& picture) {
      const auto first = picture.pixels.begin() + StripFirstLine(strip) * picture.width;
      return std::vector<uint32_t>(first, first + kRows * picture.width);
    };
    EXPECT_TRUE(band(frame) == band(stripFrame)) << "the strips' bands where the strip routine draws them";
  }
  const FrameFit fit = FitFrame(PictureOf(frame), GetParam());
  EXPECT_EQ(fit.differingPixels, 0);
  EXPECT_FALSE(fit.frame.PaintsOnlyStrips());
  EXPECT_TRUE(PreviewOf(Imported(design, fit)).pixels == frame.pixels);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, FrameImportTest, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<TimingModel>& info) {
                           return std::string(MachineFor(info.param).names.commandLine);
                         });

}  // namespace
}  // namespace qf
