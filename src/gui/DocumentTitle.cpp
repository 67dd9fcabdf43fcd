#include "DocumentTitle.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace qf::gui {

// Qt takes "[*]" in a title for the place of its own modified mark and
// shows "[*][*]" as "[*]", so a file name's "[*]" is doubled.
QString DocumentTitle(const QString& name, const BorderDocument& document) {
  QString title = name;
  if (!document.DesignPath().empty()) {
    QString file = QFileInfo(QFile::decodeName(QByteArray::fromStdString(document.DesignPath()))).fileName();
    title += QStringLiteral(" - ") + file.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  }
  return document.IsModified() ? title + QLatin1Char('*') : title;
}

}  // namespace qf::gui
