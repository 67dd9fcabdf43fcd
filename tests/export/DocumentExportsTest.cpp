// The document's exports: the in-memory assembly gives the code an image
// would hold, and the document's timing model chooses the image.

#include <gtest/gtest.h>

#include <algorithm>

#include "BorderFile.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "ExportTestFiles.h"

namespace qf {
namespace {

using exporttest::BusyCells;
using exporttest::DiskCode;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::TapeCode;

// A document with busy pictures; the top one holds spacer runs the export merges.
void Prepare(BorderDocument& document, TimingModel model, const std::string& org) {
  BorderImage top, bottom;
  const std::vector<uint8_t> topCells = BusyCells(1), bottomCells = BusyCells(2);
  std::copy(topCells.begin(), topCells.end(), top.StorageOrder().begin());
  std::copy(bottomCells.begin(), bottomCells.end(), bottom.StorageOrder().begin());
  // The spacers go in after the copy, which would otherwise write picture cells over them.
  for (int column = 4; column < 7; ++column) top.SetCell(column, 3, SpacerCode);
  document.ReplacePicture(Strip::Top, top);
  document.ReplacePicture(Strip::Bottom, bottom);
  document.SetTiming(model);
  document.SetOrgText(org);
  document.SetExitOnKeypress(false);
}

TEST(DocumentExportsTest, InMemoryCodeIsTheCodeTheImageHolds) {
  const struct {
    TimingModel model;
    const char* name;
  } cases[] = {{TimingModel::Spectrum48K, "a.tap"},
               {TimingModel::Spectrum128K, "b.tap"},
               {TimingModel::Pentagon, "c.tap"},
               {TimingModel::SamCoupe, "d.dsk"}};
  for (const auto& c : cases) {
    ScratchFolder folder;
    BorderDocument document;
    Prepare(document, c.model, "$9000");
    // Taken before assembling, so that a merge of the spacer runs written back into the document
    // would show as a difference.
    const BorderImage unmerged = document.Picture(Strip::Top);
    const AssembledRoutine routine = AssembleDesign(document.CurrentDesign());
    ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
    EXPECT_EQ(routine.org, 0x9000);
    EXPECT_EQ(document.Picture(Strip::Top), unmerged) << "the in-memory flow leaves the document alone";

    // The same design goes through the file export. The code is then cut out of the tape or disk
    // image and must match the in-memory code byte for byte, which ties the two paths together for
    // all four models.
    const ExportResult written = ExportDesignImage(document.CurrentDesign(), folder.File(c.name));
    ASSERT_TRUE(written.outcome.ok()) << written.outcome.error;
    const std::vector<uint8_t> image = ReadBytes(folder.File(c.name));
    const std::vector<uint8_t> code = c.model == TimingModel::SamCoupe ? DiskCode(image) : TapeCode(image);
    EXPECT_EQ(routine.code, code) << c.name;
  }
}

TEST(DocumentExportsTest, TheInMemoryFlowRefusesWhatAnExportRefuses) {
  BorderDocument noColour;
  noColour.SetPaletteSlot(3, kNoColour);
  EXPECT_NE(AssembleDesign(noColour.CurrentDesign()).outcome.error.find("The palette slot Colour 3 has no colour"),
            std::string::npos);

  BorderDocument lowTape;
  lowTape.SetOrgText("20000");
  EXPECT_NE(AssembleDesign(lowTape.CurrentDesign()).outcome.error.find("Org 20000 is too low for a tape image"),
            std::string::npos);
  // The same document and Org, now judged by the disk's rule: the refusal must carry the SAM's
  // reason and not the tape's. Raising the Org to the lowest the SAM takes then makes it pass.
  lowTape.SetTiming(TimingModel::SamCoupe);
  EXPECT_EQ(AssembleDesign(lowTape.CurrentDesign()).outcome.error, *SamOrgReason(20000));
  lowTape.SetOrgText(std::to_string(kLowestSamOrg));
  EXPECT_TRUE(AssembleDesign(lowTape.CurrentDesign()).outcome.ok()) << "a disk has no loader below the code";

  BorderDocument high;
  // From 65000 there are 24 bytes left below the interrupt table at $FE00 (65024), too few for the
  // routine. Unlike the refusals above, this one is found after assembly, when the code's length
  // is known, so the result carries both an error and the code.
  high.SetOrgText("65000");
  const AssembledRoutine routine = AssembleDesign(high.CurrentDesign());
  EXPECT_NE(routine.outcome.error.find("would reach the interrupt table"), std::string::npos);
  EXPECT_FALSE(routine.code.empty()) << "the code is kept for whoever wants to see it";
}

TEST(DocumentExportsTest, TheListingIsTheDocumentsModel) {
  ScratchFolder folder;
  BorderDocument document;
  Prepare(document, TimingModel::SamCoupe, "40000");
  ASSERT_TRUE(SaveDesignListing(document.CurrentDesign(), folder.File("r.asm")).outcome.ok());
  const std::vector<uint8_t> text = ReadBytes(folder.File("r.asm"));
  // The top picture is taken as the export sees it, with its spacer runs merged, and the bottom
  // one as it stands. Using Picture for the top would compare against the unmerged cells.
  Listing expected = GenerateListing(document.ExportedTop(), document.Picture(Strip::Bottom), document.Options());
  std::string joined;
  // Every line ends in CR LF, the last one included.
  for (const std::string& line : expected) joined += line + "\r\n";
  EXPECT_EQ(std::string(text.begin(), text.end()), joined);
}

}  // namespace
}  // namespace qf
