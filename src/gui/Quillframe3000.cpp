// The program's entry: one window, run until it is closed.

#include <QApplication>

#include "QtDialogSeam.h"
#include "frmMainWnd.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QString title = QString::fromLatin1(qf::gui::kApplicationTitle);
  QApplication::setApplicationName(title);
  QApplication::setApplicationDisplayName(title);
  qf::gui::TMainWnd MainWnd;
  MainWnd.show();
  return QApplication::exec();
}
