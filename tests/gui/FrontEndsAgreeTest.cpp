// The window and the command line build the same document from the same
// choices, so they write the same bytes: driven here through the window's
// controls and through the quillframe program.

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "support/TestFiles.h"

namespace qf::gui::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A border file whose rows hold runs of three spacers (which the top
// picture's merge removes) and every palette slot.
Bytes BorderFile(const Bytes& palette, int seed) {
  Bytes bytes = palette;
  for (int i = 0; i < kCellCount; ++i) {
    const int row = i % kRows;
    const bool spacer = (row + seed) % 3 == 0 && (i / kRows) % 7 < 3;
    bytes.push_back(spacer ? SpacerCode : static_cast<uint8_t>((i + seed) % kSlotCount));
  }
  return bytes;
}

struct AgreeCase {
  const char* command;  // quillframe's command
  const char* model;    // its --model, or null for none
  QRadioButton* WindowControls::*timing;
  QPushButton* WindowControls::*button;
  const char* extension = ".out";  // of both files: a TR-DOS disk's format follows it
};

class FrontEndsAgreeTest : public WindowFixture, public ::testing::WithParamInterface<AgreeCase> {
 protected:
  QString Write(const char* name, const Bytes& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }

  QTemporaryDir folder;
};

TEST_P(FrontEndsAgreeTest, TheWindowAndTheCommandLineWriteTheSameBytes) {
  const AgreeCase& c = GetParam();
  const QString top = Write("top.bdr", BorderFile({1, 2, 3, 4, 5, 6}, 0));
  const QString bottom = Write("bottom.bdr", BorderFile({7, 0, 6, 2, 4, 1}, 1));
  const QString fromWindow = folder.filePath(QStringLiteral("window") + QString::fromLatin1(c.extension));
  const QString fromCommandLine = folder.filePath(QStringLiteral("cli") + QString::fromLatin1(c.extension));

  (ui.get()->*c.timing)->click();
  ui->txtOrg->setText(QStringLiteral("$8100"));
  ui->chkExitKeypress->click();
  dialogs->fileAnswers = {top, bottom, fromWindow};
  ui->cmdLoad->click();
  ui->cmdLoadBottom->click();
  (ui.get()->*c.button)->click();
  ASSERT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();

  QStringList arguments = {QString::fromLatin1(c.command), QStringLiteral("--org"), QStringLiteral("$8100"),
                           QStringLiteral("--no-exit"), QStringLiteral("--top"), top, QStringLiteral("--bottom"),
                           bottom, QStringLiteral("-o"), fromCommandLine};
  if (c.model != nullptr) arguments << QStringLiteral("--model") << QString::fromLatin1(c.model);
  QProcess quillframe;
  quillframe.start(QStringLiteral(QF_BINARY_DIR "/quillframe"), arguments);
  ASSERT_TRUE(quillframe.waitForFinished(30000));
  ASSERT_EQ(quillframe.exitCode(), 0) << quillframe.readAllStandardError().toStdString();

  const Bytes windowBytes = testsupport::ReadBytes(fromWindow.toStdString());
  EXPECT_GT(windowBytes.size(), 174u);
  EXPECT_EQ(windowBytes, testsupport::ReadBytes(fromCommandLine.toStdString()));
}

INSTANTIATE_TEST_SUITE_P(
    Exports, FrontEndsAgreeTest,
    ::testing::Values(AgreeCase{"tap", "128k", &WindowControls::opt128KTimings, &WindowControls::cmdSaveTAP},
                      AgreeCase{"tap", "pentagon", &WindowControls::optPentagonTimings, &WindowControls::cmdSaveTAP},
                      AgreeCase{"dsk", nullptr, &WindowControls::optSAMTimings, &WindowControls::cmdSaveTAP},
                      AgreeCase{"trd", nullptr, &WindowControls::optPentagonTimings, &WindowControls::cmdSaveTAP, ".trd"},
                      AgreeCase{"trd", "128k", &WindowControls::optPentagonTimings, &WindowControls::cmdSaveTAP, ".scl"},
                      AgreeCase{"asm", "sam", &WindowControls::optSAMTimings, &WindowControls::cmdSaveASM},
                      AgreeCase{"asm", "48k", &WindowControls::opt48KTimings, &WindowControls::cmdSaveASM}),
    [](const ::testing::TestParamInfo<AgreeCase>& info) {
      const std::string extension = info.param.extension + 1;
      return std::string(info.param.command) + "_" + (info.param.model ? info.param.model : "default") +
             (extension == "out" ? "" : "_" + extension);
    });

}  // namespace
}  // namespace qf::gui::test
