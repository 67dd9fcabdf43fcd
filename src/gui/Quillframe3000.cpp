// The program's entry: one window, run until it is closed.

#include <QApplication>

#include "ApplicationTitle.h"
#include "frmMainWnd.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qf::gui::SetApplicationTitle();
  qf::gui::TMainWnd MainWnd;
  MainWnd.show();
  return QApplication::exec();
}
