// The window as a new user sees it: every control with its name, kind,
// parent, place, caption, entries and start value; tab order; the frame;
// the anchors when maximised; F5/F6 and the Save TAP/DSK caption.

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "Anchors.h"
#include "ColourSwatch.h"
#include "StripRender.h"
#include "WindowFont.h"
#include "KeyCounter.h"
#include "PaintCounter.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using WindowLayoutTest = WindowFixture;

QString Caption(const QWidget* control) {
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  return {};
}

struct ControlCase {
  const char* name;
  const char* kind;
  const char* parent;
  QRect place;
  const char* caption;
};

const ControlCase kControls[] = {
    {"grpPalette", "QGroupBox", "MainWnd", {8, 4, 720, 77}, "Colour Palette"},
    {"lblColourA", "QLabel", "grpPalette", {20, 24, 60, 13}, "Background:"},
    {"cboColourA", "QComboBox", "grpPalette", {86, 21, 71, 21}, ""},
    {"lblColourB", "QLabel", "grpPalette", {188, 24, 44, 13}, "Colour 1:"},
    {"cboColourB", "QComboBox", "grpPalette", {238, 21, 71, 21}, ""},
    {"lblColourD", "QLabel", "grpPalette", {188, 51, 44, 13}, "Colour 2:"},
    {"cboColourD", "QComboBox", "grpPalette", {238, 48, 71, 21}, ""},
    {"lblColourE", "QLabel", "grpPalette", {328, 24, 44, 13}, "Colour 3:"},
    {"cboColourE", "QComboBox", "grpPalette", {378, 21, 71, 21}, ""},
    {"lblColourH", "QLabel", "grpPalette", {328, 51, 44, 13}, "Colour 4:"},
    {"cboColourH", "QComboBox", "grpPalette", {378, 48, 71, 21}, ""},
    {"lblColourL", "QLabel", "grpPalette", {472, 24, 44, 13}, "Colour 5:"},
    {"cboColourL", "QComboBox", "grpPalette", {522, 21, 71, 21}, ""},
    {"grpMouseButtons", "QGroupBox", "MainWnd", {8, 87, 358, 53}, "Mouse Buttons"},
    {"lblMBLeft", "QLabel", "grpMouseButtons", {57, 24, 23, 13}, "Left:"},
    {"cboMBLeft", "QComboBox", "grpMouseButtons", {86, 20, 83, 21}, ""},
    {"lblMBRight", "QLabel", "grpMouseButtons", {203, 24, 29, 13}, "Right:"},
    {"cboMBRight", "QComboBox", "grpMouseButtons", {238, 20, 83, 21}, ""},
    {"grpEditMode", "QGroupBox", "MainWnd", {372, 87, 356, 53}, "Edit Mode"},
    {"optColourMode", "QRadioButton", "grpEditMode", {36, 20, 101, 17}, "Colour Mode [F5]"},
    {"optSizeMode", "QRadioButton", "grpEditMode", {152, 20, 113, 17}, "Size Mode [F6]"},
    {"lblTopBorder", "QLabel", "MainWnd", {8, 152, 57, 13}, "Top Border:"},
    {"cmdClear", "QPushButton", "MainWnd", {549, 146, 59, 25}, "Clear"},
    {"cmdLoad", "QPushButton", "MainWnd", {609, 146, 59, 25}, "&Load..."},
    {"cmdSave", "QPushButton", "MainWnd", {669, 146, 59, 25}, "&Save..."},
    {"pbxTopBorder", "qf::gui::StripView", "MainWnd", {8, 171, 720, 48}, ""},
    {"lblBottomBorder", "QLabel", "MainWnd", {8, 244, 73, 13}, "Bottom Border:"},
    {"cmdClearBottom", "QPushButton", "MainWnd", {549, 238, 59, 25}, "Clear"},
    {"cmdLoadBottom", "QPushButton", "MainWnd", {609, 238, 59, 25}, "&Load..."},
    {"cmdSaveBottom", "QPushButton", "MainWnd", {669, 238, 59, 25}, "&Save..."},
    {"pbxBottomBorder", "qf::gui::StripView", "MainWnd", {8, 263, 720, 48}, ""},
    {"grpCreate", "QGroupBox", "MainWnd", {8, 324, 720, 83}, "Create"},
    {"lblOrg", "QLabel", "grpCreate", {58, 24, 22, 13}, "Org:"},
    {"txtOrg", "QLineEdit", "grpCreate", {86, 20, 47, 21}, "40000"},
    {"cmdSaveASM", "QPushButton", "grpCreate", {157, 16, 84, 25}, "Save ASM..."},
    {"cmdSaveTAP", "QPushButton", "grpCreate", {253, 16, 84, 25}, "Save TAP..."},
    {"chkExitKeypress", "QCheckBox", "grpCreate", {364, 12, 197, 17}, "Exit border routine on keypress"},
    {"opt48KTimings", "QRadioButton", "grpCreate", {543, 10, 134, 17}, "48K Spectrum Timings"},
    {"opt128KTimings", "QRadioButton", "grpCreate", {543, 26, 134, 17}, "128K Spectrum Timings"},
    {"optPentagonTimings", "QRadioButton", "grpCreate", {543, 42, 134, 17}, "Pentagon Timings"},
    {"optSAMTimings", "QRadioButton", "grpCreate", {543, 58, 134, 17}, "SAM Coup\u00e9 Timings"},
    // Added below the check box, where the Create group had room.
    {"cmdPreview", "QPushButton", "grpCreate", {364, 46, 110, 25}, "TV Preview [F7]"},
    {"cmdDesign", "QPushButton", "grpCreate", {253, 46, 84, 25}, "Design [F8]"},
};

QWidget* Control(TMainWnd& window, const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); }

TEST_F(WindowLayoutTest, EveryControlHasItsNameKindParentPlaceAndCaption) {
  for (const ControlCase& c : kControls) {
    QWidget* control = Control(*window, c.name);
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_STREQ(control->metaObject()->className(), c.kind) << c.name;
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(c.parent)) << c.name;
    EXPECT_EQ(control->geometry(), c.place) << c.name;
    EXPECT_EQ(Caption(control), QString::fromUtf8(c.caption)) << c.name;
  }
}

TEST_F(WindowLayoutTest, LabelsBesideAControlAreRightAlignedAndStripLabelsLeftAligned) {
  const struct {
    const char* name;
    Qt::Alignment horizontal;
  } cases[] = {{"lblColourA", Qt::AlignRight}, {"lblColourB", Qt::AlignRight},  {"lblColourD", Qt::AlignRight},
               {"lblColourE", Qt::AlignRight}, {"lblColourH", Qt::AlignRight},  {"lblColourL", Qt::AlignRight},
               {"lblMBLeft", Qt::AlignRight},  {"lblMBRight", Qt::AlignRight},  {"lblOrg", Qt::AlignRight},
               {"lblTopBorder", Qt::AlignLeft}, {"lblBottomBorder", Qt::AlignLeft}};
  for (const auto& c : cases) {
    auto* label = qobject_cast<QLabel*>(Control(*window, c.name));
    ASSERT_NE(label, nullptr) << c.name;
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal) << c.name;
  }
}

TEST_F(WindowLayoutTest, ListsHoldTheirEntriesAndStartValuesAndAcceptNoTyping) {
  const QStringList colours = {"Black", "Blue", "Red", "Magenta", "Green", "Cyan", "Yellow", "White"};
  const QStringList slotNames = {"Background", "Colour 1", "Colour 2", "Colour 3", "Colour 4", "Colour 5"};
  const struct {
    const char* name;
    const QStringList& entries;
    const char* selected;
  } cases[] = {{"cboColourA", colours, "Black"},      {"cboColourB", colours, "Blue"},
               {"cboColourD", colours, "Red"},        {"cboColourE", colours, "Magenta"},
               {"cboColourH", colours, "Green"},      {"cboColourL", colours, "Cyan"},
               {"cboMBLeft", slotNames, "Colour 1"},  {"cboMBRight", slotNames, "Background"}};
  for (const auto& c : cases) {
    auto* list = qobject_cast<QComboBox*>(Control(*window, c.name));
    ASSERT_NE(list, nullptr) << c.name;
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    EXPECT_EQ(entries, c.entries) << c.name;
    EXPECT_EQ(list->currentText(), QString::fromLatin1(c.selected)) << c.name;
    EXPECT_FALSE(list->isEditable()) << c.name;
  }
  EXPECT_EQ(window->Palette(), kDefaultPalette);
}

QRgb SwatchCentre(const QComboBox* list, int entry) {
  const QIcon swatch = SwatchOf(list, entry);
  if (swatch.isNull()) return 0x12345678;
  return swatch.pixmap(kSwatchSize, kSwatchSize).toImage().pixel(kSwatchSize / 2, kSwatchSize / 2);
}

// Whether the open list draws a pixel of `colour` on the entry's line.
bool OpenListShows(QComboBox* list, int entry, QRgb colour) {
  list->showPopup();
  QAbstractItemView* view = list->view();
  const QRect line = view->visualRect(view->model()->index(entry, 0));
  const QImage shown = view->viewport()->grab().toImage();
  list->hidePopup();
  for (int y = line.top(); y <= line.bottom(); ++y)
    for (int x = line.left(); x <= line.right(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

TEST_F(WindowLayoutTest, PaletteListsShowASwatchBesideEachColourName) {
  for (QComboBox* list : {ui->cboColourA, ui->cboColourB, ui->cboColourD, ui->cboColourE, ui->cboColourH,
                          ui->cboColourL}) {
    for (int colour = 0; colour < 8; ++colour)
      EXPECT_EQ(SwatchCentre(list, colour), SpectrumColourToRGB(colour)) << list->objectName().toStdString();
    EXPECT_TRUE(list->itemIcon(0).isNull()) << "the closed box keeps its width for the name";
  }
  EXPECT_TRUE(OpenListShows(ui->cboColourD, 3, SpectrumColourToRGB(3)));
  EXPECT_TRUE(OpenListShows(ui->cboColourD, 6, SpectrumColourToRGB(6)));
}

TEST_F(WindowLayoutTest, MouseButtonListsShowEachSlotsColourAndFollowThePalette) {
  for (QComboBox* list : {ui->cboMBLeft, ui->cboMBRight}) {
    for (int slot = 0; slot < 6; ++slot)
      EXPECT_EQ(SwatchCentre(list, slot), SpectrumColourToRGB(kDefaultPalette[slot])) << slot;
  }
  ui->cboColourE->setCurrentIndex(6);  // Colour 3 becomes Yellow
  EXPECT_EQ(SwatchCentre(ui->cboMBLeft, 3), SpectrumColourToRGB(6));
  EXPECT_EQ(SwatchCentre(ui->cboMBRight, 3), SpectrumColourToRGB(6));
  EXPECT_TRUE(OpenListShows(ui->cboMBRight, 3, SpectrumColourToRGB(6)));
  window->Document().SetPaletteSlot(1, kNoColour);
  EXPECT_NE(SwatchCentre(ui->cboMBLeft, 1), SpectrumColourToRGB(1)) << "a slot without a colour shows none";
  window->Document().Undo();
  EXPECT_EQ(SwatchCentre(ui->cboMBLeft, 1), SpectrumColourToRGB(1)) << "an undo brings the swatch back";
}

TEST_F(WindowLayoutTest, StartStateOfTheOptionsAndPictures) {
  const struct {
    const char* name;
    bool checked;
  } cases[] = {{"optColourMode", true},  {"optSizeMode", false},        {"chkExitKeypress", true},
               {"opt48KTimings", true},  {"opt128KTimings", false},     {"optPentagonTimings", false},
               {"optSAMTimings", false}};
  for (const auto& c : cases) {
    auto* button = qobject_cast<QAbstractButton*>(Control(*window, c.name));
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->isChecked(), c.checked) << c.name;
  }
  // No drag at start: a middle drag over either strip paints nothing.
  MiddleDrag(ui->pbxTopBorder, At(0, 0), At(5, 9));
  MiddleDrag(ui->pbxBottomBorder, At(0, 0), At(5, 9));
  EXPECT_TRUE(window->Document().Picture(qf::Strip::Top).IsImageEmpty());
  EXPECT_TRUE(window->Document().Picture(qf::Strip::Bottom).IsImageEmpty());
  const ListingOptions options = window->CurrentListingOptions();
  EXPECT_EQ(options.Org, Org::Parse("40000"));
  EXPECT_EQ(options.Timing, TimingModel::Spectrum48K);
  EXPECT_TRUE(options.ExitOnKeypress);
}

TEST_F(WindowLayoutTest, FrameIsFixedAtTheTopLeftWithMaximiseAndButtonFace) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillframe 3000"));
  EXPECT_EQ(window->size(), QSize(734, 411));
  EXPECT_EQ(window->pos(), QPoint(0, 0));
  EXPECT_EQ(window->minimumSize(), QSize(734, 411));
  EXPECT_EQ(window->maximumSize(), QSize(734, 411));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(window->backgroundRole(), QPalette::Button);
  EXPECT_TRUE(window->autoFillBackground());
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
    EXPECT_EQ(window->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(window->font().pointSize(), 8);
  } else {
    EXPECT_TRUE(CaptionsFit(window.get()));
    EXPECT_GE(window->font().pixelSize(), 9);
    EXPECT_LE(window->font().pixelSize(), 11);
  }
  for (const ControlCase& c : kControls) EXPECT_EQ(Control(*window, c.name)->font(), window->font()) << c.name;
}

TEST_F(WindowLayoutTest, CaptionsFitNoticesACaptionWiderThanItsBox) {
  if (!CaptionsFit(window.get())) GTEST_SKIP() << "no installed face fits every caption";
  ui->lblOrg->setText(QStringLiteral("Load address of the routine:"));
  EXPECT_FALSE(CaptionsFit(window.get()));
  ui->lblOrg->setText(QStringLiteral("Org:"));
  ui->optSizeMode->setText(QStringLiteral("Size Mode, for inserting and removing spacers [F6]"));
  EXPECT_FALSE(CaptionsFit(window.get()));
}

TEST_F(WindowLayoutTest, LoadAndSaveButtonsHaveTheirAccessKeys) {
  for (QPushButton* load : {ui->cmdLoad, ui->cmdLoadBottom})
    EXPECT_EQ(load->shortcut(), QKeySequence(Qt::ALT | Qt::Key_L));
  for (QPushButton* save : {ui->cmdSave, ui->cmdSaveBottom})
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
}

// Painted work is not lost without a word: closing asks about it once, and
// the answer Discard closes the window without any dialog or file.
TEST_F(WindowLayoutTest, ClosingAfterPaintingAsksOnceAndDiscardSavesNothing) {
  EditTop()->SetCell(0, 0, 3);
  dialogs->unsavedAnswers = {UnsavedAnswer::Discard};
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(dialogs->unsavedQuestions.size(), 1u);
  EXPECT_EQ(dialogs->unsavedQuestions[0],
            QStringLiteral("The border pictures have unsaved changes. Save them before closing?"));
  EXPECT_TRUE(dialogs->questions.empty());
  EXPECT_TRUE(dialogs->saveDialogs.empty());
}

TEST_F(WindowLayoutTest, TabOrderRunsOverTheGroupsAndButtonsInOrder) {
  const QStringList expected = {"cboColourA",     "cboColourB",     "cboColourD",     "cboColourE",
                                "cboColourH",     "cboColourL",     "cboMBLeft",      "cboMBRight",
                                "txtOrg",         "cmdSaveASM",     "cmdSaveTAP",     "chkExitKeypress",
                                "opt48KTimings",  "opt128KTimings", "optPentagonTimings", "optSAMTimings",
                                "cmdDesign",      "cmdPreview",     "cmdClear",       "cmdLoad",        "cmdSave",        "optColourMode",
                                "optSizeMode",    "cmdClearBottom", "cmdLoadBottom",  "cmdSaveBottom"};
  QStringList chain;
  QWidget* widget = ui->cboColourA;
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->window() == window.get() && widget != window.get())
      chain << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != ui->cboColourA);
  EXPECT_EQ(chain, expected);
  for (const char* name : {"lblColourA", "lblTopBorder", "pbxTopBorder", "pbxBottomBorder"})
    EXPECT_EQ(Control(*window, name)->focusPolicy(), Qt::NoFocus) << name;
}

// Where each control sits when the client area grows by (dx, dy).
QRect Expected(const ControlCase& c, int dx, int dy) {
  const QString name = QString::fromLatin1(c.name);
  if (name == "grpPalette") return c.place.adjusted(0, 0, dx, 0);
  if (name == "grpCreate") return c.place.translated(0, dy);
  const QStringList rightEdge = {"cmdClear", "cmdLoad", "cmdSave", "cmdClearBottom", "cmdLoadBottom", "cmdSaveBottom"};
  if (rightEdge.contains(name)) return c.place.translated(dx, 0);
  return c.place;
}

void ExpectPlaces(TMainWnd& window, int dx, int dy) {
  for (const ControlCase& c : kControls)
    EXPECT_EQ(Control(window, c.name)->geometry(), Expected(c, dx, dy)) << c.name << " grown by " << dx << "," << dy;
}

TEST_F(WindowLayoutTest, MaximisedTheAnchorsPlaceTheControlsAndRestoringPutsThemBack) {
  window->showMaximized();
  QTRY_VERIFY(window->size() != QSize(734, 411));
  const QSize grown = window->size();
  ASSERT_GT(grown.width(), 734);
  ASSERT_GT(grown.height(), 411);
  // Maximised, the fixed frame size is lifted so the window may fill the screen.
  EXPECT_EQ(window->minimumSize(), QSize(734, 411));
  EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  ExpectPlaces(*window, grown.width() - 734, grown.height() - 411);

  window->showNormal();
  QTRY_COMPARE(window->size(), QSize(734, 411));
  EXPECT_EQ(window->maximumSize(), QSize(734, 411));
  ExpectPlaces(*window, 0, 0);
}

TEST(AnchoredRect, FollowsTheEdgesItIsAnchoredTo) {
  const QRect designed(10, 20, 100, 50);
  const QSize from(300, 200), to(400, 260);
  const struct {
    Anchors anchors;
    QRect expected;
  } cases[] = {
      {kLeftTop, designed},
      {Anchors(Anchor::Left) | Anchor::Top | Anchor::Right, {10, 20, 200, 50}},
      {Anchors(Anchor::Top) | Anchor::Right, {110, 20, 100, 50}},
      {Anchors(Anchor::Left) | Anchor::Bottom, {10, 80, 100, 50}},
      {Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom, {10, 20, 200, 110}},
      {Anchors(), {60, 50, 100, 50}},
  };
  for (const auto& c : cases) EXPECT_EQ(AnchoredRect(designed, from, to, c.anchors), c.expected) << c.anchors.toInt();
  EXPECT_EQ(AnchoredRect(designed, from, from, Anchors(Anchor::Right) | Anchor::Bottom), designed);
}

TEST_F(WindowLayoutTest, FunctionKeysSwitchTheEditModeWhereverTheFocusIsAndStillReachTheControl) {
  const struct {
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool sizeModeBefore;
    bool sizeModeAfter;
  } cases[] = {
      {"txtOrg", Qt::Key_F6, Qt::NoModifier, false, true},
      {"txtOrg", Qt::Key_F5, Qt::NoModifier, true, false},
      {"cboColourD", Qt::Key_F6, Qt::NoModifier, false, true},
      {"cboMBLeft", Qt::Key_F5, Qt::ShiftModifier, true, false},
      {"cmdSave", Qt::Key_F6, Qt::ControlModifier, false, true},
      {"optSAMTimings", Qt::Key_F5, Qt::AltModifier, true, false},
      {"txtOrg", Qt::Key_F6, Qt::NoModifier, true, true},
      {"txtOrg", Qt::Key_F7, Qt::NoModifier, false, false},
      {"txtOrg", Qt::Key_F7, Qt::NoModifier, true, true},
  };
  for (const auto& c : cases) {
    QWidget* focus = Control(*window, c.focus);
    (c.sizeModeBefore ? ui->optSizeMode : ui->optColourMode)->setChecked(true);
    KeyCounter keys(focus, c.key);
    QTest::keyClick(focus, c.key, c.modifiers);
    EXPECT_EQ(ui->optSizeMode->isChecked(), c.sizeModeAfter) << c.focus << " key " << c.key;
    EXPECT_NE(ui->optColourMode->isChecked(), ui->optSizeMode->isChecked());
    EXPECT_EQ(keys.count, 1) << c.focus << " did not receive the key";
  }
}

TEST_F(WindowLayoutTest, FunctionKeysWorkInAnOpenDropDownListButNotInADialog) {
  ui->cboColourD->showPopup();
  QWidget* list = ui->cboColourD->view();
  ASSERT_NE(list->window(), window.get()) << "the open list is a window of its own";
  QTest::keyClick(list, Qt::Key_F6);
  EXPECT_TRUE(ui->optSizeMode->isChecked());
  ui->cboColourD->hidePopup();

  QDialog dialog(window.get());
  QLineEdit edit(&dialog);
  dialog.show();
  QTest::keyClick(&edit, Qt::Key_F5);
  EXPECT_TRUE(ui->optSizeMode->isChecked()) << "a key typed in a dialog is the dialog's";
}

TEST_F(WindowLayoutTest, FunctionKeyLeavesTheFocusedEditWorking) {
  ui->txtOrg->setFocus();
  ui->txtOrg->setCursorPosition(5);
  QTest::keyClick(ui->txtOrg, Qt::Key_F6);
  QTest::keyClicks(ui->txtOrg, "1");
  EXPECT_EQ(ui->txtOrg->text(), QStringLiteral("400001"));
  EXPECT_TRUE(ui->optSizeMode->isChecked());
}

TEST_F(WindowLayoutTest, SaveButtonCaptionFollowsTheTimingButtons) {
  EXPECT_EQ(ui->cmdSaveTAP->text(), QStringLiteral("Save TAP..."));
  const struct {
    QRadioButton* WindowControls::*button;
    const char* caption;
  } steps[] = {{&WindowControls::optSAMTimings, "Save DSK..."},      {&WindowControls::opt128KTimings, "Save TAP..."},
               {&WindowControls::optSAMTimings, "Save DSK..."},      {&WindowControls::optPentagonTimings, "Save TAP..."},
               {&WindowControls::optSAMTimings, "Save DSK..."},      {&WindowControls::opt48KTimings, "Save TAP..."}};
  for (const auto& step : steps) {
    QTest::mouseClick(ui.get()->*step.button, Qt::LeftButton);
    EXPECT_TRUE((ui.get()->*step.button)->isChecked());
    EXPECT_EQ(ui->cmdSaveTAP->text(), QString::fromLatin1(step.caption));
  }
}

TEST_F(WindowLayoutTest, PaletteChangeRepaintsBothStripsAtOnceAndCellsKeepTheirSlots) {
  EditTop()->SetCell(0, 0, 3);
  EditBottom()->SetCell(0, 0, 3);
  const struct {
    QComboBox* WindowControls::*list;
    int slot;
  } lists[] = {{&WindowControls::cboColourA, 0}, {&WindowControls::cboColourB, 1}, {&WindowControls::cboColourD, 2},
               {&WindowControls::cboColourE, 3}, {&WindowControls::cboColourH, 4}, {&WindowControls::cboColourL, 5}};
  for (const auto& l : lists) {
    PaintCounter top(ui->pbxTopBorder), bottom(ui->pbxBottomBorder);
    (ui.get()->*l.list)->setCurrentIndex(7);
    EXPECT_GE(top.count, 1) << l.slot;
    EXPECT_GE(bottom.count, 1) << l.slot;
    EXPECT_EQ(window->Palette()[l.slot], 7);
  }
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 3);
  EXPECT_EQ(ShownAt(ui->pbxTopBorder, 0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(ShownAt(ui->pbxBottomBorder, 0, 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace qf::gui::test
