#pragma once
// Small helpers that create a named control at a fixed place, so the
// window's layout reads as a table.

#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qf::gui {

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, const QRect& place);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                  bool rightAligned);
// A fixed list: the user picks an entry and cannot type.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& entries, int selected,
                    const QRect& place);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& place);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                        bool selected);
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, const QRect& place, bool ticked);
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QRect& place);

}  // namespace qf::gui
