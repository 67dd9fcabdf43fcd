#include "StripPanel.h"

#include <QLabel>
#include <QPushButton>

#include "ControlFactory.h"
#include "PaintChoicesPanel.h"
#include "StripRender.h"
#include "StripView.h"

namespace qf::gui {
namespace {

constexpr int kButtonWidth = 59;
constexpr int kButtonHeight = 25;
constexpr int kClearLeft = 549;
constexpr int kViewLeft = 8;

bool InsideView(int x, int y) { return x >= 0 && x < kStripViewWidth && y >= 0 && y < kStripViewHeight; }

// The middle of a view pixel as a place on the picture.
RowPosition PlaceOf(int x, int y) { return {(y + 0.5) / kViewPixelsPerRow, (x + 0.5) / kViewPixelsPerUnit}; }

}  // namespace

StripPanel::StripPanel(QWidget* window, Strip strip, const StripControls& controls, BorderDocument& document,
                       const PaintChoicesPanel& choices)
    : strip_(strip), document_(document), choices_(choices) {
  label = MakeLabel(window, controls.label, QString::fromLatin1(controls.caption), controls.labelPlace, false);
  const QRect button(kClearLeft, controls.buttonsTop, kButtonWidth, kButtonHeight);
  cmdClear = MakeButton(window, controls.clear, QStringLiteral("Clear"), button);
  cmdLoad = MakeButton(window, controls.load, QStringLiteral("&Load..."), button.translated(60, 0));
  cmdSave = MakeButton(window, controls.save, QStringLiteral("&Save..."), button.translated(120, 0));
  view = new StripView([&document, strip]() -> const BorderImage& { return document.Picture(strip); },
                       [&document] { return document.Palette(); }, window);
  view->setObjectName(QString::fromLatin1(controls.view));
  view->move(kViewLeft, controls.viewTop);

  connect(cmdClear, &QPushButton::clicked, this, [this] { emit ClearClicked(strip_); });
  connect(cmdLoad, &QPushButton::clicked, this, [this] { emit LoadClicked(strip_); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { emit SaveClicked(strip_); });
  connect(view, &StripView::FilesDropped, this, [this](const QList<QUrl>& urls) { emit FilesDropped(strip_, urls); });
  connect(view, &StripView::MouseDown, this, &StripPanel::MouseDown);
  connect(view, &StripView::MouseMove, this, &StripPanel::MouseMove);
  connect(view, &StripView::MouseUp, this, &StripPanel::MouseUp);
  connect(view, &StripView::MouseLeave, this, &StripPanel::MouseLeave);
  subscription_ = document_.Subscribe([this](unsigned change) { DocumentChanged(change); });
}

StripPanel::~StripPanel() { document_.Unsubscribe(subscription_); }

// Whoever changed the picture or the palette, the view shows it at once.
void StripPanel::DocumentChanged(unsigned change) {
  if ((change & (PictureChange(strip_) | kPaletteChanged)) == 0) return;
  view->repaint();
  repainted_ = true;
}

void StripPanel::MouseDown(Qt::MouseButton button, int x, int y) {
  repainted_ = false;
  // A press lies inside the view; the check only guards the picture.
  if (InsideView(x, y) && (button == Qt::LeftButton || button == Qt::RightButton)) {
    const int unit = x / kViewPixelsPerUnit;
    const int row = y / kViewPixelsPerRow;
    const bool left = button == Qt::LeftButton;
    if (choices_.Mode() == EditMode::Colour) {
      EndDrag();
      document_.BeginStep();
      dragStepOpen_ = true;
      if (const auto slot = choices_.SlotFor(button)) document_.PaintCell(strip_, row, unit, static_cast<uint8_t>(*slot));
      mouseButton_ = left ? 1 : 2;
      dragLast_ = PlaceOf(x, y);
    } else {
      if (left)
        document_.InsertSpacer(strip_, row, unit);
      else
        document_.RemoveSpacer(strip_, row, unit);
      mouseButton_ = 0;
    }
  }
  // Every press shows the view anew, also one that changed nothing.
  if (!repainted_) view->repaint();
}

void StripPanel::MouseMove(int x, int y) {
  emit PointerAt(strip_, x, y);
  if (!InsideView(x, y) || mouseButton_ == 0) return;
  // The slot is read from the list at each move.
  const auto slot = choices_.SlotFor(mouseButton_ == 1 ? Qt::LeftButton : Qt::RightButton);
  if (!slot) return;
  repainted_ = false;
  // Every cell the pointer crossed since the last event, however fast it moved.
  const RowPosition now = PlaceOf(x, y);
  document_.ContinueStroke(strip_, dragLast_, now, static_cast<uint8_t>(*slot));
  dragLast_ = now;
  if (!repainted_) view->repaint();
}

// Any release ends the drag.
void StripPanel::MouseUp() { EndDrag(); }

// Leaving the view ends the drag for good; coming back with the button held
// paints nothing until a new press.
void StripPanel::MouseLeave() {
  EndDrag();
  emit PointerLeft();
}

void StripPanel::EndDrag() {
  mouseButton_ = 0;
  if (!dragStepOpen_) return;
  dragStepOpen_ = false;
  document_.EndStep();
}

}  // namespace qf::gui
