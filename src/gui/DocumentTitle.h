#pragma once
// The title of a window that shows the document: the window's own name,
// the design file's name once there is one, and a "*" while the work
// differs from what was last saved. The main window and the Design window
// name the document alike.

#include <QString>

#include "BorderDocument.h"

namespace qf::gui {

// "Quillframe 3000 - anim.qfd*" for `name` "Quillframe 3000".
QString DocumentTitle(const QString& name, const BorderDocument& document);

}  // namespace qf::gui
