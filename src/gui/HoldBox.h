#pragma once
// The box for a design frame's hold: it takes digits only, as many as are
// typed, so a number is never cut to other digits on the way. A number
// outside the range goes to its nearer end once the typing ends (Tab, Enter,
// the focus leaving), and the box tells which number was typed.

#include <QSpinBox>
#include <optional>

namespace qf::gui {

class HoldBox : public QSpinBox {
  Q_OBJECT

 public:
  explicit HoldBox(QWidget* parent = nullptr);

 signals:
  // The typing ended (Tab, Enter, the focus gone): `outOfRange` is the
  // number typed when it lay outside the range and the value the nearer end
  // instead, empty when what was typed stood.
  void TypingEnded(const QString& outOfRange);

 protected:
  QValidator::State validate(QString& text, int& position) const override;
  void fixup(QString& text) const override;

 private:
  // What fixup put in range, told once the box has taken the value.
  mutable std::optional<QString> outOfRange_;
};

}  // namespace qf::gui
