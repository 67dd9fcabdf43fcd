// Proves the routine that plays a design on the emulated machines: in every
// TV frame it makes the border writes of the still routine of the design
// frame on screen (each at the same frame T-state, in the same colour), each
// row's cells land at their offsets in one scan line per row, and the
// frames follow each other with their holds, pass after pass.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "DesignListing.h"
#include "DesignPictures.h"
#include "DocumentPreview.h"
#include "ListingOuts.h"
#include "OrgRules.h"
#include "Preview.h"

namespace qf {
namespace {

using preview::BorderWrite;

constexpr TimingModel kModels[] = {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon,
                                   TimingModel::SamCoupe, TimingModel::Spectrum2A};

// The routine is entered in TV frame 0; frame 1 wakes from a HALT whose
// phase depends on where it was entered (as the still routine's does), so
// the checks start at frame 2.
constexpr int kFirstCheckedFrame = 2;
constexpr int kEntryTState = 1000;

using previewtest::Rotated;
using previewtest::Stripes;

// Three pictures held 2, 1 and 3 TV frames, the second without a bottom
// part.
Design HeldPictures(TimingModel model) {
  Design design;
  design.timing = model;
  design.frames = {DesignFrame{Stripes(0, 24, true), Stripes(3, 24, false), Rotated(0), 2},
                   DesignFrame{Stripes(2, 17, false), BorderImage(), Rotated(1), 1},
                   DesignFrame{Stripes(5, 9, true), Stripes(1, 20, true), Rotated(3), 3}};
  return design;
}

// One picture, its colours cycled: frames that differ only in their palette.
Design ColourCycle(TimingModel model, int frames, bool exitOnKeypress = true) {
  Design design;
  design.timing = model;
  design.exitOnKeypress = exitOnKeypress;
  design.frames.clear();
  for (int frame = 0; frame < frames; ++frame) {
    design.frames.push_back(DesignFrame{Stripes(0, 24, true), Stripes(4, 24, true), Rotated(frame), 1 + frame % 2});
  }
  return design;
}

struct Write {
  int64_t tState;
  int colour;
  auto operator<=>(const Write&) const = default;
};

std::vector<std::vector<Write>> WritesByFrame(const preview::PreviewResult& run, int frames) {
  std::vector<std::vector<Write>> byFrame(static_cast<size_t>(frames) + 1);
  for (const BorderWrite& write : run.borderWrites) {
    if (write.frame <= frames) byFrame[static_cast<size_t>(write.frame)].push_back({write.tState, write.colour});
  }
  return byFrame;
}

preview::PreviewResult Run(const AssembledRoutine& routine, TimingModel model, int frames,
                           int entry = kEntryTState) {
  preview::PreviewInput input;
  input.code = routine.code;
  input.org = routine.org;
  input.timing = model;
  input.frames = frames;
  input.startTState = entry;
  return preview::RunFrames(input);
}

// The writes of one design frame's still routine in the frames after its
// first, entered at each phase of the HALT's 4 T step: every phase its
// HALT settles into. Where nothing realigns the routine to the video chip
// (no bottom part, or no contention) the phase is the entry's; the 48K's
// routine without a bottom part even wakes 2 T apart in alternate frames.
std::set<std::vector<Write>> StillFrames(const Design& design, int frame) {
  Design still = design;
  still.frames = {design.frames[static_cast<size_t>(frame)]};
  const AssembledRoutine routine = AssembleDesign(still);
  EXPECT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  constexpr int kFrames = 6;
  std::set<std::vector<Write>> frames;
  for (int entry = kEntryTState; entry < kEntryTState + 4; ++entry) {
    const std::vector<std::vector<Write>> writes = WritesByFrame(Run(routine, design.timing, kFrames, entry), kFrames);
    frames.insert(writes.begin() + kFirstCheckedFrame, writes.end());
  }
  return frames;
}

// Each strip row of the frame's picture lands at its cells' offsets, one
// scan line after the row before, in the frame's palette.
void CheckRowsOfFrame(const Design& design, const AssembledRoutine& routine, int picture, int designFrame,
                      const std::vector<BorderWrite>& writes, int line) {
  const std::vector<ListingOut> outs = ListingOuts(routine.records, picture);
  ASSERT_EQ(writes.size(), outs.size()) << "one write for each out line of picture code " << picture;
  const DesignFrame& shown = design.frames[static_cast<size_t>(designFrame)];
  std::optional<int64_t> topRow0;
  std::optional<int64_t> bottomRow0;
  for (size_t i = 0; i < outs.size(); ++i) {
    if (!outs[i].strip || outs[i].fill) continue;
    const int64_t blockStart = writes[i].tState - outs[i].blockOffset;
    std::optional<int64_t>& row0 = *outs[i].strip == Strip::Top ? topRow0 : bottomRow0;
    if (!row0) row0 = blockStart - static_cast<int64_t>(outs[i].row) * line;
    EXPECT_EQ(blockStart, *row0 + static_cast<int64_t>(outs[i].row) * line) << "row " << outs[i].row;
    const BorderImage& image = *outs[i].strip == Strip::Top ? shown.top : shown.bottom;
    const std::optional<int> column = CellAtBlockOffset(image, outs[i].row, outs[i].blockOffset, design.timing);
    ASSERT_TRUE(column.has_value());
    EXPECT_EQ(CellWriteOffset(image, outs[i].row, *column, design.timing), outs[i].blockOffset);
    EXPECT_EQ(writes[i].colour, shown.palette[image.Cell(*column, outs[i].row)]) << "row " << outs[i].row;
  }
  EXPECT_TRUE(topRow0.has_value());
  EXPECT_EQ(bottomRow0.has_value(), !shown.bottom.IsImageEmpty());
}

void ProveDesign(const Design& design) {
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  const int loop = static_cast<int>(design.LoopLength());
  const int frames = 1 + 2 * loop + kFirstCheckedFrame;  // two whole passes after the first checked frame
  const preview::PreviewResult run = Run(routine, design.timing, frames);
  ASSERT_TRUE(run.faults.empty()) << run.faults.front().message;
  const std::vector<std::vector<Write>> writes = WritesByFrame(run, frames);
  // Entered as the still routine is, the first whole frame is the still's
  // first: the set-up before the first HALT keeps its phase. (Not on the
  // SAM, where the still routine's first Background write goes to port
  // $0000, C being 0 after its set-up, which is no border port there; the
  // design's routine sets C first.)
  if (MachineFor(design.timing).ports.border.Matches(0x0000)) {
    Design first = design;
    first.frames = {design.frames[0]};
    EXPECT_EQ(writes[1], WritesByFrame(Run(AssembleDesign(first), design.timing, 1), 1)[1]) << "TV frame 1";
  }
  std::vector<std::set<std::vector<Write>>> stills;
  for (size_t frame = 0; frame < design.frames.size(); ++frame) stills.push_back(StillFrames(design, static_cast<int>(frame)));
  const std::vector<int> pictures = DesignPictureCodes(design);
  for (int tv = kFirstCheckedFrame; tv <= frames; ++tv) {
    const int shown = design.FrameShownIn(tv);
    SCOPED_TRACE("TV frame " + std::to_string(tv) + ", design frame " + std::to_string(shown));
    // The HALT wakes at one phase in every frame: the frame start's
    // Background write, the same in every picture code, never moves.
    ASSERT_FALSE(writes[static_cast<size_t>(tv)].empty());
    EXPECT_EQ(writes[static_cast<size_t>(tv)].front().tState, writes[kFirstCheckedFrame].front().tState);
    EXPECT_TRUE(stills[static_cast<size_t>(shown)].contains(writes[static_cast<size_t>(tv)]))
        << "the writes differ from the still routine's";
    std::vector<BorderWrite> frameWrites;
    for (const BorderWrite& write : run.borderWrites) {
      if (write.frame == tv) frameWrites.push_back(write);
    }
    CheckRowsOfFrame(design, routine, pictures[static_cast<size_t>(shown)], shown, frameWrites,
                     run.timing.tStatesPerLine);
  }
}

// Without the keypress exit the still routine without a bottom part drifts
// by 1 T a frame on the 48K and 128K; the design's routine keeps one phase.
TEST(DesignProof, FramesOfDifferentHoldsDrawAsTheirStillRoutines) {
  for (TimingModel model : kModels) {
    for (bool exit : {true, false}) {
      SCOPED_TRACE(std::string(MachineFor(model).names.message) + (exit ? ", keypress exit" : ", no exit"));
      Design design = HeldPictures(model);
      design.exitOnKeypress = exit;
      ProveDesign(design);
    }
  }
}

// At the lowest Org the ULA leaves alone, the stack below it lies in
// contended memory, and the step after a picture without a bottom part runs
// while the paper is drawn: the step must not touch the stack.
TEST(DesignProof, TheStepKeepsItsTimeWithTheStackInContendedMemory) {
  for (TimingModel model : {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Spectrum2A}) {
    SCOPED_TRACE(std::string(MachineFor(model).names.message));
    Design design = HeldPictures(model);
    design.org = Org::Parse("32768");
    ProveDesign(design);
  }
}

// The SAM's disk file runs over as many tracks as the code needs, so its
// design holds as many distinct pictures as fit between the lowest Org and
// the interrupt table: measured here, and each of them proved.
TEST(DesignProof, TheSamDrawsAsManyPicturesAsItsMemoryHolds) {
  Design design;
  design.timing = TimingModel::SamCoupe;
  design.org = Org::Parse(std::to_string(MachineFor(TimingModel::SamCoupe).placement.lowestOrg));
  design.frames.clear();
  for (int frame = 0; frame < 24; ++frame) {
    design.frames.push_back(DesignFrame{Stripes(frame, 24, frame % 2 == 0), Stripes(frame + 11, 24 - frame % 5, true),
                                        Rotated(frame), 1 + frame % 3});
  }
  const DesignSize size = MeasureDesign(design);
  ASSERT_FALSE(size.Fits()) << "24 pictures should be more than the SAM holds";
  // 13 when this was written, at about 2.9 KB a picture; far more than the two a disk's first track held.
  EXPECT_GE(size.framesThatFit, 13);
  design.frames.resize(static_cast<size_t>(size.framesThatFit));
  const std::vector<int> pictures = DesignPictureCodes(design);
  EXPECT_EQ(std::set<int>(pictures.begin(), pictures.end()).size(), design.frames.size()) << "every picture distinct";
  ProveDesign(design);
}

TEST(DesignProof, PaletteOnlyFramesDrawAsTheirStillRoutines) {
  for (TimingModel model : kModels) {
    for (bool exit : {true, false}) {
      SCOPED_TRACE(std::string(MachineFor(model).names.message) + (exit ? ", keypress exit" : ", no exit"));
      ProveDesign(ColourCycle(model, 3, exit));
    }
  }
}

// With a key held the routine leaves after its first whole frame, as the
// still routine does, and gives BASIC its interrupt mode back.
TEST(DesignProof, AHeldKeyReturnsToTheCaller) {
  for (TimingModel model : kModels) {
    SCOPED_TRACE(std::string(MachineFor(model).names.message));
    const AssembledRoutine routine = AssembleDesign(HeldPictures(model));
    preview::PreviewInput input;
    input.code = routine.code;
    input.org = routine.org;
    input.timing = model;
    input.frames = 3;
    input.heldKey = preview::HeldKey{};
    const preview::PreviewResult run = preview::RunFrames(input);
    ASSERT_EQ(run.faults.size(), 1u);
    EXPECT_EQ(run.faults.front().kind, preview::FaultKind::Returned) << run.faults.front().message;
    EXPECT_EQ(run.faults.front().frame, 1);
    EXPECT_EQ(run.finalCpu.interruptMode, 1);
    EXPECT_TRUE(run.finalCpu.interruptsEnabled);
    EXPECT_EQ(run.finalCpu.sp, routine.org - 2) << "the stack as the caller left it, less the return address";
  }
}

// The loop's frames as the preview gives them: each TV frame's rows placed
// from the picture code of the design frame it shows.
TEST(DesignProof, TheLoopPreviewPlacesEachFramesRows) {
  for (TimingModel model : kModels) {
    SCOPED_TRACE(std::string(MachineFor(model).names.message));
    const Design design = HeldPictures(model);
    const AssembledRoutine routine = AssembleDesign(design);
    const std::vector<preview::DocumentFrame> loop = preview::PreviewDesignLoop(design, routine);
    ASSERT_EQ(loop.size(), static_cast<size_t>(design.LoopLength()));
    for (size_t i = 0; i < loop.size(); ++i) {
      const preview::DocumentFrame& frame = loop[i];
      ASSERT_TRUE(frame.outcome.ok()) << frame.outcome.error;
      const DesignFrame& shown = design.frames[static_cast<size_t>(design.FrameShownIn(static_cast<int64_t>(i) + 1))];
      EXPECT_EQ(frame.top, shown.top);
      EXPECT_EQ(frame.palette, shown.palette);
      EXPECT_TRUE(frame.rowStart[0][0].has_value()) << "TV frame " << i + 1;
      EXPECT_EQ(frame.rowStart[1][0].has_value(), !shown.bottom.IsImageEmpty()) << "TV frame " << i + 1;
      const preview::DocumentFrame alone = preview::PreviewDesign(design, routine, static_cast<int>(i) + 1);
      EXPECT_EQ(frame.run.frame.pixels, alone.run.frame.pixels) << "TV frame " << i + 1;
      EXPECT_EQ(frame.rowStart, alone.rowStart) << "TV frame " << i + 1;
    }
  }
}

// A long-held first frame without a bottom part: until the second frame's
// bottom part has run, the routine keeps the phase it was entered at.
Design LongTopOnlyFirst(TimingModel model) {
  Design design;
  design.timing = model;
  design.frames = {DesignFrame{Stripes(1, 24, true), BorderImage(), Rotated(0), 255},
                   DesignFrame{Stripes(4, 12, false), Stripes(2, 24, true), Rotated(2), 1}};
  return design;
}

// The window's playback and the GIF emulate one TV frame of each design
// frame and show it for the whole hold: that holds only while every TV frame
// of a hold draws alike and the holds change nothing but data. It is checked
// against the design's own routine in its second pass, once every frame
// has run.
TEST(DesignProof, OneTvFrameOfEachDesignFrameDrawsEveryTvFrameOfItsHold) {
  for (TimingModel model : kModels) {
    for (const Design& design : {HeldPictures(model), ColourCycle(model, 4), LongTopOnlyFirst(model)}) {
      SCOPED_TRACE(std::string(MachineFor(model).names.message) + ", " + std::to_string(design.frames.size()) +
                   " frames");
      const int64_t loop = design.LoopLength();
      const std::vector<preview::DocumentFrame> second =
          preview::PreviewDesignFrames(design, AssembleDesign(design), loop + 1, 2 * loop);
      const std::vector<preview::DocumentFrame> frames =
          preview::PreviewEachDesignFrame(design, AssembleDesign(EachFrameHeldOnce(design)));
      ASSERT_EQ(frames.size(), design.frames.size());
      ASSERT_EQ(second.size(), static_cast<size_t>(loop)) << second.front().outcome.error;
      for (const preview::DocumentFrame& real : second) {
        const int64_t tv = real.run.frameNumber;
        const preview::DocumentFrame& shown = frames[static_cast<size_t>(design.FrameShownIn(tv))];
        EXPECT_EQ(real.top, shown.top) << "TV frame " << tv;
        EXPECT_EQ(real.palette, shown.palette) << "TV frame " << tv;
        EXPECT_EQ(real.run.frame.pixels, shown.run.frame.pixels) << "TV frame " << tv;
        EXPECT_EQ(real.rowStart, shown.rowStart) << "TV frame " << tv;
      }
    }
  }
}

TEST(DesignProof, TheEachFramePreviewPlaysDesignsUpToItsLimitAndRefusesLongerOnesInWords) {
  Design design = ColourCycle(TimingModel::Spectrum48K, preview::kMaxPreviewDesignFrames);
  const std::vector<preview::DocumentFrame> most =
      preview::PreviewEachDesignFrame(design, AssembleDesign(EachFrameHeldOnce(design)));
  ASSERT_EQ(most.size(), static_cast<size_t>(preview::kMaxPreviewDesignFrames));
  EXPECT_TRUE(most.back().outcome.ok()) << most.back().outcome.error;
  EXPECT_EQ(most.back().palette, design.frames.back().palette);
  design.frames.push_back(design.frames[0]);
  const std::vector<preview::DocumentFrame> refused =
      preview::PreviewEachDesignFrame(design, AssembleDesign(EachFrameHeldOnce(design)));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].outcome.error, "The design has 501 frames; the preview plays designs of at most 500.");
}

TEST(DesignProof, ALoopTooLongToHoldIsRefusedInWords) {
  Design design = HeldPictures(TimingModel::Spectrum48K);
  for (DesignFrame& frame : design.frames) frame.hold = 255;
  design.frames.push_back(design.frames[0]);
  const std::vector<preview::DocumentFrame> loop = preview::PreviewDesignLoop(design, AssembleDesign(design));
  ASSERT_EQ(loop.size(), 1u);
  EXPECT_EQ(loop[0].outcome.error, "The design's loop takes 1020 TV frames; the preview plays loops of at most 1000.");
}

}  // namespace
}  // namespace qf
