// The exports of a design: a one-frame design is the still routine byte for
// byte in every file; frames that differ only in palette share code; a
// design too big for its machine is refused with how many of its frames
// would fit, and nothing is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "Assemb.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "DesignListing.h"
#include "DiskImage.h"
#include "ExportTestFiles.h"
#include "LoaderMachine.h"
#include "support/FakeMachine.h"
#include "support/Pasmo.h"

namespace qf {
namespace {

using exporttest::BusyCells;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;

constexpr TimingModel kModels[] = {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon,
                                   TimingModel::SamCoupe, TimingModel::Spectrum2A};

BorderImage Busy(int seed) {
  BorderImage image;
  const std::vector<uint8_t> cells = BusyCells(seed);
  std::copy(cells.begin(), cells.end(), image.StorageOrder().begin());
  return image;
}

// The assembler's bytes for a listing, straight from the assembler.
std::vector<uint8_t> AssembledBytes(const Listing& listing) {
  assembler::LabelTable labels;
  const assembler::MessageSink sink = [](const std::string&) {};
  std::vector<uint8_t> code(assembler::kCodeBufferSize, 0);
  const int32_t n = assembler::AssembleListing(listing, code, 0, assembler::SharedInstructionTable(), labels, sink);
  code.resize(static_cast<size_t>(n));
  return code;
}

Design DesignOf(std::vector<DesignFrame> frames, TimingModel model, const std::string& org = "40000") {
  Design design;
  design.frames = std::move(frames);
  design.timing = model;
  design.org = Org::Parse(org);
  return design;
}

// One design frame per palette, all of one picture pair.
Design ColourCycle(int frames, TimingModel model) {
  std::vector<DesignFrame> cycle;
  for (int frame = 0; frame < frames; ++frame) {
    PaletteColours palette{};
    for (int slot = 0; slot < kSlotCount; ++slot) palette[static_cast<size_t>(slot)] = (slot + frame) % 8;
    cycle.push_back(DesignFrame{Busy(1), Busy(2), palette, 1});
  }
  return DesignOf(cycle, model);
}

// Pictures that exercise each part of the still routine: both empty (no
// bottom part), a top with runs of spacers the export merges, both busy.
struct StillCase {
  const char* name;
  BorderImage top;
  BorderImage bottom;
};

std::vector<StillCase> StillCases() {
  BorderImage spacers = Busy(3);
  for (int column = 4; column < 10; ++column) spacers.SetCell(column, 3, SpacerCode);
  return {{"empty", BorderImage(), BorderImage()}, {"spacer runs, no bottom", spacers, BorderImage()},
          {"busy", Busy(1), Busy(2)}};
}

TEST(DesignExportsTest, AOneFrameDesignIsTheStillRoutineInEveryFile) {
  for (TimingModel model : kModels) {
    for (const StillCase& still : StillCases()) {
      for (bool exit : {true, false}) {
        SCOPED_TRACE(std::string(MachineFor(model).names.message) + ", " + still.name + (exit ? "" : ", no exit"));
        ListingOptions options;
        options.Timing = model;
        options.ExitOnKeypress = exit;
        options.Org = Org::Parse("$9C50");
        options.Palette = {7, 6, 5, 4, 3, 2};
        const Design design = StillDesign(still.top, still.bottom, options);
        BorderImage merged = still.top;
        merged.MergeSpacerRuns();
        const Listing listing = GenerateListing(merged, still.bottom, options);
        EXPECT_EQ(GenerateDesignListing(ExportedDesign(design)), listing);

        ScratchFolder folder;
        ASSERT_TRUE(SaveDesignListing(design, folder.File("a.asm")).outcome.ok());
        ASSERT_TRUE(WriteListingFile(folder.File("b.asm"), listing).ok());
        EXPECT_EQ(ReadBytes(folder.File("a.asm")), ReadBytes(folder.File("b.asm")));

        const std::vector<uint8_t> code = AssembledBytes(listing);
        const int org = 0x9C50;
        ASSERT_TRUE(ExportDesignImage(design, folder.File("a.img")).outcome.ok());
        if (MachineFor(model).image == ImageKind::Tape) {
          EXPECT_EQ(ReadBytes(folder.File("a.img")), exporttest::ExpectedTapeImage(code, org));
          ASSERT_TRUE(ExportDesignSnapshot(design, folder.File("a.z80"), SnapshotFormat::Z80).outcome.ok());
          const EncodedSnapshot expected = EncodeSnapshot(MachineAfterLoader(model, code, org), SnapshotFormat::Z80);
          EXPECT_EQ(ReadBytes(folder.File("a.z80")), std::vector<uint8_t>(expected.bytes.begin(), expected.bytes.end()));
        } else {
          ASSERT_TRUE(WriteDiskImageFile(folder.File("b.img"), code, org).ok());
          EXPECT_EQ(ReadBytes(folder.File("a.img")), ReadBytes(folder.File("b.img")));
        }
        const AssembledRoutine routine = AssembleDesign(design);
        EXPECT_EQ(routine.code, code);
        const DesignSize size = MeasureDesign(design);
        EXPECT_EQ(size.codeBytes, static_cast<int32_t>(code.size()));
        EXPECT_EQ(size.framesThatFit, 1);
      }
    }
  }
}

// Each export says what it did, so no front end works it out again: the
// address the code went to, the code's size, and for a listing, written
// where an image would be refused, why an image would be and what to tell.
TEST(DesignExportsTest, EveryExportSaysWhatItDid) {
  struct Case {
    const char* org;
    int32_t used;
    int noColourSlot;  // -1: every slot has its colour
    bool imageRefused;
    size_t warnings;
  };
  // A slot without a colour refuses the listing too (AListingWithASlotWithoutAColourIsRefusedAsItsImageIs).
  const Case cases[] = {{"$9C50", 0x9C50, -1, false, 0},
                        {"xyz", 40000, -1, false, 0},
                        {"30000", 30000, -1, true, 1},
                        {"40000", 40000, 3, true, 0},
                        {"30000", 30000, 2, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.org) + " slot " + std::to_string(c.noColourSlot));
    Design design = DesignOf({DesignFrame{Busy(1), Busy(2)}}, TimingModel::Spectrum48K, c.org);
    if (c.noColourSlot >= 0) design.frames.front().palette[static_cast<size_t>(c.noColourSlot)] = kNoColour;
    const AssembledRoutine routine = AssembleDesign(design);
    ScratchFolder folder;
    const ExportResult listing = SaveDesignListing(design, folder.File("a.asm"));
    if (c.noColourSlot >= 0) {
      EXPECT_FALSE(listing.outcome.ok());
      EXPECT_TRUE(folder.Entries().empty());
      EXPECT_FALSE(ExportDesignImage(design, folder.File("a.tap")).outcome.ok());
      continue;
    }
    ASSERT_TRUE(listing.outcome.ok()) << listing.outcome.error;
    EXPECT_EQ(listing.org, c.used);
    EXPECT_EQ(listing.warnings, ListingWarnings(design));
    EXPECT_EQ(listing.warnings.size(), c.warnings);
    EXPECT_EQ(listing.codeRefusal.has_value(), c.imageRefused);
    if (c.imageRefused) {
      EXPECT_EQ(listing.codeRefusal, routine.outcome.error);
    } else {
      EXPECT_EQ(listing.codeLength, static_cast<int32_t>(routine.code.size()));
    }

    const ExportResult image = ExportDesignImage(design, folder.File("a.tap"));
    EXPECT_EQ(image.outcome.ok(), !c.imageRefused) << image.outcome.error;
    if (c.imageRefused) continue;
    EXPECT_EQ(image.org, c.used);
    EXPECT_EQ(image.codeLength, static_cast<int32_t>(routine.code.size()));
    EXPECT_EQ(ReadBytes(folder.File("a.tap")), exporttest::ExpectedTapeImage(routine.code, c.used));
  }
}

// Where code may go is the machine entry's rule, whatever image it makes:
// the SAM's lowest Org is its entry's, and another machine's rule is obeyed
// as surely.
TEST(DesignExportsTest, TheMachineEntrysOrgRuleDecidesWhereCodeMayGo) {
  const PlacementRules& sam = MachineFor(TimingModel::SamCoupe).placement;
  EXPECT_EQ(sam.lowestOrg, kLowestSamOrg);
  for (const int32_t org : {0, 16383, 24000, kLowestSamOrg - 1, kLowestSamOrg, 40000}) {
    const AssembledRoutine routine =
        AssembleDesign(DesignOf({DesignFrame{}}, TimingModel::SamCoupe, std::to_string(org)));
    EXPECT_EQ(routine.outcome.ok(), !SamOrgReason(org)) << org;
    if (SamOrgReason(org)) {
      EXPECT_EQ(routine.outcome.error, *SamOrgReason(org)) << org;
    }
  }
  MachineDescription odd = machinetest::FakeMachine();
  odd.placement.orgRule = [](int32_t org) -> std::optional<std::string> {
    if (org % 2 == 0) return std::nullopt;
    return "The fake machine runs code at even addresses only.";
  };
  const ScopedMachineEntry entry(odd);
  ASSERT_EQ(odd.image, ImageKind::Tape);
  EXPECT_TRUE(AssembleDesign(DesignOf({DesignFrame{}}, odd.model, "40000")).outcome.ok());
  ScratchFolder folder;
  const ExportResult refused = ExportDesignImage(DesignOf({DesignFrame{}}, odd.model, "40001"), folder.File("a.tap"));
  EXPECT_EQ(refused.outcome.error, "The fake machine runs code at even addresses only. No file was written.");
}

// The check made before a file is named gives the image export's own
// refusal, word for word, or lets through what the export writes; it writes
// nothing. An Org refused whatever the code is refused in the same words.
TEST(DesignExportsTest, TheCheckBeforeANameRefusesAsTheImageExportDoes) {
  std::vector<DesignFrame> distinct;
  for (int frame = 0; frame < 6; ++frame) distinct.push_back(DesignFrame{Busy(frame), Busy(frame + 7), kDefaultPalette, 1});
  DesignFrame gap{Busy(1), Busy(2), kDefaultPalette, 1};
  gap.palette[4] = kNoColour;
  const struct {
    const char* name;
    Design design;
    bool orgRefused;  // the Org alone is refused, whatever the code
  } cases[] = {
      {"fits", ColourCycle(3, TimingModel::Spectrum48K), false},
      {"contended 48K", DesignOf({DesignFrame{}}, TimingModel::Spectrum48K, "30000"), true},
      {"contended 128K, moving", [] { Design d = ColourCycle(3, TimingModel::Spectrum128K); d.org = Org::Parse("30000"); return d; }(), true},
      {"no contention on the Pentagon", DesignOf({DesignFrame{}}, TimingModel::Pentagon, "30000"), false},
      {"below the tape loader", DesignOf({DesignFrame{}}, TimingModel::Pentagon, "23999"), true},
      {"in the SAM's ROM", DesignOf({DesignFrame{}}, TimingModel::SamCoupe, "10000"), true},
      {"reaches the interrupt table", DesignOf({DesignFrame{Busy(1), Busy(2), kDefaultPalette, 1}}, TimingModel::Spectrum48K, "65000"), false},
      {"too big for its frames", DesignOf(distinct, TimingModel::Spectrum48K, "60000"), false},
      {"a slot without a colour", DesignOf({gap}, TimingModel::Spectrum48K), false},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const Outcome checked = CheckImageExport(c.design);
    EXPECT_TRUE(folder.Entries().empty()) << c.name << ": the check writes nothing";
    const ExportResult exported = ExportDesignImage(c.design, folder.File("image"));
    EXPECT_EQ(checked.ok(), exported.outcome.ok()) << c.name;
    EXPECT_EQ(checked.error, exported.outcome.error) << c.name;
    const std::optional<std::string> org = OrgRefusal(c.design.timing, c.design.org.address);
    EXPECT_EQ(org.has_value(), c.orgRefused) << c.name;
    if (org) {
      EXPECT_EQ(checked.error, *org + " No file was written.") << c.name;
      EXPECT_EQ(AssembleDesign(c.design).outcome.error, *org) << c.name;
    }
  }
}

// The listing, the tape, the disk and the snapshot of a design of several
// frames all hold the one routine the in-memory assembly gives.
TEST(DesignExportsTest, AMovingDesignGoesIntoEveryFile) {
  for (TimingModel model : {TimingModel::Spectrum48K, TimingModel::SamCoupe}) {
    SCOPED_TRACE(std::string(MachineFor(model).names.message));
    Design design = ColourCycle(3, model);
    design.frames[1].top = Busy(5);
    design.frames[1].bottom = BorderImage();
    const AssembledRoutine routine = AssembleDesign(design);
    ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
    ScratchFolder folder;
    ASSERT_TRUE(SaveDesignListing(design, folder.File("d.asm")).outcome.ok());
    const Listing listing = GenerateDesignListing(ExportedDesign(design));
    EXPECT_EQ(AssembledBytes(listing), routine.code) << "the saved listing assembles to the routine";
    std::string text;
    for (const std::string& line : listing) text += line + "\r\n";
    EXPECT_EQ(ReadBytes(folder.File("d.asm")), std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(ExportDesignImage(design, folder.File("d.img")).outcome.ok());
    const std::vector<uint8_t> image = ReadBytes(folder.File("d.img"));
    if (model == TimingModel::SamCoupe) {
      EXPECT_EQ(exporttest::DiskCode(image), routine.code);
      continue;
    }
    EXPECT_EQ(image, exporttest::ExpectedTapeImage(routine.code, routine.org));
    ASSERT_TRUE(ExportDesignSnapshot(design, folder.File("d.szx"), SnapshotFormat::Szx).outcome.ok());
    const EncodedSnapshot expected =
        EncodeSnapshot(MachineAfterLoader(model, routine.code, routine.org), SnapshotFormat::Szx);
    EXPECT_EQ(ReadBytes(folder.File("d.szx")), std::vector<uint8_t>(expected.bytes.begin(), expected.bytes.end()));
  }
}

// An independent assembler makes the same bytes of a moving design's
// listing: its data directives, labels with offsets and patched jumps included.
TEST(DesignExportsTest, PasmoAssemblesAMovingDesignsListingToTheSameCode) {
  QF_NEED_PASMO();
  for (TimingModel model : kModels) {
    for (bool exit : {true, false}) {
      SCOPED_TRACE(std::string(MachineFor(model).names.message) + (exit ? "" : ", no exit"));
      Design design = ColourCycle(3, model);
      design.exitOnKeypress = exit;
      design.frames[2].top = Busy(6);
      design.frames[2].bottom = BorderImage();
      ScratchFolder folder;
      ASSERT_TRUE(SaveDesignListing(design, folder.File("d.asm")).outcome.ok());
      const testsupport::PasmoRun pasmo = testsupport::RunPasmo(folder.File("d.asm"), folder.File("d.bin"));
      ASSERT_TRUE(pasmo.ok) << pasmo.log;
      EXPECT_EQ(AssembleDesign(design).code, pasmo.code);
    }
  }
}

// Colour cycling costs the frames' records, not a picture code each: the
// measured cost is 11 bytes a frame on every machine.
TEST(DesignExportsTest, FramesThatDifferOnlyInPaletteShareTheirCode) {
  for (TimingModel model : kModels) {
    SCOPED_TRACE(std::string(MachineFor(model).names.message));
    const DesignSize two = MeasureDesign(ColourCycle(2, model));
    const DesignSize eight = MeasureDesign(ColourCycle(8, model));
    ASSERT_TRUE(eight.Fits());
    EXPECT_EQ(AssembleDesign(ColourCycle(8, model)).code.size(), static_cast<size_t>(eight.codeBytes));
    EXPECT_LE(eight.codeBytes - two.codeBytes, 6 * 12) << "bytes for six more palette-only frames";
    const Design still = DesignOf({ColourCycle(1, model).frames[0]}, model);
    EXPECT_LE(two.codeBytes - MeasureDesign(still).codeBytes, 300) << "the player's own code";
  }
}

// The refusal's count is exact: the first k frames fit, the first k + 1 do not.
TEST(DesignExportsTest, ADesignTooBigIsRefusedWithTheFramesThatFit) {
  std::vector<DesignFrame> distinct;
  for (int frame = 0; frame < 6; ++frame) distinct.push_back(DesignFrame{Busy(frame), Busy(frame + 7), kDefaultPalette, 1});
  const Design design = DesignOf(distinct, TimingModel::Spectrum48K, "60000");
  const DesignSize size = MeasureDesign(design);
  EXPECT_EQ(size.roomBytes, 0xFE00 - 60000);
  EXPECT_FALSE(size.Fits());
  ASSERT_GE(size.framesThatFit, 1);
  ASSERT_LT(size.framesThatFit, 6);
  auto prefix = [&](int frames) {
    Design part = design;
    part.frames.resize(static_cast<size_t>(frames));
    return MeasureDesign(part);
  };
  EXPECT_TRUE(prefix(size.framesThatFit).Fits());
  EXPECT_FALSE(prefix(size.framesThatFit + 1).Fits());

  ScratchFolder folder;
  const ExportResult written = ExportDesignImage(design, folder.File("big.tap"));
  EXPECT_EQ(written.outcome.error, "The design's code takes " + std::to_string(size.codeBytes) +
                                       " bytes, but only 5024 fit between Org 60000 and the interrupt table at "
                                       "$FE00: its first " +
                                       std::to_string(size.framesThatFit) + " frames would fit. No file was written.");
  EXPECT_FALSE(std::filesystem::exists(folder.File("big.tap")));
  EXPECT_FALSE(SaveDesignListing(design, folder.File("big.asm")).outcome.ok());
  EXPECT_FALSE(std::filesystem::exists(folder.File("big.asm")));
  EXPECT_FALSE(AssembleDesign(design).outcome.ok());
}

// A listing may be loaded some other way than our images, so a contended
// Org only warns; but a still routine whose code reaches the interrupt
// table it sets up at $FE00 (at the top Orgs, past $FFFF too) can run from
// no loader, and its listing is refused in the words of the tape and disk.
TEST(DesignExportsTest, AStillListingReachingTheInterruptTableIsRefusedAsItsImageIs) {
  for (TimingModel model : kModels) {
    for (const StillCase& still : StillCases()) {
      SCOPED_TRACE(std::string(MachineFor(model).names.message) + ", " + still.name);
      Design design = DesignOf({DesignFrame{still.top, still.bottom, kDefaultPalette, 1}}, model);
      const int32_t bytes = MeasureDesign(design).codeBytes;
      const int32_t highest = 0xFE00 - bytes;
      for (const int32_t org : {highest, highest + 1, 65023}) {
        design.org = Org::Parse(std::to_string(org));
        ScratchFolder folder;
        const Outcome listing = SaveDesignListing(design, folder.File("a.asm")).outcome;
        const ExportResult image = ExportDesignImage(design, folder.File("a.img"));
        if (org == highest) {
          EXPECT_TRUE(listing.ok()) << listing.error;
          EXPECT_TRUE(image.outcome.ok()) << image.outcome.error;
          continue;
        }
        EXPECT_EQ(listing.error, "The code (" + std::to_string(bytes) + " bytes at " + design.org.text +
                                     ") would reach the interrupt table at $FE00 that the routine sets up; choose a "
                                     "lower Org. No file was written.");
        EXPECT_EQ(image.outcome.error, listing.error);
        EXPECT_TRUE(folder.Entries().empty()) << design.org.text;
      }
    }
  }
}

// A slot without a colour would put -1 into the listing, which our assembler
// reads as $-1 and others as -1 or not at all: the listing is refused as
// the images are, for a still picture and for any frame of a design.
TEST(DesignExportsTest, AListingWithASlotWithoutAColourIsRefusedAsItsImageIs) {
  for (TimingModel model : kModels) {
    for (const auto& [slot, name] : {std::pair{0, "Background"}, std::pair{4, "Colour 4"}}) {
      for (const size_t frames : {1u, 3u}) {
        Design design = ColourCycle(static_cast<int>(frames), model);
        design.frames.back().palette[static_cast<size_t>(slot)] = kNoColour;
        ScratchFolder folder;
        const Outcome listing = SaveDesignListing(design, folder.File("a.asm")).outcome;
        EXPECT_EQ(listing.error, std::string("The palette slot ") + name +
                                     " has no colour (its border file held a value above 7); choose a colour for "
                                     "it. No file was written.");
        EXPECT_EQ(ExportDesignImage(design, folder.File("a.img")).outcome.error, listing.error);
        EXPECT_TRUE(folder.Entries().empty());
      }
    }
  }
}

// Where even two frames do not fit, the count falls back on the still
// routine of the first frame, or on none.
TEST(DesignExportsTest, TheCountReachesTheStillFirstFrame) {
  const std::vector<DesignFrame> two = {DesignFrame{Busy(1), Busy(2), kDefaultPalette, 1},
                                        DesignFrame{Busy(3), Busy(4), kDefaultPalette, 1}};
  const int stillBytes = MeasureDesign(DesignOf({two[0]}, TimingModel::Spectrum48K)).codeBytes;
  const int org = 0xFE00 - stillBytes;
  EXPECT_EQ(MeasureDesign(DesignOf(two, TimingModel::Spectrum48K, std::to_string(org))).framesThatFit, 1);
  EXPECT_EQ(MeasureDesign(DesignOf(two, TimingModel::Spectrum48K, std::to_string(org + 1))).framesThatFit, 0);
}

// The SAM's disk file runs over as many tracks as the code needs, so a SAM
// design is held back by the memory below the interrupt table, as the
// Spectrums' are, and the frames that fit go onto the disk whole.
TEST(DesignExportsTest, ASamDesignFillsTheMemoryBelowTheInterruptTable) {
  std::vector<DesignFrame> distinct;
  for (int frame = 0; frame < 12; ++frame) distinct.push_back(DesignFrame{Busy(frame), Busy(frame + 20), kDefaultPalette, 1});
  const Design design = DesignOf(distinct, TimingModel::SamCoupe);
  const DesignSize size = MeasureDesign(design);
  EXPECT_EQ(size.roomBytes, 0xFE00 - 40000);
  ASSERT_FALSE(size.Fits());
  ASSERT_GE(size.framesThatFit, 3);
  EXPECT_EQ(AssembleDesign(design).outcome.error,
            "The design's code takes " + std::to_string(size.codeBytes) +
                " bytes, but only 25024 fit between Org 40000 and the interrupt table at $FE00: its first " +
                std::to_string(size.framesThatFit) + " frames would fit.");

  Design fitting = design;
  fitting.frames.resize(static_cast<size_t>(size.framesThatFit));
  const AssembledRoutine routine = AssembleDesign(fitting);
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  EXPECT_GT(routine.code.size(), 3 * kSectorsPerTrack * kSectorDataBytes) << "the file spans more than three tracks";
  ScratchFolder folder;
  ASSERT_TRUE(ExportDesignImage(fitting, folder.File("d.dsk")).outcome.ok());
  EXPECT_EQ(exporttest::DiskCode(ReadBytes(folder.File("d.dsk"))), routine.code);
}

// What a design file would never hold is refused, not played wrongly.
TEST(DesignExportsTest, NoFramesOrAHoldOutOfRangeIsRefused) {
  Design none;
  none.frames.clear();
  EXPECT_EQ(AssembleDesign(none).outcome.error, "The design has no frames.");
  for (int hold : {0, 256}) {
    Design design = ColourCycle(2, TimingModel::Spectrum48K);
    design.frames[1].hold = hold;
    EXPECT_EQ(AssembleDesign(design).outcome.error,
              "Frame 2 is held for " + std::to_string(hold) + " TV frames; a frame is held for 1 to 255.");
    ScratchFolder folder;
    EXPECT_FALSE(ExportDesignImage(design, folder.File("a.tap")).outcome.ok());
    EXPECT_FALSE(std::filesystem::exists(folder.File("a.tap")));
  }
}

// Code longer than the assembler's 64K buffer is measured all the same and
// refused for its size, not as a failed assembly.
TEST(DesignExportsTest, CodeBeyondSixtyFourKIsRefusedForItsSize) {
  std::vector<DesignFrame> frames;
  for (int frame = 0; frame < 40; ++frame) {
    frames.push_back(DesignFrame{Busy(frame % 12), Busy(20 + frame / 12), kDefaultPalette, 1});
  }
  const Design design = DesignOf(frames, TimingModel::Spectrum48K);
  const DesignSize size = MeasureDesign(design);
  EXPECT_GT(size.codeBytes, 65536);
  const AssembledRoutine routine = AssembleDesign(design);
  EXPECT_EQ(routine.outcome.error.rfind("The design's code takes " + std::to_string(size.codeBytes) + " bytes", 0), 0u)
      << routine.outcome.error;
  Design fitting = design;
  fitting.frames.resize(static_cast<size_t>(size.framesThatFit));
  EXPECT_TRUE(AssembleDesign(fitting).outcome.ok());
}

}  // namespace
}  // namespace qf
