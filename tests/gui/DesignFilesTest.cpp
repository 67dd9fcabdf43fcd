// Design files in the window: Open, Save and Save As from the main window's
// keys and the Design window's menu, the title, the recent designs, the
// questions before unsaved work is lost, and a design named at start-up.

#include <QAction>
#include <QCommandLineParser>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "DesignFile.h"
#include "DesignFiles.h"
#include "DesignWindow.h"
#include "StartupArguments.h"
#include "CommandTable.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using qf::Strip;

// The tests drive the window with keys, menu entries and document edits, while dialogs stands in
// for the user. An answer is pushed before the command that will ask for it, and the questions,
// file dialogs and errors it recorded are read afterwards. Files live in a temporary folder, and
// many tests load a saved file again to see what was really written.
class DesignFilesTest : public WindowFixture {
 protected:
  BorderDocument& Document() { return window->Document(); }
  // Only builds the name; no file is made.
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  // A two-frame design on disk, its frames marked 4 and 5.
  QString TwoFrameFile(const char* name) {
    // The frame count, the hold of 7 and the SAM timing differ from what a new document has, so
    // finding them after an open proves they came from the file.
    Design design;
    design.frames.resize(2);
    design.frames[0].top.SetCell(0, 0, 4);
    design.frames[1].top.SetCell(0, 0, 5);
    design.frames[1].hold = 7;
    design.timing = TimingModel::SamCoupe;
    // EXPECT, as GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(SaveDesignFile(Path(name).toStdString(), design).ok());
    return Path(name);
  }

  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(window.get(), key, modifiers); }

  // Each test gets its own folder, deleted with the fixture.
  QTemporaryDir folder;
};

TEST_F(DesignFilesTest, SaveAsNamesTheDesignInTheTitleAndSaveWritesThereAgain) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000"));
  Document().AddFrame();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000*"));
  // The answer has to be waiting before the key is sent, because the file dialog is asked for
  // while the key is handled.
  dialogs->fileAnswers.push_back(Path("spin.qfd"));
  Keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs->saveDialogs[0].title, QStringLiteral("Save Design File"));
  EXPECT_TRUE(dialogs->saveDialogs[0].filter.contains(QStringLiteral("(*.qfd)")));
  EXPECT_EQ(dialogs->saveDialogs[0].defaultSuffix, QStringLiteral("qfd"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000 - spin.qfd"));

  // Frame 1 is the one added above; the change makes the design differ from the file just written.
  Document().SetHold(1, 4);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000 - spin.qfd*"));
  Keys(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs->saveDialogs.size(), 1u) << "the design's own file, without asking";
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000 - spin.qfd"));
  Design written;
  // Comparing whole designs after loading catches a part that the second save left out, such as
  // the new hold.
  ASSERT_TRUE(LoadDesignFile(Path("spin.qfd").toStdString(), written).ok());
  EXPECT_EQ(written, Document().CurrentDesign());
  EXPECT_TRUE(dialogs->errors.empty());
}

// Qt reads "[*]" in a window title as the place of its own modified mark:
// the title shown on the window must still spell the file name.
TEST_F(DesignFilesTest, TheTitleShownSpellsADesignNameHoldingTheModifiedPlaceholder) {
  // Qt takes a doubled placeholder as an escape for a single one, so runs of one, two and mixed
  // lengths are tried, then an unfinished one and a plain name.
  const char* names[] = {"x[*].qfd", "[*][*].qfd", "a[*]b[*][*]c.qfd", "[*", "plain.qfd"};
  for (const char* name : names) {
    ASSERT_TRUE(Document().SaveDesign(Path(name).toStdString()).ok()) << name;
    const QString title = QStringLiteral("Quillframe 3000 - ") + QString::fromLatin1(name);
    // The window handle holds the title after Qt has dealt with the placeholder; windowTitle()
    // would return the text as it was set.
    EXPECT_EQ(window->windowHandle()->title().toStdString(), title.toStdString());
    // Adding one to the hold changes the design on every pass. A fixed number would change nothing
    // from the second name on, and no mark would appear.
    Document().SetHold(0, Document().Frame(0).hold + 1);
    EXPECT_EQ(window->windowHandle()->title().toStdString(), (title + QLatin1Char('*')).toStdString());
  }
}

// The mark says whether the work differs from the file: a timing model
// chosen and chosen back leaves nothing unsaved, in either window's title.
TEST_F(DesignFilesTest, BothTitlesNameTheDesignAndMarkOnlyWorkThatDiffersFromIt) {
  Design design;
  design.frames.resize(3);
  ASSERT_TRUE(SaveDesignFile(Path("anim.qfd").toStdString(), design).ok());
  window->OpenDesignFile(Path("anim.qfd"));
  window->actDesign->trigger();
  auto* designWindow = window->findChild<DesignWindow*>();
  ASSERT_NE(designWindow, nullptr);
  // Reads both titles at the same moment, so one comparison shows whether the two windows agree.
  const auto titles = [&] { return std::make_pair(window->windowTitle(), designWindow->windowTitle()); };
  const std::pair<QString, QString> saved = {QStringLiteral("Quillframe 3000 - anim.qfd"),
                                             QStringLiteral("Design - anim.qfd")};
  EXPECT_EQ(titles(), saved);
  ui->optSAMTimings->click();
  EXPECT_EQ(titles(), std::make_pair(saved.first + QLatin1Char('*'), saved.second + QLatin1Char('*')));
  // The file was saved with the default 48K timing, so this click makes the document equal to it
  // again. The mark goes although two more steps lie in the history: it depends on the content,
  // not on the number of steps.
  ui->opt48KTimings->click();
  EXPECT_EQ(titles(), saved) << "the 48K again is the design as saved";
  EXPECT_TRUE(window->actUndo->isEnabled()) << "the choices stay in the history";
}

TEST_F(DesignFilesTest, OpeningAsksBeforeUnsavedWorkIsLostAndCancelKeepsIt) {
  const QString file = TwoFrameFile("two.qfd");
  Document().AddFrame();
  Document().PaintCell(Strip::Bottom, 0, 0, 3);
  dialogs->unsavedAnswers.push_back(UnsavedAnswer::Cancel);
  Keys(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs->unsavedQuestions.size(), 1u);
  EXPECT_EQ(dialogs->unsavedQuestions[0],
            QStringLiteral("The design has unsaved changes. Save it before opening a design?"));
  // Cancel ends the command before a file is asked for, so no file answer had to be queued.
  EXPECT_TRUE(dialogs->openDialogs.empty());
  EXPECT_EQ(Document().Picture(Strip::Bottom).Cell(0, 0), 3);

  // Discard lets the command go on to the file dialog, so this time a file answer is queued as
  // well.
  dialogs->unsavedAnswers.push_back(UnsavedAnswer::Discard);
  dialogs->fileAnswers.push_back(file);
  Keys(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs->openDialogs.size(), 1u);
  EXPECT_EQ(dialogs->openDialogs[0].title, QStringLiteral("Open Design File"));
  EXPECT_EQ(Document().FrameCount(), 2);
  EXPECT_EQ(Document().Timing(), TimingModel::SamCoupe);
  EXPECT_EQ(Document().Frame(1).hold, 7);
  EXPECT_FALSE(Document().IsModified());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000 - two.qfd"));
  // The list holds absolute paths.
  EXPECT_EQ(window->Designs().Recent(), QStringList{QFileInfo(file).absoluteFilePath()});
}

TEST_F(DesignFilesTest, ARefusedDesignChangesNothingAndSaysWhy) {
  QFile damaged(Path("damaged.qfd"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // JSON cut off after its first key, so it cannot be parsed.
  damaged.write("{\"format\": ");
  damaged.close();
  Document().PaintCell(Strip::Top, 2, 0, 5);
  dialogs->fileAnswers.push_back(Path("damaged.qfd"));
  Keys(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("damaged.qfd")));
  // PaintCell takes the line before the column and Cell the column before the line: what was
  // painted at (2, 0) is read at (0, 2).
  EXPECT_EQ(Document().Picture(Strip::Top).Cell(0, 2), 5);
  // A file that could not be read becomes neither the design's own file nor a recent one.
  EXPECT_TRUE(Document().DesignPath().empty());
  EXPECT_TRUE(window->Designs().Recent().isEmpty());
}

TEST_F(DesignFilesTest, ClosingWithAnUnsavedDesignAsksAndSavesIt) {
  const QString file = TwoFrameFile("close.qfd");
  // The path is given, so no file dialog comes up; from here on the design has a file of its own.
  ASSERT_TRUE(window->Designs().OpenDesignFrom(file));
  Document().SetOrgText("32768");  // a design's options are its work
  dialogs->unsavedAnswers.push_back(UnsavedAnswer::Save);
  EXPECT_TRUE(window->close());
  ASSERT_EQ(dialogs->unsavedQuestions.size(), 1u);
  EXPECT_EQ(dialogs->unsavedQuestions[0], QStringLiteral("The design has unsaved changes. Save it before closing?"));
  // Save writes to the file the design was opened from and asks for no name.
  EXPECT_TRUE(dialogs->saveDialogs.empty());
  Design written;
  ASSERT_TRUE(LoadDesignFile(file.toStdString(), written).ok());
  EXPECT_EQ(written.org.text, "32768");
}

// No border file holds a line outside the strips: with one painted, closing
// asks to save the work as a design, never as two border pictures.
TEST_F(DesignFilesTest, ClosingWithALinePaintedBesideThePaperAsksToSaveADesign) {
  Document().EditWhole([](BorderImage& whole) { whole.PaintCell(kPaperFirstLine + 50, 0, 3); });
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000*"));
  dialogs->unsavedAnswers.push_back(UnsavedAnswer::Save);
  dialogs->fileAnswers.push_back(Path("sides.qfd"));
  EXPECT_TRUE(window->close());
  ASSERT_EQ(dialogs->unsavedQuestions.size(), 1u);
  EXPECT_EQ(dialogs->unsavedQuestions[0], QStringLiteral("The design has unsaved changes. Save it before closing?"));
  ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs->saveDialogs[0].title, QStringLiteral("Save Design File"));
  EXPECT_TRUE(QFile::exists(Path("sides.qfd")));
  // The document can still be asked after the window has closed.
  EXPECT_FALSE(Document().IsModified());
}

TEST_F(DesignFilesTest, TheRecentDesignsKeepEightAndDropAMissingFileWithAWord) {
  DesignFiles& designs = window->Designs();
  Document().AddFrame();
  // Nine saves, d0 to d8, into a list of eight: d8 comes first, d7 second, and d0 has dropped off
  // the end.
  for (int i = 0; i < 9; ++i) {
    dialogs->fileAnswers.push_back(folder.filePath(QStringLiteral("d%1.qfd").arg(i)));
    ASSERT_TRUE(designs.SaveDesignAs());
  }
  ASSERT_EQ(designs.Recent().size(), kMostRecentDesigns);
  EXPECT_TRUE(designs.Recent().front().endsWith(QStringLiteral("d8.qfd")));
  // The stored setting must follow the list, so that the two never differ.
  EXPECT_EQ(WindowSettingsFile().value(QStringLiteral("designs/recent")).toStringList(), designs.Recent());

  // The menu lists them newest first; a file gone since is dropped when chosen.
  ASSERT_TRUE(QFile::remove(designs.Recent()[1]));
  // Entry 1 is d7. Its name is kept now, because choosing the entry takes it off the list.
  const QString gone = designs.Recent()[1];
  const QList<QAction*> entries = designs.menuRecentDesigns->actions();
  ASSERT_EQ(entries.size(), kMostRecentDesigns);
  entries[1]->trigger();
  // Lets work left to the event loop finish before the results are checked.
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_TRUE(dialogs->errors[0].contains(gone));
  EXPECT_FALSE(designs.Recent().contains(gone));
  EXPECT_EQ(designs.menuRecentDesigns->actions().size(), kMostRecentDesigns - 1);

  // An entry that is there opens it.
  Document().SetHold(0, 3);
  dialogs->unsavedAnswers.push_back(UnsavedAnswer::Discard);
  // With d7 gone the list runs d8, d6, d5, so entry 2 is d5. Opening it moves it to the front, and
  // its saved hold of 1 replaces the 3 set above.
  designs.menuRecentDesigns->actions()[2]->trigger();
  EXPECT_EQ(QString::fromStdString(Document().DesignPath()), designs.Recent().front());
  EXPECT_EQ(Document().Frame(0).hold, 1);
}

// A menu reads '&' as the mark of its access key: a name shows as it is
// spelt, and the entry's number stays its only key.
TEST_F(DesignFilesTest, ARecentDesignsEntryShowsItsNameAsSpelt) {
  // The ampersand stands in the middle, at the start, doubled and at the end, since a menu treats
  // each of these differently.
  const QStringList names = {QStringLiteral("R&D.qfd"), QStringLiteral("&start.qfd"), QStringLiteral("a&&b.qfd"),
                             QStringLiteral("end&.qfd"), QStringLiteral("plain.qfd")};
  QStringList paths;
  for (const QString& name : names) paths.append(folder.filePath(name));
  // The files need not exist, as no entry is chosen here.
  window->Designs().SetRecent(paths);
  const QList<QAction*> entries = window->Designs().menuRecentDesigns->actions();
  ASSERT_EQ(entries.size(), names.size());
  for (int i = 0; i < names.size(); ++i) {
    const QString number = QString::number(i + 1);
    // With no icon text set, Qt derives it from the action's text with the access key marks
    // removed, which gives the words a user reads: "1 R&D.qfd" for the first entry.
    EXPECT_EQ(entries[i]->iconText().toStdString(), (number + QLatin1Char(' ') + names[i]).toStdString());
    // Entry 0 answers to Alt+1, entry 1 to Alt+2. A name's own ampersand taken as the mark would
    // give a letter instead.
    EXPECT_EQ(QKeySequence::mnemonic(entries[i]->text()), QKeySequence(Qt::ALT | (Qt::Key_0 + i + 1)))
        << names[i].toStdString();
    EXPECT_EQ(entries[i]->data().toString(), paths[i]);
  }
}

TEST_F(DesignFilesTest, TheDesignWindowsMenuHoldsTheCommandsAndTheirKeysWorkThere) {
  window->actDesign->trigger();
  DesignWindow* design = window->Design();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(design));
  const QList<QAction*> items = design->menuDesign->actions();
  for (Command command : {Command::OpenDesign, Command::SaveDesign, Command::SaveDesignAs})
    EXPECT_TRUE(items.contains(window->Commands().Action(command))) << static_cast<int>(command);
  // A submenu appears among its parent's actions as its menuAction().
  EXPECT_TRUE(items.contains(window->Designs().menuRecentDesigns->menuAction()));
  // The new design has no file yet, so Ctrl+S asks for a name.
  dialogs->fileAnswers.push_back(Path("from-design.qfd"));
  QTest::keyClick(design, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFile::exists(Path("from-design.qfd")));
}

class DesignStartupTest : public DesignFilesTest {
 protected:
  // Takes the arguments through parsing, reading and opening, but on a window that is already
  // there. It returns the usage text, which is empty when the arguments were accepted; files are
  // opened only in that case.
  QString Start(const QStringList& arguments) {
    QCommandLineParser parser;
    DescribeStartupArguments(parser);
    // The parser takes the first string as the program's name and skips it.
    EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("Quillframe3000")} + arguments));
    StartupFiles files;
    const QString usage = ReadStartupFiles(parser, files);
    if (usage.isEmpty()) OpenStartupFiles(*window, files);
    QCoreApplication::processEvents();
    return usage;
  }
};

TEST_F(DesignStartupTest, ADesignFileArgumentOpensTheDesign) {
  EXPECT_TRUE(Start({TwoFrameFile("start.qfd")}).isEmpty());
  EXPECT_EQ(Document().FrameCount(), 2);
  // The mark 4 belongs to the first frame, so the design opens with that one current.
  EXPECT_EQ(Document().Picture(Strip::Top).Cell(0, 0), 4);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000 - start.qfd"));
  EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(DesignStartupTest, AMissingDesignIsReportedAndABottomPictureBesideItRefused) {
  // A missing file is no fault of the arguments: the usage text stays empty, and the error comes
  // from the attempt to open it.
  EXPECT_TRUE(Start({Path("missing.qfd")}).isEmpty());
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("missing.qfd")));
  EXPECT_EQ(Document().FrameCount(), 1);
  // Here the arguments themselves are refused, before either file is opened; neither exists. The
  // ending is in capitals on purpose and must still count as a design's.
  EXPECT_FALSE(Start({QStringLiteral("--bottom"), Path("b.bdr"), Path("x.QFD")}).isEmpty());
}

}  // namespace
}  // namespace qf::gui::test
