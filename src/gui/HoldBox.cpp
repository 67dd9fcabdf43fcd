#include "HoldBox.h"

#include <QLineEdit>

namespace qf::gui {
namespace {

bool AllDigits(const QString& text) {
  for (QChar c : text) {
    if (!c.isDigit()) return false;
  }
  return true;
}

}  // namespace

HoldBox::HoldBox(QWidget* parent) : QSpinBox(parent) {
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    const QString typed = outOfRange_.value_or(QString());
    outOfRange_.reset();
    emit TypingEnded(typed);
  });
}

// Any run of digits may still be on its way to a number in range.
QValidator::State HoldBox::validate(QString& text, int&) const {
  const QString digits = text.trimmed();
  if (digits.isEmpty()) return QValidator::Intermediate;
  if (!AllDigits(digits)) return QValidator::Invalid;
  bool ok = false;
  const qulonglong number = digits.toULongLong(&ok);
  return ok && number >= static_cast<qulonglong>(minimum()) && number <= static_cast<qulonglong>(maximum())
             ? QValidator::Acceptable
             : QValidator::Intermediate;
}

// A number past either end becomes that end; an empty box keeps its value.
void HoldBox::fixup(QString& text) const {
  const QString digits = text.trimmed();
  if (digits.isEmpty() || !AllDigits(digits)) return;
  bool ok = false;
  const qulonglong number = digits.toULongLong(&ok);
  const int nearest = ok && number < static_cast<qulonglong>(minimum()) ? minimum() : maximum();
  outOfRange_ = digits;
  text = QString::number(nearest);
}

}  // namespace qf::gui
