#pragma once
// The window's command line: `Quillframe3000 [--bottom FILE.bdr] [FILE.bdr]`
// or `Quillframe3000 FILE.qfd`. The file manager starts the program this way
// for a double-clicked border or design file; the files load as the Load
// buttons and Open Design would load them.

#include <QString>

class QCommandLineParser;

namespace qf::gui {

class TMainWnd;

struct StartupFiles {
  QString top;     // empty: the top picture starts clear
  QString bottom;  // empty: the bottom picture starts clear
  QString design;  // a design file (.qfd), which holds both pictures; empty: none
};

// Describes the program, its file argument, --bottom, --help and --version.
void DescribeStartupArguments(QCommandLineParser& parser);

// Fills files from a parsed command line. Returns the usage error, or empty
// text when the arguments are fine.
QString ReadStartupFiles(const QCommandLineParser& parser, StartupFiles& files);

// Loads the files once the event loop runs, so that the window is open
// before any error message about them appears: the top file first, then
// the bottom one, whose palette is the one kept.
void OpenStartupFiles(TMainWnd& window, const StartupFiles& files);

}  // namespace qf::gui
