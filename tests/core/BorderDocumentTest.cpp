// The document's rules: loads with the spacer merge, the modified flag, the
// notifications every edit sends, and the image each timing model makes.

#include "BorderDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BorderFile.h"
#include "CoreTestFiles.h"

namespace qf {
namespace {

using testsupport::ScratchFolder;

// Three spacers in a row of the picture, where a merge makes one colour cell.
BorderImage WithSpacerRun(int row) {
  BorderImage picture;
  // Column 0 holds the colour that a merge spreads into the run, so after a merge column 1 holds
  // 2.
  picture.SetCell(0, row, 2);
  for (int column = 1; column <= 3; ++column) picture.SetCell(column, row, SpacerCode);
  return picture;
}

// True only while all three spacers stand. A false result says that the run was broken, not what
// replaced it.
bool HasSpacerRun(const BorderImage& picture, int row) {
  return picture.Cell(1, row) == SpacerCode && picture.Cell(2, row) == SpacerCode &&
         picture.Cell(3, row) == SpacerCode;
}

// Subscribes a recorder before each test body, so changes holds one bit mask for each notification
// in the order sent.
class BorderDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.Subscribe([this](unsigned change) { changes.push_back(change); });
  }

  std::string SavedFile(const std::string& name, const BorderImage& picture, const PaletteColours& palette) {
    const std::string path = scratch.File(name);
    EXPECT_TRUE(SaveBorderFile(path, picture, palette).ok());
    return path;
  }

  ScratchFolder scratch;
  BorderDocument document;
  std::vector<unsigned> changes;
};

TEST_F(BorderDocumentTest, LoadingEitherPictureMergesOnlyTheTopOne) {
  // One file serves both strips, so any difference between them comes from the document and not
  // from the data.
  const std::string file = SavedFile("runs.bdr", WithSpacerRun(4), {7, 6, 5, 4, 3, 2});

  ASSERT_TRUE(document.LoadPicture(Strip::Bottom, file).ok());
  EXPECT_TRUE(HasSpacerRun(document.Picture(Strip::Bottom), 4)) << "the bottom picture is never merged";
  EXPECT_EQ(document.Palette(), (PaletteColours{7, 6, 5, 4, 3, 2}));

  ASSERT_TRUE(document.LoadPicture(Strip::Top, file).ok());
  EXPECT_FALSE(HasSpacerRun(document.Picture(Strip::Top), 4));
  EXPECT_EQ(document.Picture(Strip::Top).Cell(1, 4), 2) << "the run becomes a cell in the colour before it";
  EXPECT_FALSE(document.IsModified());
  ASSERT_FALSE(changes.empty());
  // Only the two picture bits are compared, since a load may report other changes in the same
  // mask.
  EXPECT_EQ(changes.back() & (kTopPictureChanged | kBottomPictureChanged), kTopPictureChanged);
}

TEST_F(BorderDocumentTest, LoadingTheBottomMergesATopPictureEditedIntoRuns) {
  // ReplacePicture stores the run unmerged, which lets the test see that the later load of the
  // other strip merges it.
  document.ReplacePicture(Strip::Top, WithSpacerRun(9));
  ASSERT_TRUE(document.LoadPicture(Strip::Bottom, SavedFile("plain.bdr", BorderImage(), kDefaultPalette)).ok());
  EXPECT_FALSE(HasSpacerRun(document.Picture(Strip::Top), 9));
  EXPECT_TRUE(changes.back() & kTopPictureChanged);
}

TEST_F(BorderDocumentTest, ARefusedLoadChangesNothingAndTellsNobody) {
  // 1157 bytes is one short of the full form's 1158.
  testsupport::WriteBytes(scratch.File("short.bdr"), std::vector<uint8_t>(1157, 1));
  const std::vector<std::string> refused = {scratch.File("short.bdr"), scratch.File("missing.bdr")};
  for (const std::string& path : refused) {
    BorderDocument loaded;
    ASSERT_TRUE(loaded.LoadPicture(Strip::Top, SavedFile("start.bdr", WithSpacerRun(2), {1, 1, 1, 1, 1, 1})).ok());
    // Leaves unsaved edits in the bottom picture and the palette, so a refused load that reset
    // either of them would show.
    loaded.PaintCell(Strip::Bottom, 3, 0, 5);
    loaded.SetPaletteSlot(0, 7);
    const BorderImage top = loaded.Picture(Strip::Top);
    const BorderImage bottom = loaded.Picture(Strip::Bottom);
    const PaletteColours palette = loaded.Palette();
    int told = 0;
    // Subscribed only after the setup, so told counts nothing but the refused loads.
    loaded.Subscribe([&told](unsigned) { ++told; });

    for (Strip strip : {Strip::Top, Strip::Bottom}) EXPECT_FALSE(loaded.LoadPicture(strip, path).ok()) << path;
    EXPECT_EQ(loaded.Picture(Strip::Top), top);
    EXPECT_EQ(loaded.Picture(Strip::Bottom), bottom);
    EXPECT_EQ(loaded.Palette(), palette);
    EXPECT_TRUE(loaded.IsModified(Strip::Bottom));
    EXPECT_FALSE(loaded.IsModified(Strip::Top));
    EXPECT_EQ(told, 0);
  }
  // A fresh document refused a file stays unmodified.
  EXPECT_FALSE(document.LoadPicture(Strip::Bottom, refused[0]).ok());
  EXPECT_FALSE(document.IsModified());
  EXPECT_TRUE(changes.empty());
}

// One row of the edit table: the edit, the change bit it must report and whether it makes the
// document modified.
struct EditCase {
  const char* name;
  std::function<void(BorderDocument&)> edit;
  unsigned change;  // what the listeners are told besides kModifiedChanged
  bool modifies;
  // What the document holds before the edit, counted as saved.
  std::function<void(BorderDocument&)> saved = [](BorderDocument&) {};
};

TEST_F(BorderDocumentTest, EveryEditNotifiesAndOnlyDocumentEditsSetTheModifiedFlag) {
  // Removing a spacer and clearing a picture need something to remove first, because an edit
  // without effect sends no notification. Those rows therefore fill in saved.
  const std::vector<EditCase> cases = {
      {"paint", [](BorderDocument& d) { d.PaintCell(Strip::Top, 0, 0, 3); }, kTopPictureChanged, true},
      {"insert spacer", [](BorderDocument& d) { d.InsertSpacer(Strip::Bottom, 5, 7); }, kBottomPictureChanged, true},
      {"remove spacer", [](BorderDocument& d) { d.RemoveSpacer(Strip::Bottom, 5, 7); }, kBottomPictureChanged, true,
       [](BorderDocument& d) { d.InsertSpacer(Strip::Bottom, 5, 7); }},
      {"clear", [](BorderDocument& d) { d.ClearPicture(Strip::Top); }, kTopPictureChanged, true,
       [](BorderDocument& d) { d.ReplacePicture(Strip::Top, WithSpacerRun(1)); }},
      {"palette slot", [](BorderDocument& d) { d.SetPaletteSlot(5, 6); }, kPaletteChanged, true},
      {"whole palette", [](BorderDocument& d) { d.SetPalette({1, 2, 3, 4, 5, 6}); }, kPaletteChanged, true},
      {"org", [](BorderDocument& d) { d.SetOrgText("32768"); }, kOptionsChanged, false},
      {"timing", [](BorderDocument& d) { d.SetTiming(TimingModel::Pentagon); }, kOptionsChanged, false},
      {"keypress exit", [](BorderDocument& d) { d.SetExitOnKeypress(false); }, kOptionsChanged, false},
  };
  for (const EditCase& c : cases) {
    BorderDocument edited;
    c.saved(edited);
    // The order matters: ForgetHistory makes the prepared content count as saved, and subscribing
    // after it keeps the setup's own notifications out of told.
    edited.ForgetHistory();
    std::vector<unsigned> told;
    edited.Subscribe([&told](unsigned change) { told.push_back(change); });
    c.edit(edited);
    ASSERT_FALSE(told.empty()) << c.name;
    // The modified bit is masked off here and checked on its own below. A paint, for example, may
    // send kTopPictureChanged | kModifiedChanged, which leaves kTopPictureChanged.
    EXPECT_EQ(told.back() & ~kModifiedChanged, c.change) << c.name;
    EXPECT_EQ(edited.IsModified(), c.modifies) << c.name;
    // The first notification must already carry the modified bit when the edit takes the document
    // out of its saved state. Option edits must leave it out.
    EXPECT_EQ(told.front() & kModifiedChanged, c.modifies ? kModifiedChanged : 0u) << c.name;
  }
}

TEST_F(BorderDocumentTest, AnEditThatChangesNothingTellsNobody) {
  // The calls cover three kinds of edit without effect: a value that is already there, a position
  // or slot out of range, and nothing to remove or merge.
  document.PaintCell(Strip::Top, 0, 0, 0);  // a clear picture is Background already
  document.ClearPicture(Strip::Bottom);
  document.RemoveSpacer(Strip::Bottom, 0, 0);  // no spacer there
  document.PaintCell(Strip::Top, 0, 200, 3);   // beyond the row
  document.SetPaletteSlot(2, 2);
  document.SetPaletteSlot(6, 1);  // no such slot
  // The next three values are what a new document starts with, so changing a default breaks this
  // test.
  document.SetOrgText("40000");
  document.SetTiming(TimingModel::Spectrum48K);
  document.SetExitOnKeypress(true);
  document.MergeTopSpacerRuns();
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(document.IsModified());
}

TEST_F(BorderDocumentTest, SavingAPictureMarksItAndThePaletteSaved) {
  document.PaintCell(Strip::Top, 1, 1, 4);
  document.PaintCell(Strip::Bottom, 1, 1, 4);
  document.SetPaletteSlot(1, 7);
  // The palette is written with either picture, so this one save settles the top and the palette
  // together.
  ASSERT_TRUE(document.SavePicture(Strip::Top, scratch.File("top.bdr")).ok());
  EXPECT_FALSE(document.IsModified(Strip::Top));
  EXPECT_TRUE(document.IsModified()) << "the bottom picture is still unsaved";
  // Drops the notifications of the edits and the first save, so that the comparison below sees
  // only the second save.
  changes.clear();
  ASSERT_TRUE(document.SavePicture(Strip::Bottom, scratch.File("bottom.bdr")).ok());
  EXPECT_FALSE(document.IsModified());
  // Exactly one notification with the modified bit alone: a save changes no picture and no
  // palette.
  EXPECT_EQ(changes, std::vector<unsigned>{kModifiedChanged});

  // Starts from zeros, so the palette can match only if the load filled it in.
  PaletteColours palette{};
  BorderImage written;
  ASSERT_TRUE(LoadBorderFile(scratch.File("bottom.bdr"), written, palette).ok());
  EXPECT_EQ(written, document.Picture(Strip::Bottom));
  EXPECT_EQ(palette, document.Palette());
}

// A still picture compares with its border file: a cell or the palette
// put back by hand leaves nothing unsaved, and each picture is told apart.
TEST_F(BorderDocumentTest, APicturePutBackAsItsFileHoldsItIsNotModified) {
  ASSERT_TRUE(document.LoadPicture(Strip::Top, SavedFile("top.bdr", WithSpacerRun(3), {7, 6, 5, 4, 3, 2})).ok());
  changes.clear();
  // PaintCell takes the row before the column, the reverse of SetCell. This is row 3, column 0,
  // where WithSpacerRun put colour 2, and painting 2 again below restores it.
  document.PaintCell(Strip::Top, 3, 0, 4);
  // Slot 5 came from the file as 2, the value it gets back below.
  document.SetPaletteSlot(5, 0);
  document.PaintCell(Strip::Bottom, 0, 0, 1);
  EXPECT_TRUE(document.IsModified(Strip::Top));
  EXPECT_TRUE(document.IsPaletteModified());
  document.PaintCell(Strip::Top, 3, 0, 2);
  document.SetPaletteSlot(5, 2);
  EXPECT_FALSE(document.IsModified(Strip::Top));
  EXPECT_FALSE(document.IsPaletteModified());
  EXPECT_TRUE(document.IsModified()) << "the bottom picture was never saved with a cell";
  // A new picture is all background, so painting 0 returns the bottom to its starting state.
  document.PaintCell(Strip::Bottom, 0, 0, 0);
  EXPECT_FALSE(document.IsModified());
  // The first edit leaves the saved state and the last one returns to it, so both carry the
  // modified bit: it marks a change of the flag in either direction.
  EXPECT_EQ(changes.front(), kTopPictureChanged | kModifiedChanged);
  EXPECT_EQ(changes.back(), kBottomPictureChanged | kModifiedChanged);
}

TEST_F(BorderDocumentTest, AFailedSaveLeavesThePictureModified) {
  document.PaintCell(Strip::Bottom, 1, 1, 4);
  // The parent folder does not exist, so the file cannot be created.
  EXPECT_FALSE(document.SavePicture(Strip::Bottom, scratch.File("no-such-folder/b.bdr")).ok());
  EXPECT_TRUE(document.IsModified(Strip::Bottom));
}

TEST_F(BorderDocumentTest, TheExportedTopIsMergedWithoutChangingTheDocument) {
  document.ReplacePicture(Strip::Top, WithSpacerRun(6));
  // ExportedTop merges a copy, and the next line checks that the document's own picture still has
  // its run.
  EXPECT_FALSE(HasSpacerRun(document.ExportedTop(), 6));
  EXPECT_TRUE(HasSpacerRun(document.Picture(Strip::Top), 6));
  changes.clear();
  document.MergeTopSpacerRuns();
  EXPECT_EQ(document.Picture(Strip::Top), document.ExportedTop());
  // The mask has no modified bit, so the merge reports a changed picture without a change of the
  // flag.
  EXPECT_EQ(changes, std::vector<unsigned>{kTopPictureChanged});
}

TEST_F(BorderDocumentTest, TheImageKindFollowsTheTimingModel) {
  const struct {
    TimingModel model;
    ImageKind kind;
  } cases[] = {{TimingModel::Spectrum48K, ImageKind::Tape},
               {TimingModel::Spectrum128K, ImageKind::Tape},
               {TimingModel::Pentagon, ImageKind::Tape},
               {TimingModel::SamCoupe, ImageKind::Disk}};
  // One document runs through all the models, so the kind must be worked out again after each
  // change. The first SetTiming sets the default model and has no effect.
  for (const auto& c : cases) {
    document.SetTiming(c.model);
    EXPECT_EQ(document.ExportImageKind(), c.kind) << static_cast<int>(c.model);
  }
}

TEST_F(BorderDocumentTest, AListenerMayUnsubscribeWhileItIsTold) {
  // Declared before the call because the listener captures it by reference and reads it when told,
  // after Subscribe has returned the real id.
  BorderDocument::ListenerId id = 0;
  int calls = 0;
  id = document.Subscribe([&](unsigned) {
    ++calls;
    document.Unsubscribe(id);
  });
  document.SetOrgText("1");
  document.SetOrgText("2");
  EXPECT_EQ(calls, 1);
  // The fixture's recorder still gets both edits, so a listener that leaves during a notification
  // must not disturb the others.
  EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace qf
