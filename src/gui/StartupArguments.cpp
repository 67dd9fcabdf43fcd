#include "StartupArguments.h"

#include <QCommandLineParser>
#include <QTimer>

#include "DesignFile.h"
#include "frmMainWnd.h"

namespace qf::gui {

void DescribeStartupArguments(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Designs border effects for the ZX Spectrum and the SAM Coupe. FILE.bdr, when given, "
                     "is loaded into the top picture; a design file (.qfd) is opened as a whole design."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(QCommandLineOption(QStringLiteral("bottom"),
                                      QStringLiteral("Load <FILE.bdr> into the bottom picture."),
                                      QStringLiteral("FILE.bdr")));
  parser.addPositionalArgument(QStringLiteral("FILE.bdr"), QStringLiteral("Border file to load into the top picture."),
                               QStringLiteral("[FILE.bdr]"));
}

QString ReadStartupFiles(const QCommandLineParser& parser, StartupFiles& files) {
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) {
    return QStringLiteral("more than one top picture file given ('%1' and '%2'); use --bottom for the bottom one")
        .arg(positional.at(0), positional.at(1));
  }
  files.bottom = parser.value(QStringLiteral("bottom"));
  const QString file = positional.value(0);
  if (file.endsWith(QString::fromLatin1(kDesignExtension.data(), static_cast<qsizetype>(kDesignExtension.size())),
                    Qt::CaseInsensitive)) {
    if (!files.bottom.isEmpty())
      return QStringLiteral("a design file ('%1') holds both pictures; --bottom cannot be given with it").arg(file);
    files.design = file;
  } else {
    files.top = file;
  }
  return {};
}

void OpenStartupFiles(TMainWnd& window, const StartupFiles& files) {
  QTimer::singleShot(0, &window, [&window, files] {
    if (!files.design.isEmpty()) window.OpenDesignFile(files.design);
    if (!files.top.isEmpty()) window.LoadTopBorderFile(files.top);
    if (!files.bottom.isEmpty()) window.LoadBottomBorderFile(files.bottom);
  });
}

}  // namespace qf::gui
