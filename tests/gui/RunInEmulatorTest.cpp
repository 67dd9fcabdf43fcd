// Ctrl+R writes the routine where an emulator can open it and starts the
// emulator set for the machine, here a stand-in script that records what it
// was given.

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "DesignWindow.h"
#include "EmulatorRun.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "PreviewWindow.h"
#include "WindowFixture.h"
#include "support/ContendedOrg.h"
#include "support/TestFiles.h"

namespace qf::gui::test {
namespace {

std::vector<uint8_t> FileBytes(const QString& path) { return testsupport::ReadBytes(path.toStdString()); }

class RunInEmulatorTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    savedCache = qgetenv("XDG_CACHE_HOME");
    savedPath = qgetenv("PATH");
    savedData = qgetenv("XDG_DATA_DIRS");
    // The ROM folders (share/spectrum-roms, share/fuse) are the test's, empty until a test puts ROMs there.
    qputenv("XDG_DATA_DIRS", folder.filePath(QStringLiteral("share")).toLocal8Bit());
    // The scratch file goes to the user's cache, which is ours for the test.
    qputenv("XDG_CACHE_HOME", folder.filePath(QStringLiteral("cache")).toLocal8Bit());
    // The stand-in writes one argument a line and keeps a copy of the file it
    // was asked to open; it needs no PATH, which some tests take away.
    script = folder.filePath(QStringLiteral("emulator.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args.part\"\n"
               "for a in \"$@\"; do last=\"$a\"; done\n/bin/cp \"$last\" \"$0.file\"\n"
               "/bin/mv \"$0.args.part\" \"$0.args\"\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  void TearDown() override {
    qputenv("XDG_CACHE_HOME", savedCache);
    qputenv("PATH", savedPath);
    qputenv("XDG_DATA_DIRS", savedData);
    WindowFixture::TearDown();
  }

  // What a stand-in recorded, once it has run (at most ten seconds).
  QStringList ReceivedArguments(const QString& standIn) {
    const QString args = standIn + QStringLiteral(".args");
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(args) && timer.elapsed() < 10000) QTest::qWait(20);
    return QString::fromStdString(testsupport::ReadText(args.toStdString())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir folder;
  QString script;
  QByteArray savedCache;
  QByteArray savedPath;
  QByteArray savedData;

  // A ROM file where Debian's packages put them, under the test's data folder.
  QString PutRom(const char* package, const char* name) {
    const QString roms = folder.filePath(QStringLiteral("share/") + QString::fromLatin1(package));
    EXPECT_TRUE(QDir().mkpath(roms));
    QFile rom(roms + QLatin1Char('/') + QString::fromLatin1(name));
    EXPECT_TRUE(rom.open(QIODevice::WriteOnly));
    rom.write(QByteArray(16384, '\xff'));
    return rom.fileName();
  }
  // A stand-in under `name` in a folder that is the whole PATH.
  QString OnPath(const char* name) {
    const QString bin = folder.filePath(QStringLiteral("bin"));
    EXPECT_TRUE(QDir().mkpath(bin));
    const QString standIn = bin + QLatin1Char('/') + QString::fromLatin1(name);
    EXPECT_TRUE(QFile::copy(script, standIn));
    qputenv("PATH", bin.toLocal8Bit());
    return standIn;
  }
};

TEST_F(RunInEmulatorTest, CtrlRStartsTheMachinesEmulatorWithTheSnapshot) {
  EditTop()->PaintCell(3, 5, 2);
  window->Document().SetTiming(TimingModel::Spectrum128K);
  WindowSettingsFile().setValue(QStringLiteral("emulators/128k"), script + QStringLiteral(" --machine 128 --snapshot %f"));

  QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);

  const QStringList arguments = ReceivedArguments(script);
  ASSERT_EQ(arguments.size(), 4) << arguments.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(arguments.mid(0, 3), (QStringList{"--machine", "128", "--snapshot"}));
  EXPECT_TRUE(arguments[3].endsWith(QStringLiteral(".z80"))) << arguments[3].toStdString();
  EXPECT_TRUE(arguments[3].startsWith(folder.filePath(QStringLiteral("cache")))) << arguments[3].toStdString();
  EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
  // The file handed over is the snapshot the export writes for the same document.
  const QString expected = folder.filePath(QStringLiteral("expected.z80"));
  ASSERT_TRUE(ExportDesignSnapshot(window->Document().CurrentDesign(), expected.toStdString(), SnapshotFormat::Z80).outcome.ok());
  EXPECT_EQ(FileBytes(script + QStringLiteral(".file")), FileBytes(expected));
}

TEST_F(RunInEmulatorTest, TheSamRunsItsDiskImage) {
  window->Document().SetTiming(TimingModel::SamCoupe);
  WindowSettingsFile().setValue(QStringLiteral("emulators/sam"), script);

  window->actRunInEmulator->trigger();

  const QStringList arguments = ReceivedArguments(script);
  ASSERT_EQ(arguments.size(), 1);
  EXPECT_TRUE(arguments[0].endsWith(QStringLiteral(".dsk")));
  const std::vector<uint8_t> disk = FileBytes(script + QStringLiteral(".file"));
  EXPECT_EQ(disk.size(), 819200u);
  const QString expected = folder.filePath(QStringLiteral("expected.dsk"));
  ASSERT_TRUE(ExportDesignImage(window->Document().CurrentDesign(), expected.toStdString()).outcome.ok());
  EXPECT_EQ(disk, FileBytes(expected));
}

TEST_F(RunInEmulatorTest, CtrlRRunsFromTheDesignWindowAndTheTvPreviewToo) {
  WindowSettingsFile().setValue(QStringLiteral("emulators/48k"), script);
  ui->cmdDesign->click();
  ui->cmdPreview->click();
  for (QWidget* other : {static_cast<QWidget*>(window->Design()), static_cast<QWidget*>(window->Preview())}) {
    SCOPED_TRACE(other->windowTitle().toStdString());
    QFile::remove(script + QStringLiteral(".args"));
    other->activateWindow();
    QTRY_VERIFY(other->isActiveWindow());
    QTest::keyClick(other, Qt::Key_R, Qt::ControlModifier);
    const QStringList arguments = ReceivedArguments(script);
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_TRUE(arguments[0].endsWith(QStringLiteral(".z80"))) << arguments[0].toStdString();
  }
}

TEST_F(RunInEmulatorTest, WithoutASettingFuseOnThePathRunsTheSpectrumModels) {
  const QString bin = folder.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString fuse = bin + QStringLiteral("/fuse");
  ASSERT_TRUE(QFile::copy(script, fuse));
  // Only "fuse" is there: fuse-sdl is looked for first, then fuse.
  qputenv("PATH", bin.toLocal8Bit());
  window->Document().SetTiming(TimingModel::Pentagon);

  window->actRunInEmulator->trigger();

  EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
  const QStringList arguments = ReceivedArguments(fuse);
  ASSERT_EQ(arguments.size(), 1);
  EXPECT_TRUE(arguments[0].endsWith(QStringLiteral(".z80")));
}

// Without the machine's own ROMs Fuse stops at a prompt before the snapshot
// runs; Debian's OpenSE BASIC ROM, given for each of the machine's slots,
// lets the effect start at once. A user's own command is left as it is.
TEST_F(RunInEmulatorTest, WithoutTheMachinesRomsFuseIsGivenOpenSeBasicForEachSlot) {
  const QString fuse = OnPath("fuse-sdl");
  const QString openSe = PutRom("spectrum-roms", "opense.rom");
  PutRom("fuse", "48.rom");
  const struct {
    TimingModel model;
    QStringList roms;
  } cases[] = {
      {TimingModel::Spectrum48K, {}},  // its ROM is there
      {TimingModel::Spectrum128K, {"--rom-128-0", openSe, "--rom-128-1", openSe}},
      {TimingModel::Pentagon, {"--rom-pentagon-0", openSe, "--rom-pentagon-1", openSe, "--rom-pentagon-2", openSe}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.model));
    QFile::remove(fuse + QStringLiteral(".args"));
    window->Document().SetTiming(c.model);
    window->actRunInEmulator->trigger();
    const QStringList arguments = ReceivedArguments(fuse);
    ASSERT_EQ(arguments.size(), c.roms.size() + 1) << arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(arguments.mid(0, c.roms.size()), c.roms);
    EXPECT_TRUE(arguments.back().endsWith(QStringLiteral(".z80")));
  }
  QFile::remove(fuse + QStringLiteral(".args"));
  WindowSettingsFile().setValue(QStringLiteral("emulators/pentagon"), fuse + QStringLiteral(" --machine pentagon"));
  window->actRunInEmulator->trigger();
  const QStringList own = ReceivedArguments(fuse);
  ASSERT_EQ(own.size(), 3);
  EXPECT_EQ(own.mid(0, 2), (QStringList{"--machine", "pentagon"}));
}

TEST_F(RunInEmulatorTest, WithoutASettingTheSamBootsItsDiskInSimCoupeOnThePath) {
  const QString simcoupe = OnPath("simcoupe");
  window->Document().SetTiming(TimingModel::SamCoupe);
  window->actRunInEmulator->trigger();
  EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
  const QStringList arguments = ReceivedArguments(simcoupe);
  ASSERT_EQ(arguments.size(), 3);
  EXPECT_EQ(arguments.mid(0, 2), (QStringList{"-autoboot", "1"}));
  EXPECT_TRUE(arguments[2].endsWith(QStringLiteral(".dsk")));
}

TEST_F(RunInEmulatorTest, WithoutAnEmulatorItSaysWhichSettingToSetAndChangesNothing) {
  // Fuse is looked for on the PATH; this one holds nothing.
  qputenv("PATH", folder.filePath(QStringLiteral("empty")).toLocal8Bit());
  EditTop()->InsertSpacer(0, 1);
  EditTop()->InsertSpacer(0, 2);
  const BorderImage before = window->Document().Picture(Strip::Top);

  window->actRunInEmulator->trigger();

  ASSERT_EQ(dialogs->errors.size(), 1u);
  const QString error = dialogs->errors.front();
  EXPECT_TRUE(error.contains(QStringLiteral("No emulator for the 48K Spectrum"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("emulators/48k"))) << error.toStdString();
  EXPECT_TRUE(error.contains(WindowSettingsFile().fileName())) << error.toStdString();
  EXPECT_TRUE(window->Document().Picture(Strip::Top) == before);
  EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("cache"))).exists());
}

TEST_F(RunInEmulatorTest, AFailedStartNamesTheCommandAndTheReason) {
  const QString missing = folder.filePath(QStringLiteral("no-such-emulator"));
  WindowSettingsFile().setValue(QStringLiteral("emulators/48k"), missing + QStringLiteral(" -x"));

  window->actRunInEmulator->trigger();

  ASSERT_EQ(dialogs->errors.size(), 1u);
  const QString error = dialogs->errors.front();
  EXPECT_TRUE(error.contains(missing + QStringLiteral(" -x "))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("Reason: ")) && error.contains(QStringLiteral("No such file or directory")))
      << error.toStdString();
}

// The refusal is the tape's, in its words, told before an emulator is
// looked for: nothing is written, not even the scratch folder.
TEST_F(RunInEmulatorTest, ARefusedRoutineIsReportedAndNothingStarts) {
  window->Document().SetOrgText("30000");
  WindowSettingsFile().setValue(QStringLiteral("emulators/48k"), script);

  window->actRunInEmulator->trigger();

  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors.front().toStdString(),
            testsupport::ContendedOrgSentence("30000", "48K") + " No file was written.");
  EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("cache"))).exists());
  QTest::qWait(200);
  EXPECT_FALSE(QFile::exists(script + QStringLiteral(".args")));

  // Without an emulator the refusal still comes first: mending the Org is the first thing to do.
  dialogs->errors.clear();
  WindowSettingsFile().remove(QStringLiteral("emulators/48k"));
  qputenv("PATH", folder.filePath(QStringLiteral("empty")).toLocal8Bit());
  window->actRunInEmulator->trigger();
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_TRUE(dialogs->errors.front().endsWith(QStringLiteral("No file was written.")))
      << dialogs->errors.front().toStdString();
}

}  // namespace
}  // namespace qf::gui::test
