// The preview of a document: the frame of its routine with each strip row
// found in it, a pixel named by the cell whose colour it shows, and the
// reason in words where the routine cannot be previewed.

#include <gtest/gtest.h>

#include <algorithm>

#include "DocumentPreview.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "PreviewFixture.h"

namespace qf {
namespace {

using preview::DocumentFrame;

// The document previewed as both front ends do: assembled by the export rules, then run.
DocumentFrame PreviewDocument(const BorderDocument& document, int frame = preview::kDefaultPreviewFrame) {
  const Design design = document.CurrentDesign();
  return preview::PreviewDesign(design, AssembleDesign(design), frame);
}

// Where each model's rows start: the scan line of row 0 and the frame
// T-state, from the start of that line, at which the video chip takes the
// row's first colour, as the emulation of the exported routines finds them
// (docs/PREVIEW.md; on the SAM the T-state SimCoupe logs for it); the
// HALT's wake-up may add 0 to 3 T where the routine does not realign on
// contended reads: the top strip of the 48K and 128K, both on the Pentagon.
struct Placement {
  TimingModel model;
  int topLine, topFirst, topJitter;
  int bottomLine, bottomFirst, bottomJitter;
  int unitT;  // a spacer's time; a colour cell takes three
};

const Placement kPlacements[] = {
    {TimingModel::Spectrum48K, 40, -23, 3, 256, -24, 0, 4},
    {TimingModel::Spectrum128K, 39, -29, 3, 255, -28, 0, 4},
    {TimingModel::Pentagon, 56, 45, 3, 272, 45, 3, 4},
    {TimingModel::SamCoupe, 44, 78, 0, 260, 78, 0, 8},
};

// Top row 5 and bottom row 2: Colour 2, a spacer, Colour 3, two spacers,
// Colour 5, Colour 1, then the clear row's Background.
void PaintFixture(BorderDocument& document) {
  const uint8_t cells[] = {2, SpacerCode, 3, SpacerCode, SpacerCode, 5, 1};
  BorderImage top, bottom;
  for (int column = 0; column < 7; ++column) {
    top.SetCell(column, 5, cells[column]);
    bottom.SetCell(column, 2, cells[column]);
  }
  document.ReplacePicture(Strip::Top, top);
  document.ReplacePicture(Strip::Bottom, bottom);
}

TEST(DocumentPreviewTest, EveryRowOfBothStripsIsFoundWhereTheModelPutsIt) {
  for (const Placement& place : kPlacements) {
    SCOPED_TRACE(static_cast<int>(place.model));
    BorderDocument document;
    PaintFixture(document);
    document.SetTiming(place.model);
    const DocumentFrame shown = PreviewDocument(document);
    ASSERT_TRUE(shown.outcome.ok()) << shown.outcome.error;
    EXPECT_EQ(shown.run.frameNumber, preview::kDefaultPreviewFrame);
    const int line = shown.run.timing.tStatesPerLine;
    const struct {
      Strip strip;
      int firstLine, first, jitter;
    } strips[] = {{Strip::Top, place.topLine, place.topFirst, place.topJitter},
                  {Strip::Bottom, place.bottomLine, place.bottomFirst, place.bottomJitter}};
    for (const auto& s : strips) {
      const auto& starts = shown.rowStart[s.strip == Strip::Top ? 0 : 1];
      ASSERT_TRUE(starts[0].has_value());
      const int64_t nominal = static_cast<int64_t>(s.firstLine) * line + s.first;
      EXPECT_GE(*starts[0], nominal);
      EXPECT_LE(*starts[0], nominal + s.jitter);
      for (int row = 1; row < kRows; ++row) {
        ASSERT_TRUE(starts[static_cast<size_t>(row)].has_value()) << row;
        EXPECT_EQ(*starts[static_cast<size_t>(row)], *starts[0] + static_cast<int64_t>(row) * line) << row;
      }
    }
  }
}

TEST(DocumentPreviewTest, APixelNamesTheCellWhoseColourItShows) {
  for (const Placement& place : kPlacements) {
    BorderDocument document;
    PaintFixture(document);
    document.SetTiming(place.model);
    const DocumentFrame shown = PreviewDocument(document);
    ASSERT_TRUE(shown.outcome.ok()) << shown.outcome.error;
    const preview::MachineTiming& timing = shown.run.timing;
    const struct {
      Strip strip;
      int row;
      int64_t rowStart;
    } rows[] = {{Strip::Top, 5, *shown.rowStart[0][5]}, {Strip::Bottom, 2, *shown.rowStart[1][2]}};
    for (const auto& r : rows) {
      const BorderImage& picture = document.Picture(r.strip);
      int offset = 0;
      int colour = 0;
      // The first nine cells: every kind of cell, all of them in the visible border.
      for (int column = 0; column < 9; ++column) {
        const uint8_t cell = picture.Cell(column, r.row);
        const int width = cell == SpacerCode ? place.unitT : 3 * place.unitT;
        if (cell != SpacerCode) colour = document.Palette()[cell];
        // The last T-state of the last border cell that ends inside the
        // painted cell: the video chip draws that whole border cell with the
        // painted cell's colour. Not the first: the 128K shows the first
        // T-states of a row in the line blanking, before the visible left
        // border.
        int64_t t = r.rowStart + offset + width - 1;
        while (timing.BorderCellEnd(t) != t) --t;
        ASSERT_GE(t, r.rowStart + offset) << "a painted cell is never narrower than a border cell";
        // The scan line whose visible part holds t: a 48K or 128K line's left
        // border is drawn in the last T-states of the line before.
        const int scanLine = static_cast<int>((t - timing.visibleLeftT) / timing.tStatesPerLine);
        const int y = scanLine - timing.visibleTopLine;
        const int x = static_cast<int>((t - static_cast<int64_t>(scanLine) * timing.tStatesPerLine -
                                        timing.visibleLeftT) * timing.pixelsPerT);
        SCOPED_TRACE(testing::Message() << "model " << static_cast<int>(place.model) << " column " << column << " at "
                                        << x << "," << y);
        ASSERT_TRUE(x >= 0 && x < shown.run.frame.width) << "the fixture's cells lie in the visible border";
        const std::optional<preview::FramePoint> point = preview::PointAt(shown, x, y);
        ASSERT_TRUE(point.has_value());
        EXPECT_EQ(point->tState, t);
        EXPECT_EQ(point->line, scanLine);
        EXPECT_FALSE(point->paper);
        EXPECT_EQ(point->strip, r.strip);
        EXPECT_EQ(point->row, r.row);
        EXPECT_EQ(point->column, column);
        EXPECT_EQ(shown.run.frame.At(x, y), preview::MachineColour(place.model, colour));
        offset += width;
      }
    }
  }
}

// The same picture in both strips is drawn the same: each top row's scan
// line, pixel for pixel, equals the bottom row's. The top rows' writes fall
// 1 or 2 T later into a 4 T cell than the bottom rows' on the ULA machines,
// which the video chip's cells hide.
TEST(DocumentPreviewTest, TheSamePictureInBothStripsDrawsTheSameRows) {
  for (const Placement& place : kPlacements) {
    SCOPED_TRACE(static_cast<int>(place.model));
    BorderDocument document;
    BorderImage picture;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        picture.SetCell(column, row, column % 4 == 3 ? SpacerCode : static_cast<uint8_t>((row + column) % 6));
      }
    }
    document.ReplacePicture(Strip::Top, picture);
    document.ReplacePicture(Strip::Bottom, picture);
    document.SetTiming(place.model);
    const DocumentFrame shown = PreviewDocument(document);
    ASSERT_TRUE(shown.outcome.ok()) << shown.outcome.error;
    const preview::Frame& frame = shown.run.frame;
    const int top = place.topLine - shown.run.timing.visibleTopLine;
    const int bottom = place.bottomLine - shown.run.timing.visibleTopLine;
    for (int row = 0; row < kRows; ++row) {
      int differing = 0;
      for (int x = 0; x < frame.width; ++x) differing += frame.At(x, top + row) != frame.At(x, bottom + row);
      EXPECT_EQ(differing, 0) << "row " << row;
    }
  }
}

TEST(DocumentPreviewTest, ThePaperAndTheBorderOutsideTheStripsNameNoCell) {
  BorderDocument document;
  PaintFixture(document);
  const DocumentFrame shown = PreviewDocument(document);
  const preview::Frame& frame = shown.run.frame;
  const auto paper = preview::PointAt(shown, frame.paperX + 10, frame.paperY + 10);
  ASSERT_TRUE(paper.has_value());
  EXPECT_TRUE(paper->paper);
  EXPECT_FALSE(paper->strip);
  // 48K: scan line 16 is the first the TV shows, far above the top strip (40 to 63).
  const auto above = preview::PointAt(shown, 100, 0);
  ASSERT_TRUE(above.has_value());
  EXPECT_EQ(above->line, 16);
  EXPECT_FALSE(above->strip);
  EXPECT_FALSE(preview::PointAt(shown, frame.width, 0).has_value());
  EXPECT_FALSE(preview::PointAt(shown, 0, -1).has_value());
}

TEST(DocumentPreviewTest, ARoutineTheExportRulesRefuseIsNotRunAndSaysWhy) {
  const std::string contended48 = *ContendedOrgReason(TimingModel::Spectrum48K, 30000);
  const std::string contended128 = *ContendedOrgReason(TimingModel::Spectrum128K, 32767);
  const struct {
    TimingModel model;
    const char* org;
    int noColourSlot;
    std::string reason;
  } cases[] = {
      {TimingModel::Spectrum48K, "30000", -1, contended48},
      {TimingModel::Spectrum128K, "32767", -1, contended128},
      {TimingModel::Pentagon, "40000", 3,
       "The palette slot Colour 3 has no colour (its border file held a value above 7); choose a colour for it."},
      {TimingModel::SamCoupe, "65000", -1, ""},
      {TimingModel::SamCoupe, "24000", -1, *SamOrgReason(24000)},
      {TimingModel::SamCoupe, "8000", -1, *SamOrgReason(8000)},
  };
  for (const auto& c : cases) {
    BorderDocument document;
    document.SetTiming(c.model);
    document.SetOrgText(c.org);
    if (c.noColourSlot >= 0) document.SetPaletteSlot(c.noColourSlot, kNoColour);
    const DocumentFrame shown = PreviewDocument(document);
    ASSERT_FALSE(shown.outcome.ok()) << c.org;
    if (!c.reason.empty()) {
      EXPECT_EQ(shown.outcome.error, c.reason);
    }
    EXPECT_EQ(shown.outcome.error.find("No file was written"), std::string::npos) << "nothing was to be written";
    EXPECT_TRUE(shown.run.frame.pixels.empty()) << "a refused routine is not run";
    EXPECT_FALSE(preview::PointAt(shown, 0, 0).has_value());
  }
  BorderDocument high;
  high.SetTiming(TimingModel::SamCoupe);
  high.SetOrgText("65000");
  EXPECT_NE(PreviewDocument(high).outcome.error.find("would reach the interrupt table at $FE00"), std::string::npos);
  // The lowest Org that works on the 48K and an Org below 32768 on the Pentagon are previewed.
  for (const auto& [model, org] : {std::pair{TimingModel::Spectrum48K, "32768"}, {TimingModel::Pentagon, "30000"},
                                    {TimingModel::SamCoupe, "24377"}}) {
    BorderDocument fine;
    fine.SetTiming(model);
    fine.SetOrgText(org);
    EXPECT_TRUE(PreviewDocument(fine).outcome.ok()) << org;
  }
}

TEST(DocumentPreviewTest, AFaultOfTheEmulatedMachineIsTheReason) {
  // The 128K bottom wait with the line that sets C to the border port put
  // back to the jump that once stood there: every bottom-row out then
  // reaches the paging port.
  ListingOptions options;
  options.Timing = TimingModel::Spectrum128K;
  BorderImage bottom;
  bottom.SetCell(0, 0, 2);
  AssembledRoutine routine;
  routine.records = GenerateListingRecords(BorderImage(), bottom, options);
  const auto setsPort = [](const ListingLine& line) { return line.text == "                  ld    c,$FE"; };
  auto line = std::find_if(routine.records.begin(), routine.records.end(), setsPort);
  line = std::find_if(line + 1, routine.records.end(), setsPort);
  ASSERT_NE(line, routine.records.end());
  line->text = "                  jr    nz,WaitLoop2";
  routine.code = previewtest::AssembleCode(ListingText(routine.records));
  routine.org = 40000;
  const DocumentFrame shown = preview::PreviewRoutine(routine, TimingModel::Spectrum128K, 2);
  ASSERT_FALSE(shown.outcome.ok());
  EXPECT_NE(shown.outcome.error.find("memory-paging port $7FFD"), std::string::npos) << shown.outcome.error;
}

TEST(DocumentPreviewTest, TheEntryFrameShowsNoRowsYet) {
  BorderDocument document;
  PaintFixture(document);
  const DocumentFrame shown = PreviewDocument(document, 0);
  ASSERT_TRUE(shown.outcome.ok());
  EXPECT_EQ(shown.run.frameNumber, 0);
  for (const auto& starts : shown.rowStart) {
    for (const auto& start : starts) EXPECT_FALSE(start.has_value());
  }
}

// What the TV shows of a row: on the 48K and Pentagon the first 15 colour
// cells (the 15th cut off), on the 128K the first cell cut short, on the SAM
// all 14 cells the routine writes, its first colour taken 14 T into the
// line's left border.
TEST(DocumentPreviewTest, TheVisiblePartOfARowBlockIsWhereTheFrameShowsIt) {
  const struct {
    TimingModel model;
    int fromLow, fromHigh, width;
  } cases[] = {
      {TimingModel::Spectrum48K, -4, 0, 176},
      {TimingModel::Spectrum128K, 1, 5, 176},
      {TimingModel::Pentagon, -10, -7, 192},
      {TimingModel::SamCoupe, -14, -14, 384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.model));
    BorderDocument document;
    document.SetTiming(c.model);
    document.PaintCell(Strip::Bottom, 0, 0, 1);  // an empty bottom picture makes no rows
    const DocumentFrame shown = PreviewDocument(document);
    for (Strip strip : {Strip::Top, Strip::Bottom}) {
      const std::optional<preview::VisibleSpan> span = preview::VisibleBlockSpan(shown, strip);
      ASSERT_TRUE(span.has_value());
      EXPECT_GE(span->from, c.fromLow);
      EXPECT_LE(span->from, c.fromHigh);
      EXPECT_EQ(span->to - span->from, c.width);
    }
  }
  EXPECT_FALSE(preview::VisibleBlockSpan(DocumentFrame{}, Strip::Top).has_value());
}

}  // namespace
}  // namespace qf
