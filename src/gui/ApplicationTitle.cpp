/*
 * Gives Qt the application name, read from the title constant as Latin-1.
 */
#include "ApplicationTitle.h"

#include <QCoreApplication>

#include "QtDialogSeam.h"

namespace qf::gui {

void SetApplicationTitle() { QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle)); }

}  // namespace qf::gui
