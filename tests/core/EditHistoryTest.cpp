// Undo and redo of the document: what a step is, what undo brings back, the
// modified flag across undo, and how much a long history keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BorderDocument.h"
#include "BorderFile.h"
#include "CoreTestFiles.h"

namespace qf {
namespace {

using testsupport::ScratchFolder;

// One painting drag across the whole width of a row.
void Drag(BorderDocument& document, Strip strip, int row, uint8_t slot) {
  // The bracket joins the 48 PaintCell calls into one step; without it one Undo would not take the
  // whole row back.
  document.BeginStep();
  // A cell spans three units, so the units 0, 3, ... 141 paint each of the row's 48 cells once.
  for (int unit = 0; unit < 144; unit += 3) document.PaintCell(strip, row, unit, slot);
  document.EndStep();
}

// Three steps are made: one cell, a drag over the same row of the top strip, and a drag in the
// bottom strip. The single cell holds slot 4 when the drag overwrites it with 1, so undo has to
// bring back what each cell held before, not just clear the row.
TEST(EditHistoryTest, ADragIsOneStepThatUndoRestoresAndRedoRepeats) {
  BorderDocument document;
  document.PaintCell(Strip::Top, 2, 0, 4);
  const BorderImage beforeDrag = document.Picture(Strip::Top);
  Drag(document, Strip::Top, 2, 1);
  Drag(document, Strip::Bottom, 23, 5);
  const BorderImage afterTop = document.Picture(Strip::Top), afterBottom = document.Picture(Strip::Bottom);

  document.Undo();
  EXPECT_EQ(document.Picture(Strip::Bottom), BorderImage());
  EXPECT_EQ(document.Picture(Strip::Top), afterTop);
  document.Undo();
  EXPECT_EQ(document.Picture(Strip::Top), beforeDrag);
  document.Redo();
  document.Redo();
  EXPECT_EQ(document.Picture(Strip::Top), afterTop);
  EXPECT_EQ(document.Picture(Strip::Bottom), afterBottom);
  EXPECT_FALSE(document.CanRedo());
  // Three undos empty the history: the bottom drag, the top drag, then the single cell painted
  // first.
  document.Undo();
  document.Undo();
  document.Undo();
  EXPECT_EQ(document.Picture(Strip::Top), BorderImage());
  EXPECT_FALSE(document.CanUndo());
}

TEST(EditHistoryTest, UndoAfterLoadRestoresThePictureAndThePaletteItReplaced) {
  ScratchFolder scratch;
  BorderImage filePicture;
  // Slot 5 followed by three spacers gives the load something to merge; after it, column 1 reads 5
  // instead of SpacerCode.
  filePicture.SetCell(0, 0, 5);
  for (int column = 1; column <= 3; ++column) filePicture.SetCell(column, 0, SpacerCode);
  ASSERT_TRUE(SaveBorderFile(scratch.File("f.bdr"), filePicture, {7, 6, 5, 4, 3, 2}).ok());

  BorderDocument document;
  document.PaintCell(Strip::Top, 9, 9, 3);
  // Slot 1 is 7 here and 6 in the file, so a load or an undo that left the palette alone would be
  // noticed.
  document.SetPaletteSlot(1, 7);
  const BorderImage painted = document.Picture(Strip::Top);
  const PaletteColours palette = document.Palette();
  ASSERT_TRUE(document.LoadPicture(Strip::Top, scratch.File("f.bdr")).ok());
  EXPECT_FALSE(document.IsModified());

  std::vector<unsigned> told;
  // Subscribing after the load leaves only the undo to be heard. The picture, the palette and the
  // flag must arrive in a single call, and the exact comparison also rules out a bottom picture
  // change.
  document.Subscribe([&told](unsigned change) { told.push_back(change); });
  document.Undo();
  EXPECT_EQ(document.Picture(Strip::Top), painted);
  EXPECT_EQ(document.Palette(), palette);
  EXPECT_TRUE(document.IsModified());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], kTopPictureChanged | kPaletteChanged | kModifiedChanged);

  document.Redo();
  EXPECT_EQ(document.Palette(), (PaletteColours{7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(document.Picture(Strip::Top).Cell(1, 0), 5) << "the load's merge is part of its step";
  EXPECT_FALSE(document.IsModified());
}

TEST(EditHistoryTest, UndoingBackToTheSavedStateClearsTheModifiedFlag) {
  ScratchFolder scratch;
  BorderDocument document;
  document.PaintCell(Strip::Bottom, 0, 0, 1);
  ASSERT_TRUE(document.SavePicture(Strip::Bottom, scratch.File("b.bdr")).ok());
  document.PaintCell(Strip::Bottom, 1, 0, 2);
  EXPECT_TRUE(document.IsModified(Strip::Bottom));
  document.Undo();
  EXPECT_FALSE(document.IsModified());
  document.Undo();
  EXPECT_TRUE(document.IsModified(Strip::Bottom)) << "before the save";
  document.Redo();
  EXPECT_FALSE(document.IsModified());

  // Once the saved state is undone and replaced by a new edit, no undo leads back to it.
  document.Undo();
  // Painting here drops the undone step from the redo side. The next undo gives an empty cell,
  // while the file holds slot 1, so the strip still differs from its save.
  document.PaintCell(Strip::Bottom, 0, 0, 3);
  document.Undo();
  EXPECT_TRUE(document.IsModified(Strip::Bottom));
}

// Eight calls make four steps, because the five Org texts in a row join into one. Undo then walks
// back through the keypress exit, the second Org, the timing and the first Org.
TEST(EditHistoryTest, OptionsAreStepsThatLeaveThePicturesSaved) {
  BorderDocument document;
  for (const char* typed : {"3", "32", "327", "3276", "32768"}) document.SetOrgText(typed);
  document.SetTiming(TimingModel::Pentagon);
  document.SetOrgText("32769");
  document.SetExitOnKeypress(false);
  EXPECT_FALSE(document.IsModified());

  document.Undo();
  EXPECT_TRUE(document.ExitOnKeypress());
  document.Undo();
  EXPECT_EQ(document.OrgText(), "32768") << "typing after another option is a new step";
  document.Undo();
  EXPECT_EQ(document.Timing(), TimingModel::Spectrum48K);
  document.Undo();
  EXPECT_EQ(document.OrgText(), "40000") << "typing in the field is one step";
  EXPECT_FALSE(document.CanUndo());
}

TEST(EditHistoryTest, AnOpenStepIsClosedBeforeAnythingIsUndone) {
  BorderDocument document;
  document.BeginStep();
  document.PaintCell(Strip::Top, 0, 0, 2);
  // The flag is read before EndStep, so it cannot wait for the step to be closed.
  EXPECT_TRUE(document.IsModified()) << "the flag turns while the drag goes on";
  document.Undo();
  EXPECT_EQ(document.Picture(Strip::Top).Cell(0, 0), 2) << "nothing is undone in the middle of a drag";
  document.EndStep();
  document.Undo();
  EXPECT_EQ(document.Picture(Strip::Top).Cell(0, 0), 0);
}

TEST(EditHistoryTest, AThousandFullWidthDragsAreAllKeptInProportionToWhatChanged) {
  BorderDocument document;
  // Every drag must change all 48 cells for the size bound to mean anything. A strip's row comes
  // round again after 24 steps, when the slot has moved on: step 0 paints slot 1 and step 24
  // paints slot 1 + 24 % 5 = 5.
  for (int step = 0; step < 1200; ++step) Drag(document, step % 2 ? Strip::Top : Strip::Bottom, step % kRows,
                                                static_cast<uint8_t>(1 + step % 5));
  EXPECT_EQ(document.History().StepCount(), 1200u);
  // A step holds the 48 cells it changed at 4 bytes each, not two 1152-byte
  // pictures: the whole history is under a quarter of such copies.
  EXPECT_LT(document.History().Bytes(), 1200u * 2u * kCellCount / 4u);
  // Counting the undos shows that each step kept can really be taken back, down to two empty
  // pictures.
  int undone = 0;
  while (document.CanUndo()) {
    document.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 1200);
  EXPECT_EQ(document.Picture(Strip::Top), BorderImage());
  EXPECT_EQ(document.Picture(Strip::Bottom), BorderImage());
}

TEST(EditHistoryTest, TheOldestStepsGoOnlyPastTheLimit) {
  BorderDocument document;
  const int steps = static_cast<int>(EditHistory::kMaxSteps) + 10;
  // Alternating between 2 and 1 makes each call after the first a real change, since setting the
  // same colour twice would change nothing. Unlike Org texts, palette changes in a row stay
  // separate steps, so they can fill the history.
  for (int step = 0; step < steps; ++step) document.SetPaletteSlot(0, step % 2 ? 1 : 2);
  EXPECT_EQ(document.History().StepCount(), EditHistory::kMaxSteps);
  EXPECT_TRUE(document.IsModified()) << "the saved state has left the history";
}

}  // namespace
}  // namespace qf
