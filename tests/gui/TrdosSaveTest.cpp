// With the Pentagon chosen, Save TAP... also offers the TR-DOS disks: the
// name's extension picks the .tap, .trd or .scl, each the bytes the export
// flow writes for the window's document; the other models offer the tape alone.

#include <QFile>
#include <QTemporaryDir>

#include "DesignExports.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  return Bytes(data.begin(), data.end());
}

class TrdosSaveTest : public WindowFixture {
 protected:
  QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  QTemporaryDir folder;
};

TEST_F(TrdosSaveTest, ThePentagonsTapeDialogOffersTheDisksAndTheExtensionChooses) {
  ui->optPentagonTimings->click();
  ui->txtOrg->setText(QStringLiteral("45000"));
  EditTop()->SetCell(3, 4, 2);
  for (const char* name : {"w.trd", "w.SCL", "w.tap"}) {
    dialogs->fileAnswers = {PathOf(name)};
    QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
    const FileDialogSettings& shown = dialogs->saveDialogs.back();
    EXPECT_EQ(shown.title, QStringLiteral("Save TAP File"));
    EXPECT_EQ(shown.filter, QStringLiteral("Spectrum TAP Files (*.tap);;TR-DOS Disk Images (*.trd);;"
                                           "TR-DOS File Archives (*.scl);;All Files (*)"));
    EXPECT_EQ(shown.defaultSuffix, QStringLiteral("tap"));
  }
  EXPECT_EQ(ui->cmdSaveTAP->text(), QStringLiteral("Save TAP...")) << "the caption stays";
  BorderDocument& document = window->Document();
  ASSERT_TRUE(ExportDesignTrdos(document.CurrentDesign(), PathOf("flow.trd").toStdString()).outcome.ok());
  ASSERT_TRUE(ExportDesignTrdos(document.CurrentDesign(), PathOf("flow.scl").toStdString()).outcome.ok());
  ASSERT_TRUE(ExportDesignImage(document.CurrentDesign(), PathOf("flow.tap").toStdString()).outcome.ok());
  EXPECT_EQ(ReadFile(PathOf("w.trd")).size(), 655360u);
  EXPECT_EQ(ReadFile(PathOf("w.trd")), ReadFile(PathOf("flow.trd")));
  EXPECT_EQ(ReadFile(PathOf("w.SCL")), ReadFile(PathOf("flow.scl")));
  EXPECT_EQ(ReadFile(PathOf("w.tap")), ReadFile(PathOf("flow.tap")));
}

TEST_F(TrdosSaveTest, ADiskNameIsOfferedAgainAsItWasWritten) {
  ui->optPentagonTimings->click();
  dialogs->fileAnswers = {PathOf("w.scl"), QString()};
  QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
  QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
  EXPECT_EQ(dialogs->saveDialogs.back().fileName, PathOf("w.scl"));
  // Another Spectrum model has no TR-DOS disk: the tape alone, the name as a tape.
  ui->opt48KTimings->click();
  dialogs->fileAnswers = {QString()};
  QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
  EXPECT_EQ(dialogs->saveDialogs.back().fileName, PathOf("w.tap"));
  EXPECT_EQ(dialogs->saveDialogs.back().filter, QStringLiteral("Spectrum TAP Files (*.tap);;All Files (*)"));
}

TEST_F(TrdosSaveTest, ARefusedDiskIsToldAndLeavesNoFile) {
  ui->optPentagonTimings->click();
  ui->txtOrg->setText(QStringLiteral("24000"));  // the tape takes it, TR-DOS's BASIC lies higher
  dialogs->fileAnswers = {PathOf("low.trd")};
  QTest::mouseClick(ui->cmdSaveTAP, Qt::LeftButton);
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_TRUE(dialogs->errors[0].startsWith(QStringLiteral("Org 24000 is too low for a TR-DOS disk")))
      << dialogs->errors[0].toStdString();
  EXPECT_FALSE(QFile::exists(PathOf("low.trd")));
}

}  // namespace
}  // namespace qf::gui::test
