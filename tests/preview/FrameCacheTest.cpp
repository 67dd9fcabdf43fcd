// The frames the TV Preview keeps from one change of a design to the next:
// after every kind of edit, the loop made from kept frames and frames
// emulated alone is the loop a whole emulation of the edited design gives,
// pixel for pixel, write for write and row for row, on every machine; and
// only the frames an edit changed are emulated again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DesignExports.h"
#include "DesignPictures.h"
#include "FrameCache.h"
#include "Machines.h"

namespace qf {
namespace {

using preview::DocumentFrame;
using preview::FrameCache;

constexpr TimingModel kModels[] = {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon,
                                   TimingModel::SamCoupe, TimingModel::Spectrum2A};

using previewtest::Rotated;

BorderImage Stripes(int shift, int rowsUsed) { return previewtest::Stripes(shift, rowsUsed, true); }

// Four frames with holds: one without a bottom part, two sharing their
// pictures in different palettes.
Design FourFrames(TimingModel model, bool exitOnKeypress) {
  Design design;
  design.timing = model;
  design.exitOnKeypress = exitOnKeypress;
  design.frames = {DesignFrame{Stripes(0, 24), Stripes(3, 24), Rotated(0), 2},
                   DesignFrame{Stripes(2, 17), BorderImage(), Rotated(1), 1},
                   DesignFrame{Stripes(0, 24), Stripes(3, 24), Rotated(4), 3},
                   DesignFrame{Stripes(5, 9), Stripes(1, 20), Rotated(6), 1}};
  return design;
}

std::vector<DocumentFrame> EmulatedWhole(const Design& design) {
  return preview::PreviewEachDesignFrame(design, AssembleDesign(EachFrameHeldOnce(design)));
}

FrameCache MakeCache() {
  return FrameCache([](const Design& design) { return AssembleDesign(design); });
}

// Everything the window reads of a frame. The out instructions' addresses
// are left out: the routine a frame is emulated in alone is laid out
// otherwise than the whole design's.
void ExpectSameFrames(const std::vector<DocumentFrame>& kept, const std::vector<DocumentFrame>& whole) {
  ASSERT_EQ(kept.size(), whole.size());
  for (size_t index = 0; index < kept.size(); ++index) {
    SCOPED_TRACE("design frame " + std::to_string(index));
    const DocumentFrame& a = kept[index];
    const DocumentFrame& b = whole[index];
    ASSERT_EQ(a.outcome.error, b.outcome.error);
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.run.frameNumber, b.run.frameNumber);
    EXPECT_EQ(a.run.frame.width, b.run.frame.width);
    EXPECT_EQ(a.run.frame.height, b.run.frame.height);
    EXPECT_TRUE(a.run.frame.pixels == b.run.frame.pixels) << "the pictures differ";
    ASSERT_EQ(a.run.borderWrites.size(), b.run.borderWrites.size());
    for (size_t i = 0; i < a.run.borderWrites.size(); ++i) {
      const preview::BorderWrite& x = a.run.borderWrites[i];
      const preview::BorderWrite& y = b.run.borderWrites[i];
      EXPECT_EQ(std::tie(x.frame, x.tState, x.port, x.value, x.colour), std::tie(y.frame, y.tState, y.port, y.value, y.colour))
          << "write " << i;
    }
    EXPECT_EQ(a.rowStart, b.rowStart);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_EQ(a.palette, b.palette);
  }
}

struct Edit {
  std::string what;
  std::function<void(Design&)> apply;
  int emulated;  // design frames emulated again
  // The edited frame has no bottom part: it wakes at the phase the frames
  // before it leave, which a routine of its own may not, and where it does
  // not the whole loop is run.
  bool mayRunWhole = false;
};

void PaintBesidePaper(DesignFrame& frame) {
  BorderImage whole = frame.Whole();
  for (int column = 0; column < 8; ++column) whole.SetCell(column, kPaperFirstLine + 50, static_cast<uint8_t>(column % 6));
  frame.SetWhole(whole);
}

// Edits as the windows make them, one after another, to FourFrames.
std::vector<Edit> Edits() {
  return {
      {"a top cell of frame 1", [](Design& d) { d.frames[0].top.SetCell(5, 3, 4); }, 1},
      {"a bottom cell of frame 3", [](Design& d) { d.frames[2].bottom.SetCell(0, 23, SpacerCode); }, 1},
      {"a top cell of frame 2", [](Design& d) { d.frames[1].top.SetCell(9, 0, 3); }, 1, true},
      // The Background the next frame starts in changes with it.
      {"the last frame's Background", [](Design& d) { d.frames[3].palette[0] = 7; }, 1},
      {"frame 3 shows frame 1's pictures", [](Design& d) {
         d.frames[2].top = d.frames[0].top;
         d.frames[2].bottom = d.frames[0].bottom;
       }, 1},
      {"the holds", [](Design& d) { for (DesignFrame& frame : d.frames) frame.hold = 4; }, 0},
      {"a frame duplicated", [](Design& d) { d.frames.insert(d.frames.begin() + 1, d.frames[2]); }, 0},
      {"a frame removed", [](Design& d) { d.frames.erase(d.frames.begin()); }, 0},
      // A frame that paints the whole frame meets the ULA each frame and
      // reaches its HALT on its own phase, so the frame after it may wake
      // at another phase than the loop's strip frames: the whole loop runs.
      {"a line beside the paper painted", [](Design& d) { PaintBesidePaper(d.frames[2]); }, 1, true},
      {"a frame's bottom part cleared", [](Design& d) { d.frames[3].bottom = BorderImage(); }, 1, true},
  };
}

// Frames without a bottom part alone: the loop wakes at the phase it was
// entered at until a bottom part is painted, which may move every frame.
Design TopsOnly(TimingModel model, bool exitOnKeypress) {
  Design design = FourFrames(model, exitOnKeypress);
  for (DesignFrame& frame : design.frames) frame.bottom = BorderImage();
  return design;
}

std::vector<Edit> TopsOnlyEdits() {
  return {
      {"a top cell of frame 1", [](Design& d) { d.frames[0].top.SetCell(5, 3, 4); }, 1},
      {"the palette of frame 2", [](Design& d) { d.frames[1].palette[2] = 7; }, 1},
      {"a bottom cell of frame 4", [](Design& d) { d.frames[3].bottom.SetCell(2, 4, 1); }, 1, true},
      {"the bottom part cleared again", [](Design& d) { d.frames[3].bottom = BorderImage(); }, 0, true},
  };
}

void ProveEdits(Design design, const std::vector<Edit>& edits) {
  FrameCache cache = MakeCache();
  ExpectSameFrames(cache.Update(design), EmulatedWhole(design));
  EXPECT_EQ(cache.Emulated(), static_cast<int>(design.frames.size()));
  std::vector<Design> before;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    before.push_back(design);
    edit.apply(design);
    ExpectSameFrames(cache.Update(design), EmulatedWhole(design));
    if (edit.mayRunWhole && cache.Emulated() == static_cast<int>(design.frames.size())) {
      EXPECT_TRUE(cache.WholeChecked());
    } else {
      EXPECT_EQ(cache.Emulated(), edit.emulated);
      EXPECT_FALSE(cache.WholeChecked());
      EXPECT_FALSE(cache.CheckWhole()) << "the whole routine fits";
    }
  }
  // Undone, the edit before comes back from what the design before held.
  SCOPED_TRACE("undone");
  ExpectSameFrames(cache.Update(before.back()), EmulatedWhole(before.back()));
}

TEST(FrameCacheTest, EditedDesignsDrawAsTheirWholeEmulationOnEveryMachine) {
  for (TimingModel model : kModels) {
    for (bool exit : {true, false}) {
      SCOPED_TRACE(std::string(MachineFor(model).names.message) + (exit ? ", keypress exit" : ", no exit"));
      ProveEdits(FourFrames(model, exit), Edits());
      ProveEdits(TopsOnly(model, exit), TopsOnlyEdits());
    }
  }
}

// The stack below the lowest Org the ULA leaves alone lies in contended memory.
TEST(FrameCacheTest, EditedDesignsDrawAsTheirWholeEmulationAtTheLowestOrg) {
  for (TimingModel model : {TimingModel::Spectrum48K, TimingModel::Spectrum128K}) {
    SCOPED_TRACE(std::string(MachineFor(model).names.message));
    Design design = FourFrames(model, true);
    design.org = Org::Parse("32768");
    ProveEdits(design, Edits());
  }
}

TEST(FrameCacheTest, TheRoutinesOptionsAndManyChangedFramesRunTheWholeLoop) {
  FrameCache cache = MakeCache();
  Design design = FourFrames(TimingModel::Spectrum48K, true);
  cache.Update(design);
  const struct {
    std::string what;
    std::function<void(Design&)> apply;
  } changes[] = {
      {"the machine", [](Design& d) { d.timing = TimingModel::Pentagon; }},
      {"the Org", [](Design& d) { d.org = Org::Parse("45000"); }},
      {"the keypress exit", [](Design& d) { d.exitOnKeypress = false; }},
      {"three frames of four", [](Design& d) { for (int f = 0; f < 3; ++f) d.frames[static_cast<size_t>(f)].palette[2] = 7; }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply(design);
    ExpectSameFrames(cache.Update(design), EmulatedWhole(design));
    EXPECT_EQ(cache.Emulated(), 4);
    EXPECT_TRUE(cache.WholeChecked());
  }
}

// A still picture is the still routine, whose frame is not the one a
// routine of several frames draws: it is emulated whole every time, and a
// design that grows from it is too.
TEST(FrameCacheTest, AStillPictureIsEmulatedWholeEveryTime) {
  FrameCache cache = MakeCache();
  Design design = FourFrames(TimingModel::Spectrum48K, true);
  design.frames.resize(1);
  ExpectSameFrames(cache.Update(design), EmulatedWhole(design));
  design.frames[0].top.SetCell(1, 1, 2);
  ExpectSameFrames(cache.Update(design), EmulatedWhole(design));
  EXPECT_EQ(cache.Emulated(), 1);
  design.frames.push_back(design.frames[0]);
  ExpectSameFrames(cache.Update(design), EmulatedWhole(design));
  EXPECT_EQ(cache.Emulated(), 2);
}

// A palette slot without a colour is refused by the frame's own routine:
// the reason is the whole routine's, in its words.
TEST(FrameCacheTest, AnEditTheExportsRefuseGivesTheWholeRoutinesReason) {
  FrameCache cache = MakeCache();
  Design design = FourFrames(TimingModel::Spectrum128K, true);
  cache.Update(design);
  design.frames[2].palette[3] = kNoColour;
  const std::vector<DocumentFrame> whole = EmulatedWhole(design);
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_FALSE(whole.front().outcome.ok());
  ExpectSameFrames(cache.Update(design), whole);
  // Mended, the loop is run whole again.
  design.frames[2].palette[3] = 1;
  ExpectSameFrames(cache.Update(design), EmulatedWhole(design));
  EXPECT_EQ(cache.Emulated(), 4);
}

// A frame's own routine fits where the whole one no longer does: the frames
// are shown at once, and the check of the whole routine turns them into its
// reason.
TEST(FrameCacheTest, AnEditThatOverfillsTheMemoryIsFoundByTheWholeCheck) {
  Design design = FourFrames(TimingModel::Spectrum48K, true);
  const DesignSize size = MeasureDesign(design);
  ASSERT_TRUE(size.Fits());
  // The Org that leaves the code just room enough.
  design.org = Org::Parse(std::to_string(design.org.address + size.roomBytes - size.codeBytes));
  ASSERT_TRUE(MeasureDesign(design).Fits());
  FrameCache cache = MakeCache();
  ASSERT_TRUE(cache.Update(design).front().outcome.ok());
  design.frames[3].top = Stripes(8, 24);
  ASSERT_FALSE(MeasureDesign(design).Fits());
  cache.Update(design);
  EXPECT_EQ(cache.Emulated(), 1);
  ASSERT_FALSE(cache.WholeChecked());
  EXPECT_TRUE(cache.CheckWhole());
  const std::vector<DocumentFrame> whole = EmulatedWhole(design);
  ASSERT_FALSE(whole.front().outcome.ok());
  ExpectSameFrames(cache.Frames(), whole);
  EXPECT_FALSE(cache.CheckWhole()) << "checked once";
}

}  // namespace
}  // namespace qf
