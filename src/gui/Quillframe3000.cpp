// The program's entry: one window, run until it is closed. Border files
// named on the command line are loaded once the window is open.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "ApplicationTitle.h"
#include "MarrowUtils.h"
#include "StartupArguments.h"
#include "frmMainWnd.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qf::gui::SetApplicationTitle();
  QCoreApplication::setApplicationVersion(QString::fromStdString(qf::GetVersionText()));

  QCommandLineParser parser;
  qf::gui::DescribeStartupArguments(parser);
  // --help and --version end here with status 0, an unknown option with 1.
  parser.process(application);
  qf::gui::StartupFiles files;
  if (const QString usage = qf::gui::ReadStartupFiles(parser, files); !usage.isEmpty()) {
    std::fprintf(stderr, "Quillframe3000: %s\n", qPrintable(usage));
    return 1;
  }

  qf::gui::TMainWnd MainWnd;
  MainWnd.show();
  qf::gui::OpenStartupFiles(MainWnd, files);
  return QApplication::exec();
}
