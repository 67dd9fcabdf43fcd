#include "WindowFont.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace qf::gui {
namespace {

// Regular faces first, then narrow ones; pixel sizes from Tahoma's 11 down.
constexpr const char* kFallbackFamilies[] = {"Liberation Sans", "Arial",          "Nimbus Sans",
                                             "Helvetica",       "DejaVu Sans",    "Liberation Sans Narrow",
                                             "Arial Narrow",    "Nimbus Sans Narrow", "DejaVu Sans Condensed"};
constexpr int kLargestPixelSize = 11;
constexpr int kSmallestPixelSize = 9;

bool Fits(const QWidget* control) {
  const QSize wanted = control->sizeHint();
  if (wanted.width() > control->width()) return false;
  // Labels are 13 pixels high: a taller line would cut the descenders.
  return !qobject_cast<const QLabel*>(control) || wanted.height() <= control->height();
}

}  // namespace

// Group boxes carry a style sheet, which stops a parent's font from
// reaching them and their controls: every control gets the font itself.
void SetFontEverywhere(QWidget* window, const QFont& font) {
  window->setFont(font);
  for (QWidget* control : window->findChildren<QWidget*>()) control->setFont(font);
}

bool CaptionsFit(const QWidget* window) {
  for (const QWidget* control : window->findChildren<QWidget*>()) {
    const bool caption = qobject_cast<const QLabel*>(control) || qobject_cast<const QComboBox*>(control) ||
                         (qobject_cast<const QAbstractButton*>(control) && !qobject_cast<const QPushButton*>(control));
    if (caption && !Fits(control)) return false;
  }
  return true;
}

QFont ApplyWindowFont(QWidget* window) {
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
    SetFontEverywhere(window, QFont(QStringLiteral("Tahoma"), 8));
    return window->font();
  }
  QStringList candidates;
  for (const char* family : kFallbackFamilies)
    if (QFontDatabase::hasFamily(QString::fromLatin1(family))) candidates << QString::fromLatin1(family);
  candidates << window->font().family();
  // The largest size wins; at one size, regular faces before narrow ones.
  for (int pixels = kLargestPixelSize; pixels >= kSmallestPixelSize; --pixels) {
    for (const QString& family : candidates) {
      QFont font(family);
      font.setPixelSize(pixels);
      SetFontEverywhere(window, font);
      if (CaptionsFit(window)) return font;
    }
  }
  // Nothing fits everywhere: the system's face at Tahoma's height.
  QFont font = QFont(candidates.back());
  font.setPixelSize(kLargestPixelSize);
  SetFontEverywhere(window, font);
  return font;
}

}  // namespace qf::gui
