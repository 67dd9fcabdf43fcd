// The document as a design: its frames, their undo steps, the frame an
// undo shows, the modified flag once a design is involved, design files.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BorderDocument.h"
#include "CoreTestFiles.h"
#include "DesignFile.h"

namespace qf {
namespace {

using testsupport::ScratchFolder;

// Each frame is told apart by the slot of its top picture's first cell.
std::vector<int> Marks(const BorderDocument& document) {
  std::vector<int> marks;
  for (int frame = 0; frame < document.FrameCount(); ++frame) marks.push_back(document.Frame(frame).top.Cell(0, 0));
  return marks;
}

std::vector<int> Holds(const BorderDocument& document) {
  std::vector<int> holds;
  for (int frame = 0; frame < document.FrameCount(); ++frame) holds.push_back(document.Frame(frame).hold);
  return holds;
}

// Frames marked 1, 2, 3 with holds 1, 2, 3 and palettes of their own; the second one current.
void MakeThreeFrames(BorderDocument& document) {
  for (int mark = 1; mark <= 3; ++mark) {
    if (mark > 1) document.AddFrame();
    document.PaintCell(Strip::Top, 0, 0, static_cast<uint8_t>(mark));
    document.SetPaletteSlot(0, mark + 3);
    document.SetHold(document.CurrentFrame(), mark);
  }
  document.SelectFrame(1);
}

struct FrameCase {
  const char* name;
  std::function<void(BorderDocument&)> change;
  std::vector<int> marks;
  std::vector<int> holds;
  int current;
};

TEST(DocumentFramesTest, EachFrameChangeIsOneStepThatUndoAndRedoTakeBackAndRepeat) {
  const std::vector<FrameCase> cases = {
      {"add", [](BorderDocument& d) { d.AddFrame(); }, {1, 2, 0, 3}, {1, 2, 2, 3}, 2},
      {"duplicate", [](BorderDocument& d) { d.DuplicateFrame(); }, {1, 2, 2, 3}, {1, 2, 2, 3}, 2},
      {"delete", [](BorderDocument& d) { d.DeleteFrame(); }, {1, 3}, {1, 3}, 1},
      {"move the current one right", [](BorderDocument& d) { d.MoveFrame(1, 2); }, {1, 3, 2}, {1, 3, 2}, 2},
      {"move another one past it", [](BorderDocument& d) { d.MoveFrame(0, 2); }, {2, 3, 1}, {2, 3, 1}, 0},
      {"move another one before it", [](BorderDocument& d) { d.MoveFrame(2, 0); }, {3, 1, 2}, {3, 1, 2}, 2},
      {"hold", [](BorderDocument& d) { d.SetHold(2, 255); }, {1, 2, 3}, {1, 2, 255}, 1},
  };
  for (const FrameCase& c : cases) {
    BorderDocument document;
    MakeThreeFrames(document);
    const Design before = document.CurrentDesign();
    const size_t steps = document.History().StepCount();
    std::vector<unsigned> told;
    document.Subscribe([&told](unsigned change) { told.push_back(change); });

    c.change(document);
    EXPECT_EQ(document.History().StepCount(), steps + 1) << c.name;
    EXPECT_EQ(Marks(document), c.marks) << c.name;
    EXPECT_EQ(Holds(document), c.holds) << c.name;
    EXPECT_EQ(document.CurrentFrame(), c.current) << c.name;
    ASSERT_EQ(told.size(), 1u) << c.name;
    EXPECT_TRUE(told[0] & kFramesChanged) << c.name;
    // What is shown is the current frame's, palette included.
    EXPECT_EQ(document.Picture(Strip::Top).Cell(0, 0), c.marks[static_cast<size_t>(c.current)]) << c.name;
    const Design after = document.CurrentDesign();

    document.Undo();
    EXPECT_EQ(document.CurrentDesign(), before) << c.name;
    EXPECT_EQ(document.CurrentFrame(), 1) << c.name;
    EXPECT_EQ(document.Palette()[0], 5) << c.name;
    document.Redo();
    EXPECT_EQ(document.CurrentDesign(), after) << c.name;
    EXPECT_EQ(document.CurrentFrame(), c.current) << c.name;
  }
}

// A move or a hold keeps no frame: a long history of them stays small.
TEST(DocumentFramesTest, MovesAndHoldsKeepNoFrameInTheHistory) {
  BorderDocument document;
  for (int i = 0; i < 15; ++i) document.DuplicateFrame();
  const size_t withFrames = document.History().Bytes();
  for (int i = 0; i < 1000; ++i) {
    document.SetHold(i % 16, 2 + i % 200);
    document.MoveFrame(i % 16, (i + 5) % 16);
  }
  // Far below a frame (2 x 1152 cells) a step.
  EXPECT_LT(document.History().Bytes() - withFrames, 2000u * 400u);
  EXPECT_GT(withFrames, 15u * 2u * kCellCount) << "a duplicate keeps the frame it put in";
}

TEST(DocumentFramesTest, ANewFrameIsEmptyWithTheCurrentPaletteAndHold) {
  BorderDocument document;
  MakeThreeFrames(document);
  document.AddFrame();
  const DesignFrame added = document.Frame(2);
  EXPECT_EQ(added.top, BorderImage());
  EXPECT_EQ(added.bottom, BorderImage());
  EXPECT_EQ(added.palette, document.Frame(1).palette);
  EXPECT_EQ(added.hold, 2);
}

TEST(DocumentFramesTest, RefusedFrameChangesChangeNothingAndTellNobody) {
  BorderDocument document;
  int told = 0;
  document.Subscribe([&told](unsigned) { ++told; });
  document.DeleteFrame();  // the only frame stays
  document.MoveFrame(0, 1);
  document.SetHold(0, 0);
  document.SetHold(0, 256);
  document.SetHold(0, 1);  // already so
  document.SelectFrame(1);
  EXPECT_EQ(document.FrameCount(), 1);
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(document.CanUndo());
}

TEST(DocumentFramesTest, UndoingAnEditOfAnotherFrameShowsThatFrameFirst) {
  BorderDocument document;
  MakeThreeFrames(document);
  document.SelectFrame(0);
  document.PaintCell(Strip::Bottom, 4, 0, 5);
  document.SetPaletteSlot(1, 7);
  document.SelectFrame(2);
  document.SetOrgText("32768");  // the design's, not the frame's
  std::vector<unsigned> told;
  document.Subscribe([&told](unsigned change) { told.push_back(change); });

  document.Undo();  // the Org: the frame shown stays, with its own palette
  EXPECT_EQ(document.OrgText(), "40000");
  EXPECT_EQ(document.CurrentFrame(), 2);
  EXPECT_EQ(document.Palette()[0], 6);
  document.Undo();  // the palette of frame 0
  EXPECT_EQ(document.CurrentFrame(), 0);
  EXPECT_TRUE(told.back() & kFramesChanged);
  EXPECT_EQ(document.Palette()[1], 1);
  EXPECT_EQ(document.Frame(2).palette[1], 1);
  document.SelectFrame(1);
  document.Undo();  // the cell of frame 0
  EXPECT_EQ(document.CurrentFrame(), 0);
  EXPECT_EQ(document.Picture(Strip::Bottom).Cell(0, 4), 0);
  document.Redo();
  EXPECT_EQ(document.Picture(Strip::Bottom).Cell(0, 4), 5);
  EXPECT_EQ(document.Frame(1).bottom, BorderImage()) << "the cell went back to its own frame";
}

// A hold step keeps the pictures shown, but undone or redone from another
// frame it shows its own frame again: the listeners must hear of that as of
// a frame chosen, or they go on showing the other frame's pictures and palette.
TEST(DocumentFramesTest, UndoingAHoldOfAnotherFrameTellsWhatChoosingThatFrameTells) {
  BorderDocument document;
  MakeThreeFrames(document);
  std::vector<unsigned> told;
  document.Subscribe([&told](unsigned change) { told.push_back(change); });
  document.SelectFrame(0);
  ASSERT_EQ(told.size(), 1u);
  const unsigned choosing = told[0] & ~kModifiedChanged;
  document.SelectFrame(1);
  document.SetHold(1, 9);
  for (const bool redo : {false, true}) {
    document.SelectFrame(redo ? 2 : 0);
    told.clear();
    redo ? document.Redo() : document.Undo();
    EXPECT_EQ(document.CurrentFrame(), 1) << "redo " << redo;
    EXPECT_EQ(document.Frame(1).hold, redo ? 9 : 2) << "redo " << redo;
    ASSERT_EQ(told.size(), 1u) << "redo " << redo;
    EXPECT_EQ(told[0] & choosing, choosing) << "redo " << redo;
  }
}

// A drag under way when another frame is chosen keeps its cells on their frame.
TEST(DocumentFramesTest, AStepOpenAcrossAFrameChangeSplitsAtIt) {
  BorderDocument document;
  MakeThreeFrames(document);
  document.BeginStep();
  document.PaintCell(Strip::Top, 9, 0, 4);
  document.SelectFrame(2);
  document.PaintCell(Strip::Top, 9, 0, 5);
  document.EndStep();
  EXPECT_EQ(document.Frame(1).top.Cell(0, 9), 4);
  EXPECT_EQ(document.Frame(2).top.Cell(0, 9), 5);
  document.Undo();
  EXPECT_EQ(document.Frame(2).top.Cell(0, 9), 0);
  EXPECT_EQ(document.Frame(1).top.Cell(0, 9), 4);
  document.Undo();
  EXPECT_EQ(document.CurrentFrame(), 1);
  EXPECT_EQ(document.Picture(Strip::Top).Cell(0, 9), 0);
}

struct ModifiedCase {
  const char* name;
  std::function<void(BorderDocument&)> edit;
};

// Once the document is a design, every difference from its file counts.
TEST(DocumentFramesTest, ADesignIsModifiedByAnythingThatDiffersFromItsLastSave) {
  ScratchFolder scratch;
  const std::vector<ModifiedCase> cases = {
      {"org", [](BorderDocument& d) { d.SetOrgText("32768"); }},
      {"timing", [](BorderDocument& d) { d.SetTiming(TimingModel::SamCoupe); }},
      {"keypress exit", [](BorderDocument& d) { d.SetExitOnKeypress(false); }},
      {"hold", [](BorderDocument& d) { d.SetHold(0, 3); }},
      {"add", [](BorderDocument& d) { d.AddFrame(); }},
      {"cell", [](BorderDocument& d) { d.PaintCell(Strip::Bottom, 0, 0, 1); }},
  };
  for (const ModifiedCase& c : cases) {
    BorderDocument document;
    ASSERT_TRUE(document.SaveDesign(scratch.File("one.qfd")).ok());
    EXPECT_TRUE(document.HoldsDesign());
    EXPECT_FALSE(document.IsModified()) << c.name;
    c.edit(document);
    EXPECT_TRUE(document.IsModified()) << c.name;
    document.Undo();
    EXPECT_FALSE(document.IsModified()) << c.name;
  }
  // Without a design file, more than one frame is a design too; back to one, the still rules hold.
  BorderDocument document;
  document.AddFrame();
  EXPECT_TRUE(document.IsModified());
  document.SetOrgText("1234");
  document.Undo();
  document.Undo();
  EXPECT_FALSE(document.HoldsDesign());
  document.SetOrgText("1234");
  EXPECT_FALSE(document.IsModified()) << "a still picture's options are settings, not work";
}

// The flag says whether the work differs from the file, not which steps led
// here: a change taken back by hand, not by undo, leaves nothing to save,
// and the listeners hear the flag turn both ways.
TEST(DocumentFramesTest, WorkThatComesBackToTheOpenedDesignIsNotModified) {
  ScratchFolder scratch;
  const std::vector<ModifiedCase> roundTrips = {
      {"SAM and then 48K again",
       [](BorderDocument& d) {
         d.SetTiming(TimingModel::SamCoupe);
         d.SetTiming(TimingModel::Spectrum48K);
       }},
      {"an Org typed and typed back",
       [](BorderDocument& d) {
         d.SetOrgText("4000");
         d.SetTiming(TimingModel::Pentagon);
         d.SetOrgText("40000");
         d.SetTiming(TimingModel::Spectrum48K);
       }},
      {"a cell painted and painted back",
       [](BorderDocument& d) {
         d.PaintCell(Strip::Top, 0, 0, 5);
         d.PaintCell(Strip::Top, 0, 0, 2);
       }},
      {"a palette slot and back",
       [](BorderDocument& d) {
         d.SetPaletteSlot(0, 1);
         d.SetPaletteSlot(0, 5);
       }},
      {"a frame added and deleted",
       [](BorderDocument& d) {
         d.AddFrame();
         d.DeleteFrame();
       }},
      {"a frame moved and moved back",
       [](BorderDocument& d) {
         d.MoveFrame(0, 2);
         d.MoveFrame(2, 0);
       }},
  };
  for (const ModifiedCase& c : roundTrips) {
    BorderDocument saved;
    MakeThreeFrames(saved);
    const std::string path = scratch.File("anim.qfd");
    ASSERT_TRUE(saved.SaveDesign(path).ok());
    BorderDocument document;
    ASSERT_TRUE(document.LoadDesign(path).ok());
    document.SelectFrame(1);
    std::vector<unsigned> told;
    document.Subscribe([&told](unsigned change) { told.push_back(change); });
    c.edit(document);
    EXPECT_FALSE(document.IsModified()) << c.name;
    ASSERT_FALSE(told.empty()) << c.name;
    EXPECT_TRUE(told.front() & kModifiedChanged) << c.name;
    EXPECT_TRUE(told.back() & kModifiedChanged) << c.name;
    EXPECT_TRUE(document.CanUndo()) << c.name << ": the steps stay";
  }
}

// Keys typed in the Org field make one step, but never one that reaches
// back over a save: the Org typed after it is unsaved work.
TEST(DocumentFramesTest, TypingInTheOrgFieldAfterASaveIsAChangeFromTheSave) {
  ScratchFolder scratch;
  BorderDocument document;
  document.AddFrame();
  document.SetOrgText("3");
  ASSERT_TRUE(document.SaveDesign(scratch.File("typed.qfd")).ok());
  document.SetOrgText("32");
  document.SetOrgText("32768");
  EXPECT_TRUE(document.IsModified());
  document.Undo();
  EXPECT_EQ(document.OrgText(), "3");
  EXPECT_FALSE(document.IsModified());
  document.Redo();
  EXPECT_EQ(document.OrgText(), "32768");
  EXPECT_TRUE(document.IsModified());
}

// The hold box sets a hold at every key and arrow click: holds of one frame
// in a row are one step, as typing in the Org field is.
TEST(DocumentFramesTest, HoldsOfOneFrameInARowAreOneStep) {
  BorderDocument document;
  MakeThreeFrames(document);
  const size_t steps = document.History().StepCount();
  for (int hold = 3; hold <= 22; ++hold) document.SetHold(1, hold);
  EXPECT_EQ(document.History().StepCount(), steps + 1);
  document.Undo();
  EXPECT_EQ(Holds(document), (std::vector<int>{1, 2, 3}));
  document.Redo();
  EXPECT_EQ(Holds(document), (std::vector<int>{1, 22, 3}));
}

struct HoldBreak {
  const char* name;
  std::function<void(BorderDocument&)> act;
};

// Whatever comes between two holds of a frame makes the second one a step
// of its own, which one undo takes back alone.
TEST(DocumentFramesTest, AHoldAfterAnyOtherChangeIsAStepOfItsOwn) {
  const std::vector<HoldBreak> breaks = {
      {"another frame's hold", [](BorderDocument& d) { d.SetHold(2, 7); }},
      {"a cell", [](BorderDocument& d) { d.PaintCell(Strip::Top, 3, 0, 1); }},
      {"another frame chosen and this one again", [](BorderDocument& d) {
         d.SelectFrame(0);
         d.SelectFrame(1);
       }},
      {"an undo and a redo", [](BorderDocument& d) {
         d.Undo();
         d.Redo();
       }},
      {"a move", [](BorderDocument& d) {
         d.MoveFrame(0, 2);
         d.MoveFrame(2, 0);
       }},
  };
  for (const HoldBreak& between : breaks) {
    BorderDocument document;
    MakeThreeFrames(document);
    document.SetHold(1, 5);
    between.act(document);
    const size_t steps = document.History().StepCount();
    document.SetHold(1, 6);
    EXPECT_EQ(document.History().StepCount(), steps + 1) << between.name;
    document.Undo();
    EXPECT_EQ(document.Frame(1).hold, 5) << between.name;
  }
}

// Nor does a run of holds reach back over a save: the hold set after it is unsaved work.
TEST(DocumentFramesTest, AHoldSetAfterASaveIsAChangeFromTheSave) {
  ScratchFolder scratch;
  BorderDocument document;
  MakeThreeFrames(document);
  document.SetHold(1, 5);
  ASSERT_TRUE(document.SaveDesign(scratch.File("held.qfd")).ok());
  document.SetHold(1, 50);
  document.SetHold(1, 51);
  EXPECT_TRUE(document.IsModified());
  document.Undo();
  EXPECT_EQ(document.Frame(1).hold, 5);
  EXPECT_FALSE(document.IsModified());
  document.Redo();
  EXPECT_EQ(document.Frame(1).hold, 51);
  EXPECT_TRUE(document.IsModified());
}

TEST(DocumentFramesTest, ADesignFileGivesBackTheWholeDesignWithANewHistory) {
  ScratchFolder scratch;
  BorderDocument written;
  MakeThreeFrames(written);
  written.SetTiming(TimingModel::Pentagon);
  written.SetOrgText("$8000");
  written.SetExitOnKeypress(false);
  const std::string path = scratch.File("three.qfd");
  ASSERT_TRUE(written.SaveDesign(path).ok());
  EXPECT_FALSE(written.IsModified());
  EXPECT_EQ(written.DesignPath(), path);

  BorderDocument read;
  read.PaintCell(Strip::Top, 0, 0, 1);
  std::vector<unsigned> told;
  read.Subscribe([&told](unsigned change) { told.push_back(change); });
  ASSERT_TRUE(read.LoadDesign(path).ok());
  EXPECT_EQ(read.CurrentDesign(), written.CurrentDesign());
  EXPECT_EQ(read.CurrentFrame(), 0);
  EXPECT_EQ(read.Palette(), written.Frame(0).palette);
  EXPECT_FALSE(read.IsModified());
  EXPECT_FALSE(read.CanUndo());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0] & kDesignFileChanged);
}

TEST(DocumentFramesTest, ARefusedDesignFileChangesNothingAndTellsNobody) {
  ScratchFolder scratch;
  testsupport::WriteBytes(scratch.File("damaged.qfd"), std::vector<uint8_t>{'{', '"', 'f'});
  BorderDocument document;
  MakeThreeFrames(document);
  const Design before = document.CurrentDesign();
  int told = 0;
  document.Subscribe([&told](unsigned) { ++told; });
  for (const std::string& path : {scratch.File("damaged.qfd"), scratch.File("missing.qfd")}) {
    EXPECT_FALSE(document.LoadDesign(path).ok()) << path;
    EXPECT_EQ(document.CurrentDesign(), before);
    EXPECT_EQ(document.CurrentFrame(), 1);
    EXPECT_TRUE(document.CanUndo());
    EXPECT_TRUE(document.DesignPath().empty());
  }
  EXPECT_EQ(told, 0);
}

// A border file loads into, and saves from, the frame shown, palette and all.
TEST(DocumentFramesTest, BorderFilesWorkOnTheCurrentFrameOnly) {
  ScratchFolder scratch;
  BorderDocument document;
  MakeThreeFrames(document);
  const std::string path = scratch.File("middle.bdr");
  ASSERT_TRUE(document.SavePicture(Strip::Top, path).ok());
  document.SelectFrame(2);
  ASSERT_TRUE(document.LoadPicture(Strip::Top, path).ok());
  EXPECT_EQ(Marks(document), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(document.Frame(2).palette, document.Frame(1).palette);
  EXPECT_NE(document.Frame(0).palette, document.Frame(1).palette);
  document.Undo();
  EXPECT_EQ(Marks(document), (std::vector<int>{1, 2, 3}));
}

TEST(DocumentFramesTest, TheExportedDesignMergesEveryTopPictureAndTheDocumentKeepsItsCells) {
  BorderDocument document;
  BorderImage runs;
  for (int column = 0; column < 3; ++column) runs.SetCell(column, 2, SpacerCode);
  document.ReplacePicture(Strip::Top, runs);
  document.DuplicateFrame();
  const Design exported = document.ExportedDesign();
  for (const DesignFrame& frame : exported.frames) EXPECT_EQ(frame.top.Cell(0, 2), 0);
  EXPECT_EQ(document.Frame(0).top.Cell(0, 2), SpacerCode);
  EXPECT_EQ(document.CurrentDesign().frames[1].top.Cell(0, 2), SpacerCode);
}

}  // namespace
}  // namespace qf
