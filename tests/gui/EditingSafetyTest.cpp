// Work the user cannot lose: undo and redo from the keyboard, the asterisk
// in the title, the questions before unsaved pictures go, dropped border
// files, and settings that come back at the next start.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

#include "BorderFile.h"
#include "StripRender.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

// Drives the main window through its widgets, keys, drops and close requests, then checks the
// document, the title, the files written and the questions asked. Answers for the dialogs are
// queued beforehand in `dialogs`, in the order the commands will ask for them; once the file
// answers run out, a file dialog counts as cancelled but is still recorded. Files go into a
// temporary folder, and the settings outlive a window, so two tests destroy the fixture's window
// and build others to stand for a restart.
class EditingSafetyTest : public WindowFixture {
 protected:
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  // A border file with a diagonal of Colour 4 and the given palette.
  QString BorderFile(const char* name, const PaletteColours& palette) {
    // The diagonal has a 4 at every place where column equals row, so a test can tell a loaded
    // file from its own edits by one cell, such as (5, 5) or (6, 6).
    BorderImage picture;
    for (int row = 0; row < kRows; ++row) picture.SetCell(row, row, 4);
    EXPECT_TRUE(SaveBorderFile(Path(name).toStdString(), picture, palette).ok());
    return Path(name);
  }

  // Without a target the key goes to the main window, where the picture's undo and redo answer.
  // Pass a text field to test what the same keys do while the user types there.
  void Key(int key, Qt::KeyboardModifiers modifiers, QWidget* to = nullptr) {
    QTest::keyClick(to ? to : window.get(), static_cast<Qt::Key>(key), modifiers);
  }

  // Drops urls on a view as a file manager would.
  static void Drop(StripView* view, const QList<QUrl>& urls) {
    // The data sits on the stack, which is enough because sendEvent returns only after the view
    // has handled the event.
    QMimeData data;
    data.setUrls(urls);
    const QPointF where(100, 10);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event has to come first: QApplication hands a drop to the widget that accepted the
    // drag before it. Without it the view would get no drop, and the refusal messages could not be
    // tested either.
    QApplication::sendEvent(view, &enter);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
  }

  // Made anew for each test and deleted with its contents afterwards, so file names can repeat
  // between tests.
  QTemporaryDir folder;
};

TEST_F(EditingSafetyTest, ADragIsUndoneAndRedoneWholeFromTheKeyboard) {
  ui->pbxTopBorder->setFocus();
  // The press paints column 0 and the 14 moves, at units 3, 6 and so on to 42, paint columns 1 to
  // 14. The release at unit 44 is still in column 14, since 44 / 3 is 14, so it adds no cell.
  Press(ui->pbxTopBorder, Qt::LeftButton, At(3, 0));
  // The view shows 45 units: colour cells 0 to 14.
  for (int unit = 3; unit < 45; unit += 3) Move(ui->pbxTopBorder, At(3, unit));
  Release(ui->pbxTopBorder, Qt::LeftButton, At(3, 44));
  // A copy, kept to compare with after each redo; a reference could change along with the
  // document.
  const BorderImage painted = window->Document().Picture(qf::Strip::Top);
  for (int column = 0; column < 15; ++column) ASSERT_EQ(painted.Cell(column, 3), 1) << column;

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(window->Document().Picture(qf::Strip::Top).IsImageEmpty()) << "one drag is one step";
  EXPECT_EQ(ShownAt(ui->pbxTopBorder, 3, 20), SpectrumColourToRGB(0)) << "the strip shows the undo";
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), painted);
  // Undone again so that Ctrl+Y has a step to redo; both redo keys must give the same picture.
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), painted);
  EXPECT_EQ(ShownAt(ui->pbxTopBorder, 3, 20), SpectrumColourToRGB(1));
}

// The actions tell a menu or tool bar whether there is a step to take.
TEST_F(EditingSafetyTest, UndoAndRedoActionsAreEnabledWhileTheDocumentHasAStepToTake) {
  // Gives the pair (undo, redo), so that each check covers both actions at once.
  const auto enabled = [this] { return std::make_pair(window->actUndo->isEnabled(), window->actRedo->isEnabled()); };
  EXPECT_EQ(enabled(), std::make_pair(false, false)) << "nothing to undo at start";
  Press(ui->pbxTopBorder, Qt::LeftButton, At(0, 0));
  EXPECT_EQ(enabled(), std::make_pair(true, false)) << "during a drag";
  Release(ui->pbxTopBorder, Qt::LeftButton, At(0, 0));
  EXPECT_EQ(enabled(), std::make_pair(true, false));
  window->actUndo->trigger();
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 0);
  EXPECT_EQ(enabled(), std::make_pair(false, true));
  window->actRedo->trigger();
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 1);
  EXPECT_EQ(enabled(), std::make_pair(true, false));
  // A palette change is a second step on top of the painted cell. Undoing it leaves one step on
  // either side, which is the one state here where the document itself enables both actions.
  ui->cboColourB->setCurrentIndex(6);
  window->actUndo->trigger();
  EXPECT_EQ(enabled(), std::make_pair(true, true)) << "the paint is still there to undo";
  window->actRedo->trigger();
  // With nothing left to redo in the document, the enabled redo seen further down can come only
  // from the focus being in the text field.
  ASSERT_EQ(enabled(), std::make_pair(true, false));
  // A text field's own typing has its undo and redo.
  window->activateWindow();
  // Activation reaches the window through the window system some time later, and a field has the
  // focus only in an active window, so the test waits before it sets the focus.
  QTRY_VERIFY(window->isActiveWindow());
  ui->txtOrg->setFocus();
  EXPECT_EQ(enabled(), std::make_pair(true, true)) << "in the Org field";
}

TEST_F(EditingSafetyTest, TheOrgFieldKeepsItsOwnUndo) {
  // Gives the picture a step of its own to undo. If Ctrl+Z in the field reached the document, this
  // cell would no longer be 3.
  EditTop()->SetCell(0, 0, 3);
  ui->txtOrg->setFocus();
  // The typing replaces the whole start value, so a single undo in the field has to bring back
  // 40000 and not a part of it.
  ui->txtOrg->selectAll();
  QTest::keyClicks(ui->txtOrg, QStringLiteral("32768"));
  Key(Qt::Key_Z, Qt::ControlModifier, ui->txtOrg);
  EXPECT_EQ(ui->txtOrg->text(), QStringLiteral("40000")) << "the field undid the typing";
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 3) << "the picture was not touched";
  Key(Qt::Key_Y, Qt::ControlModifier, ui->txtOrg);
  EXPECT_EQ(ui->txtOrg->text(), QStringLiteral("32768"));
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 3);
}

TEST_F(EditingSafetyTest, UndoAfterLoadBringsBackThePictureAndThePalette) {
  EditBottom()->SetCell(7, 7, 2);
  ui->cboColourB->setCurrentIndex(6);
  const BorderImage before = window->Document().Picture(qf::Strip::Bottom);
  const PaletteColours palette = window->Palette();
  // The file has 4 at cell (7, 7), where the edited picture has 2, and a palette of its own, so
  // the load changes both things that the undo must restore.
  dialogs->fileAnswers = {BorderFile("load.bdr", {7, 6, 5, 4, 3, 2})};
  ui->cmdLoadBottom->click();
  ASSERT_EQ(window->Palette(), (PaletteColours{7, 6, 5, 4, 3, 2}));
  // One key press for both: the load is a single step, and a picture restored without its palette
  // would show in the wrong colours.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom), before);
  EXPECT_EQ(window->Palette(), palette);
  EXPECT_EQ(ui->cboColourB->currentIndex(), 6) << "the drop-downs follow the undo";
  EXPECT_EQ(ui->cboColourA->currentIndex(), 0);
}

TEST_F(EditingSafetyTest, TheTitleMarksUnsavedPicturesAndSavingClearsIt) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000"));
  ui->cboColourH->setCurrentIndex(7);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000*")) << "the palette is part of the work";
  ui->txtOrg->setText(QStringLiteral("50000"));
  // The first answer goes to Save, the second to the TAP export.
  dialogs->fileAnswers = {Path("saved.bdr"), Path("export.tap")};
  ui->cmdSave->click();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000"));
  Press(ui->pbxBottomBorder, Qt::LeftButton, At(0, 0));
  Release(ui->pbxBottomBorder, Qt::LeftButton, At(0, 0));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000*"));
  ui->cmdSaveTAP->click();
  ASSERT_TRUE(QFile::exists(Path("export.tap")));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000*")) << "an export saves no picture";
  // The painted cell is the only change since the save, so one step back reaches the saved state
  // and the mark goes without another save.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000")) << "undone back to what was saved";
}

TEST_F(EditingSafetyTest, ClosingWithUnsavedWorkAsksAndEachAnswerDoesWhatItSays) {
  // Both pictures are changed, so that answering Save has to lead to two file dialogs, one after
  // the other.
  EditTop()->SetCell(1, 1, 5);
  EditBottom()->SetCell(2, 2, 3);

  dialogs->unsavedAnswers = {UnsavedAnswer::Cancel};
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(dialogs->unsavedQuestions.size(), 1u);
  EXPECT_EQ(dialogs->unsavedQuestions[0],
            QStringLiteral("The border pictures have unsaved changes. Save them before closing?"));

  // Save, then cancel the second picture's dialog: the window stays, the first file is written.
  dialogs->unsavedAnswers = {UnsavedAnswer::Save};
  // One answer for two dialogs: the top picture takes it, and the bottom one finds the list empty,
  // which counts as a cancel.
  dialogs->fileAnswers = {Path("top.bdr")};
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(QFile::exists(Path("top.bdr")));

  dialogs->unsavedAnswers = {UnsavedAnswer::Save};
  // The top was saved in the attempt before, so this one answer must reach the bottom picture. If
  // the top were asked for again, it would take the name and the window would stay open.
  dialogs->fileAnswers = {Path("bottom.bdr")};
  EXPECT_TRUE(window->close());
  BorderImage saved;
  PaletteColours palette{};
  ASSERT_TRUE(LoadBorderFile(Path("bottom.bdr").toStdString(), saved, palette).ok());
  // A closed window is hidden and not destroyed, so its document can still be compared with the
  // file.
  EXPECT_EQ(saved, window->Document().Picture(qf::Strip::Bottom));
  // Top saved, bottom cancelled, then only the bottom: the saved top is not asked for again.
  ASSERT_EQ(dialogs->saveDialogs.size(), 3u);
  // Each dialog names its picture, and the bottom's is not offered the top's file.
  EXPECT_EQ(dialogs->saveDialogs[0].title, QStringLiteral("Save Top Border File"));
  EXPECT_EQ(dialogs->saveDialogs[1].title, QStringLiteral("Save Bottom Border File"));
  EXPECT_TRUE(dialogs->saveDialogs[1].fileName.isEmpty());
  EXPECT_EQ(dialogs->saveDialogs[2].title, QStringLiteral("Save Bottom Border File"));
  EXPECT_TRUE(dialogs->saveDialogs[2].fileName.isEmpty());
}

TEST_F(EditingSafetyTest, DiscardClosesWithoutWritingAndACleanWindowAsksNothing) {
  EditTop()->SetCell(1, 1, 5);
  dialogs->unsavedAnswers = {UnsavedAnswer::Discard};
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(dialogs->saveDialogs.empty());
  // Discard left the edit in the document, so after showing the window again there is one step to
  // undo, and undoing it returns to the unchanged picture.
  window->show();
  window->EditUndo();
  dialogs->unsavedQuestions.clear();
  EXPECT_TRUE(window->close()) << "nothing unsaved after the undo";
  EXPECT_TRUE(dialogs->unsavedQuestions.empty());
}

TEST_F(EditingSafetyTest, LoadOverAModifiedPictureAsksFirst) {
  const QString file = BorderFile("other.bdr", kDefaultPalette);
  EditTop()->SetCell(9, 9, 2);
  const BorderImage painted = window->Document().Picture(qf::Strip::Top);

  dialogs->unsavedAnswers = {UnsavedAnswer::Cancel};
  // An answer is ready although no dialog should use it. If the cancel were ignored, the file
  // would load and the comparison with `painted` would fail.
  dialogs->fileAnswers = {file};
  ui->cmdLoad->click();
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), painted);
  EXPECT_TRUE(dialogs->openDialogs.empty()) << "cancel ends the command before the file dialog";
  EXPECT_EQ(dialogs->unsavedQuestions.back(),
            QStringLiteral("The top border picture has unsaved changes. Save them before loading another picture?"));

  dialogs->unsavedAnswers = {UnsavedAnswer::Save};
  // The order matters: the save before the load takes the first name and the open dialog the
  // second. Swapped, the save would write over the file meant to be loaded.
  dialogs->fileAnswers = {Path("kept.bdr"), file};
  ui->cmdLoad->click();
  BorderImage kept;
  PaletteColours palette{};
  ASSERT_TRUE(LoadBorderFile(Path("kept.bdr").toStdString(), kept, palette).ok());
  EXPECT_EQ(kept, painted);
  // The painted picture had only cell (9, 9) set, so a 4 here comes from the file's diagonal.
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(5, 5), 4) << "then the file is loaded";

  // The bottom picture was never changed: its Load asks nothing.
  dialogs->unsavedQuestions.clear();
  dialogs->fileAnswers = {file};
  ui->cmdLoadBottom->click();
  EXPECT_TRUE(dialogs->unsavedQuestions.empty());
}

TEST_F(EditingSafetyTest, ABorderFileDroppedOnAStripLoadsIntoThatStrip) {
  // The strip under the pointer decides where the picture goes, while the palette belongs to both
  // strips and is replaced as a whole.
  Drop(ui->pbxBottomBorder, {QUrl::fromLocalFile(BorderFile("drop.bdr", {1, 2, 3, 4, 5, 6}))});
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(6, 6), 4);
  EXPECT_TRUE(window->Document().Picture(qf::Strip::Top).IsImageEmpty());
  EXPECT_EQ(window->Palette(), (PaletteColours{1, 2, 3, 4, 5, 6}));
}

TEST_F(EditingSafetyTest, AnythingElseDroppedIsRefusedAndChangesNothing) {
  // The name ends in .bdr, so this file passes the check of the name and is refused for its 100
  // bytes, with a message different from the other cases.
  QFile wrongSize(Path("short.bdr"));
  ASSERT_TRUE(wrongSize.open(QIODevice::WriteOnly));
  wrongSize.write(QByteArray(100, 1));
  wrongSize.close();
  const QString good = BorderFile("good.bdr", {1, 2, 3, 4, 5, 6});
  const QString refusal = QStringLiteral(
      "Only a border file (.bdr) can be dropped on a strip, one at a time. Nothing was changed.");
  // After the short file come two valid files at once, of which not even the first may load, an
  // address that is not a local file although it ends in .bdr, and a wrong extension. picture.png
  // does not exist, yet the message is the general refusal and not one about reading it.
  const struct {
    QList<QUrl> urls;
    QString message;
  } cases[] = {
      {{QUrl::fromLocalFile(Path("short.bdr"))},
       QStringLiteral("Cannot load \"%1\": Invalid border file. Wrong file size. A border file has 1158 bytes, or 390 "
                      "in its short form; this one has 100.")
           .arg(Path("short.bdr"))},
      {{QUrl::fromLocalFile(good), QUrl::fromLocalFile(good)}, refusal},
      {{QUrl(QStringLiteral("https://example.org/a.bdr"))}, refusal},
      {{QUrl::fromLocalFile(Path("picture.png"))}, refusal},
  };
  // A cell of its own lets the test see a picture that was cleared as well as one that was
  // replaced.
  EditTop()->SetCell(3, 3, 2);
  const BorderImage top = window->Document().Picture(qf::Strip::Top);
  const PaletteColours palette = window->Palette();
  for (const auto& c : cases) {
    // Emptied for each case, so that a count of one means exactly one message per drop.
    dialogs->errors.clear();
    Drop(ui->pbxTopBorder, c.urls);
    ASSERT_EQ(dialogs->errors.size(), 1u) << c.urls.first().toString().toStdString();
    EXPECT_EQ(dialogs->errors[0], c.message);
    EXPECT_EQ(window->Document().Picture(qf::Strip::Top), top);
    EXPECT_EQ(window->Palette(), palette);
  }
}

TEST_F(EditingSafetyTest, SettingsComeBackAtTheNextStart) {
  ui->optPentagonTimings->click();
  ui->txtOrg->setText(QStringLiteral("$9000"));
  // The box starts checked, so one click turns it off. Every option here is set to something other
  // than its start value, or its return would prove nothing.
  ui->chkExitKeypress->click();
  ui->cboMBLeft->setCurrentIndex(4);
  ui->cboMBRight->setCurrentIndex(2);
  // Three different folders, so that a folder stored under the wrong command shows up.
  for (const char* sub : {"in", "out", "export"}) QDir(folder.path()).mkpath(QString::fromLatin1(sub));
  dialogs->fileAnswers = {BorderFile("in/a.bdr", kDefaultPalette), Path("out/b.bdr"), Path("export/c.asm")};
  ui->cmdLoad->click();
  ui->cmdSave->click();
  ui->cmdSaveASM->click();
  // Stands for quitting the program: the first window is gone before the second one is built and
  // reads the settings.
  window.reset();

  auto scripted = std::make_unique<ScriptedDialogs>();
  // The window takes over the dialogs, so the plain pointer is taken before the move and must not
  // be used after that window is gone.
  ScriptedDialogs* next = scripted.get();
  TMainWnd again(std::move(scripted));
  const WindowControls againUi(&again);
  EXPECT_TRUE(againUi.optPentagonTimings->isChecked());
  EXPECT_EQ(againUi.txtOrg->text(), QStringLiteral("$9000"));
  EXPECT_FALSE(againUi.chkExitKeypress->isChecked());
  EXPECT_EQ(againUi.cboMBLeft->currentIndex(), 4);
  EXPECT_EQ(againUi.cboMBRight->currentIndex(), 2);
  EXPECT_EQ(again.windowTitle(), QStringLiteral("Quillframe 3000")) << "remembered options are no unsaved work";
  // No answers are queued, so these commands end as cancelled. The dialogs still record the folder
  // they were opened with, which is all that is checked.
  againUi.cmdLoad->click();
  againUi.cmdSave->click();
  // The folder was set by an ASM export and is looked up through the TAP export: the two share one
  // remembered folder.
  againUi.cmdSaveTAP->click();
  ASSERT_EQ(next->openDialogs.size(), 1u);
  EXPECT_EQ(next->openDialogs[0].directory, Path("in"));
  ASSERT_EQ(next->saveDialogs.size(), 2u);
  EXPECT_EQ(next->saveDialogs[0].directory, Path("out"));
  EXPECT_EQ(next->saveDialogs[1].directory, Path("export"));
}

// A refused load or save names a folder the user never worked in (/proc,
// /sys): no later dialog, in this run or the next, opens there.
TEST_F(EditingSafetyTest, OnlyALoadOrSaveThatWorkedSetsARememberedFolder) {
  // The last two are folders that bear file names. Writing a file under such a name fails, which
  // gives a refused save and a refused export without depending on access rights.
  for (const char* sub : {"good", "bad", "bad/taken.bdr", "bad/taken.tap"}) QDir(folder.path()).mkpath(sub);
  QFile wrongSize(Path("bad/version"));
  ASSERT_TRUE(wrongSize.open(QIODevice::WriteOnly));
  wrongSize.write("Linux version\n");
  wrongSize.close();
  EditTop()->SetCell(1, 1, 2);
  // Each answer in turn: a load that works, then one refused; a save that
  // works, then one refused (its name is a folder); a refused export.
  dialogs->fileAnswers = {BorderFile("good/a.bdr", kDefaultPalette), Path("bad/version"), Path("good/s.bdr"),
                          Path("bad/taken.bdr"), Path("bad/taken.tap")};
  ui->cmdLoad->click();
  ui->cmdLoad->click();
  ui->cmdSave->click();
  ui->cmdSave->click();
  ui->cmdSaveTAP->click();
  // One each from the second load, the second save and the export.
  ASSERT_EQ(dialogs->errors.size(), 3u);
  EXPECT_TRUE(dialogs->errors[0].contains(Path("bad/version"))) << "the message names the file";

  // The answers are used up, so this round only shows where each dialog would open.
  ui->cmdLoad->click();
  ui->cmdSave->click();
  ui->cmdSaveTAP->click();
  ASSERT_EQ(dialogs->openDialogs.size(), 3u);
  EXPECT_EQ(dialogs->openDialogs[2].directory, Path("good"));
  EXPECT_EQ(dialogs->openDialogs[2].fileName, Path("good/a.bdr"));
  // Two saves and one export came in the first round, so entries 3 and 4 are this round's save and
  // export.
  ASSERT_EQ(dialogs->saveDialogs.size(), 5u);
  EXPECT_EQ(dialogs->saveDialogs[3].directory, Path("good"));
  EXPECT_EQ(dialogs->saveDialogs[3].fileName, Path("good/s.bdr"));
  // The only export was refused, so there is no folder or name to offer, not even the one that
  // failed.
  EXPECT_TRUE(dialogs->saveDialogs[4].directory.isEmpty());
  EXPECT_TRUE(dialogs->saveDialogs[4].fileName.isEmpty());
  // Read while the window is still open: the folders are in the settings already, without waiting
  // for it to close. The export key must be absent, not just empty.
  QSettings remembered = WindowSettingsFile();
  EXPECT_EQ(remembered.value("folders/load").toString(), Path("good"));
  EXPECT_EQ(remembered.value("folders/save").toString(), Path("good"));
  EXPECT_FALSE(remembered.contains("folders/export"));
}

TEST_F(EditingSafetyTest, ACorruptOrMissingSettingsFileGivesTheStartUpState) {
  // Gone first, so that this window can no longer write over the contents put into the file below.
  window.reset();
  const QString file = WindowSettingsFile().fileName();
  // Run alone, no test before this one has made the settings' folder.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
  // An empty file, bytes that are no settings at all, and a well-formed file whose values are
  // outside what the window accepts. The last reaches the checks of the single values, which the
  // others do not.
  const QByteArray contents[] = {
      QByteArray(),
      QByteArray("\x01\x02garbage[[[\n=\n\xff\xfe"),
      QByteArray("[routine]\ntiming=zx81\norg=\"\\x1\"\nexitOnKeypress=maybe\n[mouse]\nleft=9\nright=-1\n"
                 "[folders]\nload=/no/such/folder\n"),
  };
  for (const QByteArray& bytes : contents) {
    QFile settings(file);
    // Truncated each time, so that nothing is left of the contents before or of what the previous
    // window may have stored.
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(bytes);
    settings.close();
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* next = scripted.get();
    TMainWnd fresh(std::move(scripted));
    const WindowControls freshUi(&fresh);
    EXPECT_TRUE(freshUi.opt48KTimings->isChecked());
    EXPECT_EQ(freshUi.txtOrg->text(), QStringLiteral("40000"));
    EXPECT_TRUE(freshUi.chkExitKeypress->isChecked());
    // A value out of range falls back to the start value and is not moved to the nearest valid
    // one: left=9 gives 1, and right=-1 gives 0.
    EXPECT_EQ(freshUi.cboMBLeft->currentIndex(), 1);
    EXPECT_EQ(freshUi.cboMBRight->currentIndex(), 0);
    freshUi.cmdLoad->click();
    ASSERT_EQ(next->openDialogs.size(), 1u);
    // The remembered folder /no/such/folder does not exist, so the dialog gets none.
    EXPECT_TRUE(next->openDialogs[0].directory.isEmpty());
  }
}

}  // namespace
}  // namespace qf::gui::test
