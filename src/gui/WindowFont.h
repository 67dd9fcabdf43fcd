#pragma once
// The window's font. The controls have fixed places and sizes made for
// Tahoma 8 pt (11 pixels high); without Tahoma, the first sans-serif face
// and pixel size whose captions all fit their boxes is taken, so no caption
// is clipped.

#include <QFont>

class QWidget;

namespace qf::gui {

// True when every label, radio button, check box and drop-down list in the
// window shows its whole caption or longest entry in its box.
bool CaptionsFit(const QWidget* window);

// Sets the chosen font on the window and returns it.
QFont ApplyWindowFont(QWidget* window);

}  // namespace qf::gui
