#include "ControlFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qf::gui {
namespace {

template <typename Control>
Control* Place(Control* control, const char* name, const QRect& place) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(place);
  return control;
}

}  // namespace

// The controls inside a group are placed for a frame whose top line runs
// through the middle of the caption, a few pixels below the group's top.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* group = Place(new QGroupBox(caption, parent), name, place);
  group->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; top: 0px;"
      " padding: 0px 2px; }"));
  return group;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                  bool rightAligned) {
  auto* label = Place(new QLabel(caption, parent), name, place);
  label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& entries, int selected,
                    const QRect& place) {
  auto* list = Place(new QComboBox(parent), name, place);
  list->setEditable(false);
  list->addItems(entries);
  list->setCurrentIndex(selected);
  return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* button = Place(new QPushButton(caption, parent), name, place);
  button->setAutoDefault(false);
  return button;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                        bool selected) {
  auto* radio = Place(new QRadioButton(caption, parent), name, place);
  radio->setChecked(selected);
  return radio;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, const QRect& place, bool ticked) {
  auto* check = Place(new QCheckBox(caption, parent), name, place);
  check->setChecked(ticked);
  return check;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  return Place(new QLineEdit(text, parent), name, place);
}

}  // namespace qf::gui
