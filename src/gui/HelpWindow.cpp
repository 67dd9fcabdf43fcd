#include "HelpWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "MarrowUtils.h"
#include "QtDialogSeam.h"

namespace qf::gui {
namespace {

constexpr const char* kGuideResource = ":/guide/guide.md";
constexpr const char* kGuideInSource = "docs/guide.md";
// The project states no licence yet; the About box says so rather than guess one.
constexpr const char* kLicence = "none stated yet by the project";

}  // namespace

QString UserGuideText() {
  QFile guide(QString::fromLatin1(kGuideResource));
  if (!guide.open(QIODevice::ReadOnly))
    return QStringLiteral("# User Guide\n\nThis build carries no user guide. It is %1 in the source.")
        .arg(QString::fromLatin1(kGuideInSource));
  return QString::fromUtf8(guide.readAll());
}

QString AboutText() {
  return QStringLiteral("%1, version %2.\n\nLicence: %3.\n\nThe user guide is built into the program: Help, "
                        "User Guide (F1). Its text is %4 in the source.")
      .arg(QString::fromLatin1(kApplicationTitle), QString::fromStdString(GetVersionText()),
           QString::fromLatin1(kLicence), QString::fromLatin1(kGuideInSource));
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWnd"));
  setWindowTitle(QStringLiteral("User Guide"));
  txtGuide = new QTextBrowser(this);
  txtGuide->setObjectName(QStringLiteral("txtGuide"));
  txtGuide->setOpenExternalLinks(true);
  txtGuide->setMarkdown(UserGuideText());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(txtGuide);
  resize(720, 600);
}

}  // namespace qf::gui
