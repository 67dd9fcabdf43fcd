#pragma once
// The user guide, built into the program from the guide's Markdown as a Qt
// resource, so Help reads offline and always matches the program it came
// with; and the About box's words.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace qf::gui {

// The guide's Markdown, or a line that says where the guide lives when the
// program was built without it.
QString UserGuideText();

// The About box: the program, its version, its licence and where the guide lives.
QString AboutText();

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  QTextBrowser* txtGuide = nullptr;
};

}  // namespace qf::gui
