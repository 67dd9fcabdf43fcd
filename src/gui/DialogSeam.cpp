#include "DialogSeam.h"

#include <QFileInfo>

namespace qf::gui {

QString AppendDefaultSuffix(const QString& fileName, const QString& suffix) {
  if (fileName.isEmpty() || suffix.isEmpty()) return fileName;
  // Only the last path element counts: "dir.v2/name" has no extension.
  const QString leaf = QFileInfo(fileName).fileName();
  if (leaf.isEmpty() || leaf.contains(QLatin1Char('.'))) return fileName;
  return fileName + QLatin1Char('.') + suffix;
}

}  // namespace qf::gui
