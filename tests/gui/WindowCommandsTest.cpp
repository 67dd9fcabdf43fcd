// The window's commands through the dialog seam: Clear, Load and Save of
// both pictures, and the listing, tape and disk exports, checked against the
// files they write.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "BorderFile.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "FileCommands.h"
#include "PaintCounter.h"
#include "StripRender.h"
#include "WindowFixture.h"
#include "support/TestFiles.h"

namespace qf::gui::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for the tests that go through files. A test queues a dialog answer, clicks a button of
// the window, then compares the document, the recorded dialogs or the bytes on disk. GoogleTest
// builds a new fixture object for each test, so no file, queued answer or remembered name is
// carried from one test into the next.
class WindowCommandsTest : public WindowFixture {
 protected:
  // Only builds a path inside the temporary folder and creates nothing, so it also serves for
  // names that must not exist, such as "missing.bdr".
  QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  // Returns the path so that a call can be passed straight to AnswerFile. The QFile is closed by
  // its destructor on return, so the bytes are on disk before the window opens the file. Opening
  // with WriteOnly truncates, which lets a loop reuse one name for files of different sizes.
  QString WriteFile(const char* name, const Bytes& bytes) const {
    const QString path = PathOf(name);
    QFile file(path);
    // EXPECT and not ASSERT: GoogleTest's fatal assertions return without a value, so they compile
    // only in functions that return void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }

  static Bytes ReadFile(const QString& path) { return testsupport::ReadBytes(path.toStdString()); }

  // A border file: the palette, then `cells` bytes in storage order, each
  // from the pattern.
  static Bytes BorderFileBytes(const PaletteColours& palette, int cells, uint8_t (*pattern)(int)) {
    // The length is 6 palette bytes plus the cells: 1152 cells give the full file of 1158 bytes,
    // and 384 give the short form of 390.
    Bytes bytes;
    for (int colour : palette) bytes.push_back(static_cast<uint8_t>(colour));
    for (int i = 0; i < cells; ++i) bytes.push_back(pattern(i));
    return bytes;
  }

  // Queues one answer for the next file dialog, open or save. A test that clicks without queuing
  // one gets a cancelled dialog, and several tests rely on that.
  void AnswerFile(const QString& path) { dialogs->fileAnswers.push_back(path); }

  // QTemporaryDir deletes the folder and its contents when the fixture is destroyed. It must live
  // as long as the test uses paths from PathOf.
  QTemporaryDir folder;
};

// Gives the slots 0 to 5 in turn and no spacer, so a picture filled with it has nothing to merge
// and must come back from a load exactly as written, even in the top picture.
uint8_t SlotPattern(int i) { return static_cast<uint8_t>(i % 6); }

// Skips the 6 palette bytes, so file byte 6 lands in storage cell 0 and byte 1157 in cell 1151.
// The bytes are copied without any merging, which makes the result a fair reference for both a
// loaded and a saved picture. A file of 6 bytes or fewer gives an untouched new picture.
BorderImage PictureOf(const Bytes& file) {
  BorderImage picture;
  for (size_t i = 6; i < file.size(); ++i) picture.StorageOrder()[i - 6] = file[i];
  return picture;
}

// A top-picture row that holds a run of three spacers, which every border
// file command and every export merges into one cell.
void PutSpacerRun(BorderImage& picture, int row) {
  // The row starts as 2, spacer, spacer, spacer, 5. StripViewTest shows a spacer 16 pixels wide
  // that carries the colour before it, and a colour cell 48 wide, so three spacers cover just what
  // one cell of colour 2 does. Merged, the row starts 2, 2, 5.
  picture.SetCell(0, row, 2);
  for (int column = 1; column <= 3; ++column) picture.SetCell(column, row, SpacerCode);
  picture.SetCell(4, row, 5);
}

// Counterpart of PutSpacerRun. Cell 1 now holds the colour that the spacers carried, and the 5 has
// moved from column 4 to column 2. Unmerged, both cells would still hold SpacerCode.
void ExpectMerged(const BorderImage& picture, int row) {
  EXPECT_EQ(picture.Cell(1, row), 2);
  EXPECT_EQ(picture.Cell(2, row), 5);
}

// --- Clear ---

TEST_F(WindowCommandsTest, ClearAsksAndClearsOnlyItsPictureWhenOkIsPressed) {
  // Both buttons with both answers. The pressed answer must decide whether anything is cleared,
  // and the button which picture.
  const struct {
    bool top;
    bool ok;
    const char* question;
  } cases[] = {{true, true, "Clear top border image?"},
               {true, false, "Clear top border image?"},
               {false, true, "Clear bottom border image?"},
               {false, false, "Clear bottom border image?"}};
  for (const auto& c : cases) {
    // Both pictures get a mark in each round, as an earlier round may have cleared it. The mark in
    // the other picture is what shows that the clear stayed within its own picture.
    EditTop()->SetCell(5, 5, 4);
    EditBottom()->SetCell(5, 5, 4);
    ui->cboColourA->setCurrentIndex(6);
    dialogs->questions.clear();
    dialogs->questionAnswers = {c.ok};
    // The strips follow every change of the document; the fixture's edits are drawn first.
    QApplication::processEvents();
    // Counting starts only after the pending paints are done. Were the counter made before
    // processEvents, the paints for the two SetCell calls could be counted as the clear's own.
    PaintCounter paints(c.top ? ui->pbxTopBorder : ui->pbxBottomBorder);
    QTest::mouseClick(c.top ? ui->cmdClear : ui->cmdClearBottom, Qt::LeftButton);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0], QString::fromLatin1(c.question));
    const BorderImage& cleared = c.top ? window->Document().Picture(qf::Strip::Top) : window->Document().Picture(qf::Strip::Bottom);
    const BorderImage& other = c.top ? window->Document().Picture(qf::Strip::Bottom) : window->Document().Picture(qf::Strip::Top);
    EXPECT_EQ(cleared.IsImageEmpty(), c.ok) << c.question << " ok " << c.ok;
    // An accepted clear paints its strip exactly once, and a refused one leaves it alone. A change
    // that repaints twice fails here even though the picture would look right.
    EXPECT_EQ(paints.count, c.ok ? 1 : 0);
    EXPECT_EQ(other.Cell(5, 5), 4);
    // Clear empties the cells but leaves the palette as chosen: Background was set to 6 before the
    // click and must still be 6.
    EXPECT_EQ(ui->cboColourA->currentIndex(), 6);
  }
}

// --- Load ---

TEST_F(WindowCommandsTest, LoadShowsTheLoadDialog) {
  // With no answer queued the dialog is cancelled. This test looks only at how the dialog was set
  // up, and at no other dialog or error appearing.
  QTest::mouseClick(ui->cmdLoad, Qt::LeftButton);
  ASSERT_EQ(dialogs->openDialogs.size(), 1u);
  EXPECT_EQ(dialogs->openDialogs[0].title, QStringLiteral("Load Border File"));
  EXPECT_EQ(dialogs->openDialogs[0].filter, QStringLiteral("Quillframe Files (*.bdr);;All Files (*)"));
  EXPECT_EQ(dialogs->openDialogs[0].defaultSuffix, QStringLiteral("bdr"));
  EXPECT_TRUE(dialogs->saveDialogs.empty());
  EXPECT_TRUE(dialogs->errors.empty());
}

// Runs the same file through both Load buttons. The palette belongs to the window and not to one
// picture, so a load into either picture replaces it for both and redraws both strips.
TEST_F(WindowCommandsTest, LoadOfAFullFileFillsThePictureAndPaletteAndMergesTheTop) {
  const Bytes file = BorderFileBytes({7, 6, 5, 4, 3, 2}, 1152, SlotPattern);
  for (bool top : {true, false}) {
    // The first round leaves the file's palette and picture behind. Without this reset the second
    // round could pass with a load that did nothing.
    window->SetPalette(kDefaultPalette);
    EditTop()->ClearImage();
    EditBottom()->ClearImage();
    // The run goes into the picture that is not being loaded. That is how the test sees whether a
    // load also merges the other picture: the top is merged even when the file goes into the
    // bottom one.
    PutSpacerRun(top ? EditBottom() : EditTop(), 9);
    // A copy taken by value before the click, so later changes to the document cannot alter what
    // is compared.
    const BorderImage untouched = top ? window->Document().Picture(qf::Strip::Bottom) : window->Document().Picture(qf::Strip::Top);
    AnswerFile(WriteFile("full.bdr", file));
    PaintCounter topPaints(ui->pbxTopBorder), bottomPaints(ui->pbxBottomBorder);
    QTest::mouseClick(top ? ui->cmdLoad : ui->cmdLoadBottom, Qt::LeftButton);

    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_EQ(window->Palette(), (PaletteColours{7, 6, 5, 4, 3, 2}));
    // Compares all the cells with the file's bytes as they stand. This holds for the top picture
    // too, because SlotPattern writes no spacers and merging has nothing to change.
    EXPECT_EQ(top ? window->Document().Picture(qf::Strip::Top) : window->Document().Picture(qf::Strip::Bottom), PictureOf(file)) << "top " << top;
    if (top) {
      EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom), untouched) << "the bottom picture is never merged";
    } else {
      ExpectMerged(window->Document().Picture(qf::Strip::Top), 9);
    }
    EXPECT_GE(topPaints.count, 1);
    EXPECT_GE(bottomPaints.count, 1);
    // Both strips show the file's palette: the Background slot is white
    // now, and cell 0 of row 0 is a Background cell in both pictures.
    EXPECT_EQ(ShownAt(ui->pbxTopBorder, 0, 0), SpectrumColourToRGB(7));
    EXPECT_EQ(ShownAt(ui->pbxBottomBorder, 0, 0), SpectrumColourToRGB(7));
  }
}

// Cells are stored column by column, so the 384 cells of the short form are 16 whole columns of 24
// rows. Columns 0 to 15 come from the file and the rest of the picture is emptied.
TEST_F(WindowCommandsTest, LoadOfAShortFileFillsColumnsZeroToFifteen) {
  // A mark beyond the columns that the short file covers. The check of column 40 below finds 0 at
  // row 3 only if the load clears what it does not fill.
  EditBottom()->SetCell(40, 3, 4);
  const Bytes file = BorderFileBytes({1, 2, 3, 4, 5, 6}, 384, [](int) -> uint8_t { return 3; });
  AnswerFile(WriteFile("short.bdr", file));
  QTest::mouseClick(ui->cmdLoadBottom, Qt::LeftButton);
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_EQ(window->Palette(), (PaletteColours{1, 2, 3, 4, 5, 6}));
  for (int row = 0; row < kRows; ++row) {
    EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(15, row), 3);
    EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(16, row), 0);
    EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(40, row), 0);
  }
}

// A palette byte outside 0 to 7 does not refuse the file. The list loses its selection, the slot
// reads as kNoColour and is drawn black, and the other slots load as usual.
TEST_F(WindowCommandsTest, LoadOfAPaletteByteAboveSevenLeavesThatListEmptyAndDrawsBlack) {
  // All cells are 0, the Background slot, so any pixel of the strip shows the colour of the slot
  // that got the 200.
  const Bytes file = BorderFileBytes({200, 1, 2, 3, 4, 5}, 1152, [](int) -> uint8_t { return 0; });
  AnswerFile(WriteFile("odd.bdr", file));
  // Puts the list on a real colour first, so that the -1 afterwards must come from the load.
  ui->cboColourA->setCurrentIndex(7);
  QTest::mouseClick(ui->cmdLoad, Qt::LeftButton);
  EXPECT_EQ(ui->cboColourA->currentIndex(), -1);
  EXPECT_EQ(window->Palette()[0], kNoColour);
  EXPECT_EQ(ShownAt(ui->pbxTopBorder, 3, 3), qRgb(0, 0, 0));
  // Saved again, the empty slot becomes 255.
  AnswerFile(PathOf("again.bdr"));
  QTest::mouseClick(ui->cmdSave, Qt::LeftButton);
  const Bytes saved = ReadFile(PathOf("again.bdr"));
  ASSERT_EQ(saved.size(), 1158u);
  // The 200 is not kept. It became "no colour" on loading, so the round trip writes 255 in its
  // place.
  EXPECT_EQ(saved[0], 255);
}

TEST_F(WindowCommandsTest, LoadRefusesFilesOfTheWrongSizeAndChangesNothing) {
  // An empty file, a palette without cells, and one byte less and one byte more than each of the
  // two accepted sizes, 390 and 1158.
  const int sizes[] = {0, 6, 389, 391, 1157, 1159};
  EditTop()->SetCell(2, 2, 3);
  EditBottom()->SetCell(2, 2, 4);
  // The copy taken below still holds this unmerged run, so the comparison after each click also
  // shows that a refused load does not merge the top picture.
  PutSpacerRun(EditTop(), 5);
  // The files are filled with 7. With this slot at 6, a load that took over the palette before
  // checking the size would be noticed.
  ui->cboColourH->setCurrentIndex(6);
  const BorderImage top = window->Document().Picture(qf::Strip::Top), bottom = window->Document().Picture(qf::Strip::Bottom);
  const PaletteColours palette = window->Palette();
  for (int size : sizes) {
    for (bool intoTop : {true, false}) {
      dialogs->errors.clear();
      AnswerFile(WriteFile("wrong.bdr", Bytes(static_cast<size_t>(size), 7)));
      QTest::mouseClick(intoTop ? ui->cmdLoad : ui->cmdLoadBottom, Qt::LeftButton);
      ASSERT_EQ(dialogs->errors.size(), 1u) << size;
      EXPECT_EQ(dialogs->errors[0],
                QStringLiteral("Cannot load \"%1\": Invalid border file. Wrong file size. A border file has 1158 bytes, or 390 in its short form; this one has %2.").arg(PathOf("wrong.bdr")).arg(size))
          << size;
      EXPECT_EQ(window->Document().Picture(qf::Strip::Top), top) << size;
      EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom), bottom) << size;
      EXPECT_EQ(window->Palette(), palette) << size;
    }
  }
}

// The window reports the system's reason for the failed open together with the full path, and the
// top picture stays as it was.
TEST_F(WindowCommandsTest, LoadOfANameThatLeadsNowhereIsRefused) {
  EditTop()->SetCell(2, 2, 3);
  const BorderImage top = window->Document().Picture(qf::Strip::Top);
  AnswerFile(PathOf("missing.bdr"));
  QTest::mouseClick(ui->cmdLoad, Qt::LeftButton);
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0],
            QStringLiteral("Cannot open \"%1\": No such file or directory.").arg(PathOf("missing.bdr")));
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), top);
}

// Unlike Save and the exports, a cancelled Load does not merge the top picture: the spacer run put
// in row 1 must survive the click.
TEST_F(WindowCommandsTest, CancelledLoadChangesNothing) {
  EditTop()->SetCell(2, 2, 3);
  PutSpacerRun(EditTop(), 1);
  const BorderImage top = window->Document().Picture(qf::Strip::Top);
  QTest::mouseClick(ui->cmdLoad, Qt::LeftButton);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), top);
  EXPECT_TRUE(dialogs->errors.empty());
}

// --- Save ---

TEST_F(WindowCommandsTest, SaveWritesThePaletteAndThePictureAndTheFileLoadsIntoTheOtherPicture) {
  // A palette that differs from the default in both order and content, so the six bytes at the
  // start of the file show the order in which the slots are written.
  window->SetPalette({7, 0, 6, 1, 5, 2});
  // The formula gives only the values 1 to 5, so no cell is 0 and a cell that was not written or
  // not loaded stands out against an empty picture.
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      EditBottom()->SetCell(column, row, static_cast<uint8_t>((column + row) % 5 + 1));
  // Columns 1 to 3 of row 0 become a run of three spacers. The bottom picture must be saved with
  // it intact, and the same file must lose it when loaded into the top picture.
  EditBottom()->SetCell(1, 0, SpacerCode);
  EditBottom()->SetCell(2, 0, SpacerCode);
  EditBottom()->SetCell(3, 0, SpacerCode);
  const BorderImage bottom = window->Document().Picture(qf::Strip::Bottom);
  AnswerFile(PathOf("bottom.bdr"));
  QTest::mouseClick(ui->cmdSaveBottom, Qt::LeftButton);

  ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs->saveDialogs[0].title, QStringLiteral("Save Bottom Border File"));
  EXPECT_EQ(dialogs->saveDialogs[0].filter, QStringLiteral("Spectrum Border (*.bdr);;All Files (*)"));
  EXPECT_EQ(dialogs->saveDialogs[0].defaultSuffix, QStringLiteral("bdr"));
  const Bytes saved = ReadFile(PathOf("bottom.bdr"));
  ASSERT_EQ(saved.size(), 1158u);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 6), (Bytes{7, 0, 6, 1, 5, 2}));
  EXPECT_EQ(PictureOf(saved), bottom) << "the bottom picture is saved unmerged";

  // Takes the saved palette out of the window again, so that the last check proves it was read
  // back from the file.
  window->SetPalette(kDefaultPalette);
  AnswerFile(PathOf("bottom.bdr"));
  QTest::mouseClick(ui->cmdLoad, Qt::LeftButton);
  // The expected top picture is built with the document's own merge on a copy, as the whole row
  // after the run shifts and not just the three cells.
  BorderImage merged = bottom;
  merged.MergeSpacerRuns();
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), merged);
  EXPECT_EQ(window->Palette(), (PaletteColours{7, 0, 6, 1, 5, 2}));
}

// Both Save buttons merge the top picture before the dialog opens, so the merge stays even when
// the user then cancels. The bottom picture keeps its spacers in both rounds.
TEST_F(WindowCommandsTest, SaveOfEitherPictureMergesTheTopFirstEvenWhenCancelled) {
  for (bool top : {true, false}) {
    // The round before has merged the top picture, so it is emptied and given a new run. The
    // bottom one needs no clearing, since its run is never merged and is simply written again.
    EditTop()->ClearImage();
    PutSpacerRun(EditTop(), 12);
    PutSpacerRun(EditBottom(), 12);
    PaintCounter paints(ui->pbxTopBorder);
    QTest::mouseClick(top ? ui->cmdSave : ui->cmdSaveBottom, Qt::LeftButton);  // cancelled
    ExpectMerged(window->Document().Picture(qf::Strip::Top), 12);
    EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(1, 12), SpacerCode);
    EXPECT_GE(paints.count, 1);
  }
}

// The merge happens before the bytes are written, so the file holds the merged row, whereas a
// saved bottom picture keeps its runs.
TEST_F(WindowCommandsTest, SaveOfTheTopPictureWritesItAsMerged) {
  PutSpacerRun(EditTop(), 0);
  AnswerFile(PathOf("top.bdr"));
  QTest::mouseClick(ui->cmdSave, Qt::LeftButton);
  const Bytes saved = ReadFile(PathOf("top.bdr"));
  ASSERT_EQ(saved.size(), 1158u);
  ExpectMerged(PictureOf(saved), 0);
}

// The folder in the first answer does not exist, so the file cannot be created. The second save to
// a valid path shows that the failure left the command usable.
TEST_F(WindowCommandsTest, SaveThatCannotWriteShowsTheFailureAndTheWindowGoesOn) {
  AnswerFile(PathOf("no-such-folder/top.bdr"));
  QTest::mouseClick(ui->cmdSave, Qt::LeftButton);
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0],
            "Cannot create \"" + PathOf("no-such-folder/top.bdr") + "\": No such file or directory.");
  EXPECT_TRUE(window->isVisible());
  AnswerFile(PathOf("top.bdr"));
  QTest::mouseClick(ui->cmdSave, Qt::LeftButton);
  EXPECT_EQ(ReadFile(PathOf("top.bdr")).size(), 1158u);
}

// Each access key is shared by a button of both pictures; pressed again
// and again, with the focus anywhere, it runs the top picture's command.
TEST_F(WindowCommandsTest, AccessKeysRunTheTopPicturesLoadAndSave) {
  // Qt delivers shortcuts only in the active window. Activation is up to the window system and may
  // take a while, so the next line waits for it before any key is sent.
  window->activateWindow();
  QTRY_VERIFY(window->isActiveWindow());
  const struct {
    Qt::Key key;
    const char* focus;
  } presses[] = {{Qt::Key_S, "txtOrg"},
                 {Qt::Key_S, "cmdSaveBottom"},
                 {Qt::Key_S, "cboMBLeft"},
                 {Qt::Key_L, "txtOrg"},
                 {Qt::Key_L, "cmdLoadBottom"},
                 {Qt::Key_L, "cboMBLeft"}};
  // The order of the table matters. The three Alt+S rounds write keys.bdr with the mark at cell
  // 7,7, and the Alt+L rounds then load that same file, so a load row placed first would find no
  // file.
  for (const auto& press : presses) {
    const bool save = press.key == Qt::Key_S;
    EditTop()->ClearImage();
    EditBottom()->ClearImage();
    if (save) EditTop()->SetCell(7, 7, 4);
    const BorderImage top = window->Document().Picture(qf::Strip::Top);
    // This mark is not in the file. It must be gone after the load, which shows that the whole
    // picture was replaced and not only the cell at 7,7.
    if (!save) EditTop()->SetCell(20, 20, 1);
    AnswerFile(PathOf("keys.bdr"));
    // The recorded dialogs pile up over the rounds, so each round compares with the counts from
    // before its key press: a save adds one save dialog and no open dialog, a load the reverse.
    const size_t opened = dialogs->openDialogs.size(), saved = dialogs->saveDialogs.size();
    auto* focus = window->findChild<QWidget*>(QString::fromLatin1(press.focus));
    ASSERT_NE(focus, nullptr) << press.focus;
    focus->setFocus();
    // The key goes to the focused widget, including the bottom picture's own buttons. That is the
    // case where Qt could pick the other button with the same access key.
    QTest::keyClick(focus, press.key, Qt::AltModifier);

    ASSERT_EQ(dialogs->saveDialogs.size(), saved + (save ? 1 : 0)) << "Alt+" << char(press.key) << " in " << press.focus;
    ASSERT_EQ(dialogs->openDialogs.size(), opened + (save ? 0 : 1)) << "Alt+" << char(press.key) << " in " << press.focus;
    EXPECT_TRUE(dialogs->errors.empty());
    if (save) {
      EXPECT_EQ(PictureOf(ReadFile(PathOf("keys.bdr"))), top);
    } else {
      EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(7, 7), 4) << "loaded into the top picture";
      EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(20, 20), 0);
      EXPECT_TRUE(window->Document().Picture(qf::Strip::Bottom).IsImageEmpty());
    }
  }
}

// --- Exports ---

std::string Joined(const Listing& listing) {
  // Each line gets its own CR LF, the last one included, so an empty last line of a listing shows
  // up as a second CR LF at the end of the text.
  std::string text;
  for (const std::string& line : listing) text += line + "\r\n";
  return text;
}

// Sets every option in the window, exports once for each model, and compares the file with what
// GenerateListing gives for the same pictures and options. The pointers to members let one table
// name the radio buttons without needing the fixture's ui object.
TEST_F(WindowCommandsTest, SaveAsmWritesTheListingOfTheChosenModelWithTheWindowsOptions) {
  const struct {
    QRadioButton* WindowControls::*button;
    TimingModel model;
    const char* file;
  } cases[] = {{&WindowControls::opt48KTimings, TimingModel::Spectrum48K, "48k.asm"},
               {&WindowControls::opt128KTimings, TimingModel::Spectrum128K, "128k.asm"},
               {&WindowControls::optPentagonTimings, TimingModel::Pentagon, "pentagon.asm"},
               {&WindowControls::optSAMTimings, TimingModel::SamCoupe, "sam.asm"}};
  // Typed in hexadecimal on purpose. The listing must show it as decimal 32768, which is checked
  // below.
  ui->txtOrg->setText(QStringLiteral("$8000"));
  ui->chkExitKeypress->setChecked(false);
  window->SetPalette({1, 2, 3, 4, 5, 6});
  EditTop()->SetCell(0, 0, 3);
  EditBottom()->SetCell(0, 0, 4);
  std::vector<std::string> texts;
  for (const auto& c : cases) {
    (ui.get()->*c.button)->click();
    AnswerFile(PathOf(c.file));
    QTest::mouseClick(ui->cmdSaveASM, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.empty()) << c.file;
    const FileDialogSettings& shown = dialogs->saveDialogs.back();
    EXPECT_EQ(shown.title, QStringLiteral("Save Assembly Listing"));
    EXPECT_EQ(shown.filter, QStringLiteral("Assembler Files (*.asm);;All Files (*)"));
    EXPECT_EQ(shown.defaultSuffix, QStringLiteral("asm"));

    // Built separately from the window, in the order Org, timing, exit on key press, palette. The
    // false matches the unticked exit box, which was changed from its default.
    ListingOptions options{Org::Parse("$8000"), c.model, false, {1, 2, 3, 4, 5, 6}};
    const Bytes written = ReadFile(PathOf(c.file));
    const std::string text(written.begin(), written.end());
    EXPECT_EQ(text, Joined(GenerateListing(window->Document().Picture(qf::Strip::Top), window->Document().Picture(qf::Strip::Bottom), options))) << c.file;
    // rfind with start position 0 can match only at the very beginning, so this tests that the
    // text starts with the heading.
    EXPECT_EQ(text.rfind("; Created by \"The Quillframe 3000\"\r\n", 0), 0u) << c.file;
    EXPECT_NE(text.find("\r\n                  org   32768\r\n"), std::string::npos) << c.file;
    texts.push_back(text);
  }
  // Compares neighbours: 48K with 128K, 128K with Pentagon, and Pentagon with SAM.
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_NE(texts[i], texts[i - 1]) << "each model has its listing";
}

TEST_F(WindowCommandsTest, SaveAsmAtStartUpWrites593Lines) {
  AnswerFile(PathOf("start.asm"));
  QTest::mouseClick(ui->cmdSaveASM, Qt::LeftButton);
  const Bytes written = ReadFile(PathOf("start.asm"));
  const std::string text(written.begin(), written.end());
  size_t lines = 0;
  // Counts line ends, and continues two characters on so that the same CR LF is not found twice.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 593u);
  // The listing closes with an empty line after the ret, hence the two line ends. The size check
  // that follows keeps the unsigned subtraction in substr from wrapping around.
  const std::string end = "                  ret\r\n\r\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST_F(WindowCommandsTest, ExportsMergeTheTopPictureFirstEvenWhenCancelled) {
  const struct {
    QPushButton* WindowControls::*button;
    bool sam;
    // Whether the command also redraws the bottom strip. The tape and disk exports do and the
    // listing does not, and the check below fails on a difference in either direction.
    bool bottomRepainted;
  } cases[] = {{&WindowControls::cmdSaveASM, false, false},
               {&WindowControls::cmdSaveTAP, false, true},
               {&WindowControls::cmdSaveTAP, true, true}};
  for (const auto& c : cases) {
    (c.sam ? ui->optSAMTimings : ui->opt48KTimings)->click();
    EditTop()->ClearImage();
    // Both pictures get the run again in each round, because the export before it has merged the
    // top one. After the click only the top may have changed.
    PutSpacerRun(EditTop(), 3);
    PutSpacerRun(EditBottom(), 3);
    QApplication::processEvents();  // the fixture's edits are drawn first
    PaintCounter top(ui->pbxTopBorder), bottom(ui->pbxBottomBorder);
    QTest::mouseClick(ui.get()->*c.button, Qt::LeftButton);
    ExpectMerged(window->Document().Picture(qf::Strip::Top), 3);
    EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(1, 3), SpacerCode);
    EXPECT_GE(top.count, 1);
    EXPECT_EQ(bottom.count >= 1, c.bottomRepainted);
  }
  // One dialog for each round shows that all three exports got as far as asking for a name, so
  // they were stopped by the cancel and not by a refusal.
  EXPECT_EQ(dialogs->saveDialogs.size(), 3u);
  EXPECT_EQ(folder.path().isEmpty(), false);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 0) << "a cancelled export writes nothing";
}

// Walks through the tape file by offset. The CODE header starts at 149, and its 2 length bytes and
// 19 further bytes bring the code block to 170.
TEST_F(WindowCommandsTest, SaveTapWritesATapeImageForTheSpectrumModels) {
  for (QRadioButton* WindowControls::*model : {&WindowControls::opt48KTimings, &WindowControls::opt128KTimings,
                                         &WindowControls::optPentagonTimings}) {
    (ui.get()->*model)->click();
    EditTop()->SetCell(0, 0, 2);
    AnswerFile(PathOf("border.tap"));
    QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
    const FileDialogSettings& shown = dialogs->saveDialogs.back();
    EXPECT_EQ(shown.title, QStringLiteral("Save TAP File"));
    // The Pentagon's dialog also offers its TR-DOS disks (TrdosSaveTest.cpp).
    if (model != &WindowControls::optPentagonTimings) {
      EXPECT_EQ(shown.filter, QStringLiteral("Spectrum TAP Files (*.tap);;All Files (*)"));
    }
    EXPECT_EQ(shown.defaultSuffix, QStringLiteral("tap"));

    const Bytes tape = ReadFile(PathOf("border.tap"));
    // The fixed part of the file is 174 bytes, so this must hold before the fixed offsets below
    // may be indexed.
    ASSERT_GT(tape.size(), 174u);
    // Length word of the code block, low byte first. It also counts the block's flag byte and
    // checksum, so 2 is taken off to get the code length n. The file is then 170 + 2 length bytes
    // + 1 flag + n + 1 checksum = 174 + n.
    const size_t n = tape[170] + 256u * tape[171] - 2;
    EXPECT_GT(n, 0u);
    EXPECT_EQ(tape.size(), 174 + n);
    EXPECT_EQ(Bytes(tape.begin(), tape.begin() + 14), (Bytes{0x13, 0, 0, 0, 'Q', 'u', 'i', 'l', 'l', 'f', 'r', 'a', 'm', 'e'}));
    EXPECT_EQ(Bytes(tape.begin() + 149, tape.begin() + 153), (Bytes{0x13, 0, 0, 3}));
    EXPECT_EQ(tape[172], 0xFF);
    // The header carries its own copy of the code length and the start address: after 2 length
    // bytes, the flag, the type and 10 name characters come the length at 14 and the start at 16.
    // No Org is typed in this test, so the start is the default.
    EXPECT_EQ(tape[149 + 14] + 256u * tape[149 + 15], n) << "CODE header length";
    EXPECT_EQ(tape[149 + 16] + 256u * tape[149 + 17], 40000u) << "CODE start";
  }
}

// Sets model, palette, exit and Org through the controls, then exports the same design directly
// and compares the two files byte for byte. A setting that the window fails to pass on shows up as
// a difference.
TEST_F(WindowCommandsTest, SaveTapExportsTheWindowsModelPaletteAndExitSetting) {
  const struct {
    QRadioButton* WindowControls::*button;
    TimingModel timing;
  } models[] = {{&WindowControls::opt128KTimings, TimingModel::Spectrum128K},
                {&WindowControls::optPentagonTimings, TimingModel::Pentagon}};
  BorderImage top, bottom;
  // One cell in each column, at moving rows and with slots 0 to 5, different in the two pictures,
  // so that swapping top and bottom would change the bytes.
  for (int column = 0; column < kColumns; ++column) {
    top.SetCell(column, column % kRows, static_cast<uint8_t>(column % 6));
    bottom.SetCell(column, (column * 5) % kRows, static_cast<uint8_t>((column + 3) % 6));
  }
  const PaletteColours palette = {6, 5, 4, 3, 2, 7};
  // The lists stand in slot order, so lists[slot] belongs to palette[slot]. The index chosen in a
  // list is the colour number itself.
  QComboBox* lists[] = {ui->cboColourA, ui->cboColourB, ui->cboColourD,
                        ui->cboColourE, ui->cboColourH, ui->cboColourL};
  for (const auto& model : models) {
    (ui.get()->*model.button)->click();
    for (size_t slot = 0; slot < palette.size(); ++slot) lists[slot]->setCurrentIndex(palette[slot]);
    ui->chkExitKeypress->setChecked(false);
    ui->txtOrg->setText(QStringLiteral("45000"));
    window->Document().ReplacePicture(qf::Strip::Top, top);
    window->Document().ReplacePicture(qf::Strip::Bottom, bottom);
    AnswerFile(PathOf("window.tap"));
    QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();

    // Filled field by field without reading anything back from the window, so the expected file
    // does not depend on what is being tested.
    ListingOptions options;
    options.Timing = model.timing;
    options.Palette = palette;
    options.ExitOnKeypress = false;
    options.Org = Org::Parse("45000");
    ASSERT_TRUE(ExportDesignImage(StillDesign(top, bottom, options), PathOf("expected.tap").toStdString()).outcome.ok());
    // The same pictures with the default model, palette and exit give other bytes.
    ASSERT_TRUE(ExportDesignImage(StillDesign(top, bottom, ListingOptions{}), PathOf("default.tap").toStdString()).outcome.ok());
    const Bytes written = ReadFile(PathOf("window.tap"));
    EXPECT_EQ(written, ReadFile(PathOf("expected.tap")));
    EXPECT_NE(written, ReadFile(PathOf("default.tap")));
  }
}

// The same button that writes tapes writes a disk image once the SAM model is chosen. The size
// must be that of a whole disk, however short the code is.
TEST_F(WindowCommandsTest, SaveDskWritesAWholeSamDiskWhenTheSamModelIsChosen) {
  ui->optSAMTimings->click();
  ui->txtOrg->setText(QStringLiteral("32768"));
  AnswerFile(PathOf("border.dsk"));
  QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
  ASSERT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
  const FileDialogSettings& shown = dialogs->saveDialogs.back();
  EXPECT_EQ(shown.title, QStringLiteral("Save DSK File"));
  EXPECT_EQ(shown.filter, QStringLiteral("SAM DSK Files (*.dsk);;All Files (*)"));
  EXPECT_EQ(shown.defaultSuffix, QStringLiteral("dsk"));

  const Bytes disk = ReadFile(PathOf("border.dsk"));
  ASSERT_EQ(disk.size(), 819200u);
  EXPECT_EQ(Bytes(disk.begin(), disk.begin() + 11), (Bytes{0x13, 'A', 'U', 'T', 'O', 'Q', 'l', 'l', 'F', 'r', 'm'}));
  // The start address is the Org typed above, stored low byte first: 0 + 256 * 128 = 32768.
  EXPECT_EQ(disk[237] + 256 * disk[238], 32768) << "start offset";
  // Here the file's own header begins, with the same 0x13 as the directory entry at byte 0,
  // followed by the code length, low byte first.
  EXPECT_EQ(disk[40960], 0x13);
  EXPECT_GT(disk[40961] + 256 * disk[40962], 0) << "code length";
}

// Changes the button's text back to the tape's while the SAM model is chosen. The disk dialog must
// still appear, so the caption is only shown and never read to choose the export.
TEST_F(WindowCommandsTest, TheTimingButtonsNotTheCaptionChooseTheExport) {
  ui->optSAMTimings->click();
  ui->cmdSaveTAP->setText(QStringLiteral("Save TAP..."));
  QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
  ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs->saveDialogs[0].title, QStringLiteral("Save DSK File"));
}

// Each kind of save offers the name it wrote last, never another kind's,
// always with the extension its dialog's filter lists.
TEST_F(WindowCommandsTest, EachKindOfSaveOffersOnlyItsOwnLastNameWithItsOwnExtension) {
  // One continuous session and not separate cases: what a step is offered depends on the steps
  // before it, so rows cannot be reordered or removed on their own.
  const struct {
    QPushButton* WindowControls::*button;
    bool sam;
    const char* answer;   // nullptr: the dialog is cancelled
    const char* offered;  // "" when nothing is offered
    const char* title;
  } steps[] = {
      {&WindowControls::cmdSaveBottom, false, "mybottom.bdr", "", "Save Bottom Border File"},
      {&WindowControls::cmdSaveASM, false, nullptr, "", "Save Assembly Listing"},
      {&WindowControls::cmdSave, false, nullptr, "", "Save Top Border File"},
      {&WindowControls::cmdSaveASM, false, "orgabc.asm", "", "Save Assembly Listing"},
      {&WindowControls::cmdSaveTAP, true, nullptr, "", "Save DSK File"},
      {&WindowControls::cmdSaveTAP, false, nullptr, "", "Save TAP File"},
      {&WindowControls::cmdSaveBottom, false, nullptr, "mybottom.bdr", "Save Bottom Border File"},
      // Written under "All Files" with a name of another kind: offered again as a listing.
      {&WindowControls::cmdSaveASM, false, "notes.txt", "orgabc.asm", "Save Assembly Listing"},
      {&WindowControls::cmdSaveASM, false, nullptr, "notes.asm", "Save Assembly Listing"},
      // A save that failed is not remembered.
      {&WindowControls::cmdSaveASM, false, "no-such-folder/lost.asm", "notes.asm", "Save Assembly Listing"},
      {&WindowControls::cmdSaveASM, false, nullptr, "notes.asm", "Save Assembly Listing"},
  };
  for (const auto& step : steps) {
    (step.sam ? ui->optSAMTimings : ui->opt48KTimings)->click();
    // Assigning replaces the whole queue, so no answer can be left over from an earlier step. A
    // null QString stands for cancel.
    dialogs->fileAnswers = {step.answer ? PathOf(step.answer) : QString()};
    QTest::mouseClick(ui.get()->*step.button, Qt::LeftButton);
    const FileDialogSettings& shown = dialogs->saveDialogs.back();
    const QString offered = *step.offered ? PathOf(step.offered) : QString();
    // The name offered was fixed before this step's answer was given, so an answer shows its
    // effect only in a later step: "notes.txt" is answered while "orgabc.asm" is offered, and the
    // next listing dialog offers "notes.asm".
    EXPECT_EQ(shown.fileName, offered) << step.title << " answered " << (step.answer ? step.answer : "cancel");
    EXPECT_EQ(shown.title, QString::fromLatin1(step.title));
  }
  // Each step opened exactly one save dialog, the failed and the cancelled ones included.
  EXPECT_EQ(dialogs->saveDialogs.size(), std::size(steps));
}

// Only what follows the last dot of the file name is replaced, so "a.b.bdr" keeps its "a.b". A dot
// in a folder name or at the start of the file name does not begin an extension, and there the
// suffix is added. An empty name stays empty, so that nothing is offered.
TEST(WithSuffix, GivesTheNameTheDialogsExtension) {
  const struct {
    const char* name;
    const char* suffix;
    const char* expected;
  } cases[] = {{"/tmp/mybottom.bdr", "asm", "/tmp/mybottom.asm"},
               {"/tmp/orgabc.asm", "dsk", "/tmp/orgabc.dsk"},
               {"/tmp/border", "tap", "/tmp/border.tap"},
               {"/tmp/v1.2/border", "tap", "/tmp/v1.2/border.tap"},
               {"/tmp/a.b.bdr", "bdr", "/tmp/a.b.bdr"},
               {"/tmp/.asm", "tap", "/tmp/.asm.tap"},
               {"", "asm", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(WithSuffix(QString::fromLatin1(c.name), QString::fromLatin1(c.suffix)), QString::fromLatin1(c.expected))
        << c.name;
}

// A routine the image would refuse is refused before a name is asked for;
// a listing is written for any Org, so its refusals come after the name.
TEST_F(WindowCommandsTest, FailingExportsShowAnErrorWriteNothingAndTheWindowGoesOn) {
  const struct {
    const char* name;
    QPushButton* WindowControls::*button;
    bool sam;
    const char* org;
    const char* file;
    bool asksName;
    const char* message;  // what the box says; "%1" stands for the file's path, "%2" for the code's length
  } cases[] = {
      {"listing into a missing folder", &WindowControls::cmdSaveASM, false, "40000", "no-such-folder/out.asm", true,
       "Cannot create \"%1\": No such file or directory."},
      {"tape into a missing folder", &WindowControls::cmdSaveTAP, false, "40000", "no-such-folder/out.tap", true,
       "Cannot create \"%1\": No such file or directory."},
      {"disk into a missing folder", &WindowControls::cmdSaveTAP, true, "40000", "no-such-folder/out.dsk", true,
       "Cannot create \"%1\": No such file or directory."},
      {"tape whose code runs into the interrupt area", &WindowControls::cmdSaveTAP, false, "65000", "high.tap", false,
       "The code (%2 bytes at 65000) would reach the interrupt table at $FE00 that the routine sets up; "
       "choose a lower Org. No file was written."},
      {"disk whose Org lies in the ROM", &WindowControls::cmdSaveTAP, true, "10000", "rom.dsk", false,
       "Org 10000 lies in the SAM Coupe's ROM (0-16383), where no code can be loaded. The lowest Org that works is "
       "24377. No file was written."},
      {"listing whose code runs into the interrupt area", &WindowControls::cmdSaveASM, true, "64000", "high.asm", true,
       "The code (%2 bytes at 64000) would reach the interrupt table at $FE00 that the routine sets up; "
       "choose a lower Org. No file was written."},
  };
  // A case that is refused before the dialog leaves its queued answer unused. Clearing the queue
  // along with the recorded dialogs and errors keeps it from answering the next case.
  for (const auto& c : cases) {
    dialogs->errors.clear();
    dialogs->saveDialogs.clear();
    dialogs->fileAnswers.clear();
    (c.sam ? ui->optSAMTimings : ui->opt48KTimings)->click();
    ui->txtOrg->setText(QString::fromLatin1(c.org));
    AnswerFile(PathOf(c.file));
    QTest::mouseClick(ui.get()->*c.button, Qt::LeftButton);
    ASSERT_EQ(dialogs->errors.size(), 1u) << c.name;
    // Tells the two kinds of refusal apart: one dialog when the failure comes after the name was
    // given, none when the export is refused beforehand.
    EXPECT_EQ(dialogs->saveDialogs.size(), c.asksName ? 1u : 0u) << c.name;
    // The length is that of the routine assembled for these options, whatever it is.
    const QString message = QString::fromLatin1(c.message).replace("%1", PathOf(c.file));
    // Turns the message into a pattern. The text is cut at "%2", the parts are escaped because the
    // path, "$FE00" and the brackets hold characters special to regular expressions, and they are
    // joined again with "[0-9]+". So "(%2 bytes at 65000)" accepts any length, while the rest must
    // match exactly.
    QStringList parts = message.split("%2");
    for (QString& part : parts) part = QRegularExpression::escape(part);
    const QString pattern = parts.join("[0-9]+");
    EXPECT_TRUE(QRegularExpression("^" + pattern + "$").match(dialogs->errors[0]).hasMatch())
        << c.name << ": " << dialogs->errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(PathOf(c.file))) << c.name;
  }
  EXPECT_TRUE(window->isVisible());
}

// Differs from WithSuffix in that an extension already there is kept, even a foreign one:
// "border.txt" stays as it is. A dot in a folder name does not count as an extension, and an empty
// suffix or an empty name leaves the input unchanged.
TEST(AppendDefaultSuffix, AddsTheSuffixOnlyToANameWithoutExtension) {
  const struct {
    const char* name;
    const char* suffix;
    const char* expected;
  } cases[] = {{"/tmp/border", "bdr", "/tmp/border.bdr"},
               {"/tmp/border.bdr", "bdr", "/tmp/border.bdr"},
               {"/tmp/border.txt", "bdr", "/tmp/border.txt"},
               {"/tmp/v1.2/border", "tap", "/tmp/v1.2/border.tap"},
               {"border", "asm", "border.asm"},
               {"border", "", "border"},
               {"", "dsk", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(AppendDefaultSuffix(QString::fromLatin1(c.name), QString::fromLatin1(c.suffix)),
              QString::fromLatin1(c.expected))
        << c.name;
}

}  // namespace
}  // namespace qf::gui::test
