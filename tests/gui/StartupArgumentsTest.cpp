// Border files named on the window's command line: parsed as the program
// parses them, then loaded once the event loop runs, exactly as the Load
// buttons load them.

#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "StartupArguments.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

// Writes small border files to a temporary folder, names them in a parsed command line and checks
// what the window holds afterwards. Loading happens in two steps: Start parses and hands the names
// to OpenStartupFiles, and the files are read only when the test calls processEvents. Checks of
// pictures, palette or errors therefore belong after that call. The window and its recorded
// dialogs come from the fixture and carry over between steps of one test.
class StartupArgumentsTest : public WindowFixture {
 protected:
  // A full-size border file whose every cell holds one slot.
  QString BorderFile(const char* name, const PaletteColours& palette, uint8_t slot, int cells = 1152) {
    // Six palette bytes come first, then one byte per cell: 6 + 1152 gives the full 1158 bytes,
    // and 384 cells give the short form's 390. Other counts make a file of the wrong size.
    QByteArray bytes;
    for (int colour : palette) bytes.append(static_cast<char>(colour));
    bytes.append(QByteArray(cells, static_cast<char>(slot)));
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    // ASSERT_TRUE returns without a value, so a helper that returns the path has to use
    // EXPECT_TRUE.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Parses a command line as the program does and opens what it names.
  void Start(const QStringList& arguments) {
    QCommandLineParser parser;
    DescribeStartupArguments(parser);
    // The first element stands for the program name, which the parser skips. A failed ASSERT here
    // leaves only Start, and the calling test carries on.
    ASSERT_TRUE(parser.parse(QStringList{QStringLiteral("Quillframe3000")} + arguments)) << qPrintable(parser.errorText());
    StartupFiles files;
    ASSERT_TRUE(ReadStartupFiles(parser, files).isEmpty());
    // The names are local and gone when Start returns, before the event loop runs, so the pending
    // load cannot rely on a reference to them.
    OpenStartupFiles(*window, files);
  }

  static BorderImage Filled(uint8_t slot) {
    BorderImage picture;
    picture.Fill(slot);
    return picture;
  }

  QTemporaryDir folder;
};

TEST_F(StartupArgumentsTest, AFileArgumentLoadsTheTopPictureAndItsPalette) {
  Start({BorderFile("top.bdr", {7, 6, 5, 4, 3, 2}, 3)});
  QCoreApplication::processEvents();
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), Filled(3));
  EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom), BorderImage());
  EXPECT_EQ(window->Palette(), (PaletteColours{7, 6, 5, 4, 3, 2}));
  EXPECT_TRUE(dialogs->openDialogs.empty()) << "no dialog asks for the name";
  EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(StartupArgumentsTest, BottomLoadsTheBottomPictureAfterTheTopOne) {
  Start({QStringLiteral("--bottom"), BorderFile("bottom.bdr", {1, 1, 1, 1, 1, 1}, 4),
         BorderFile("top.bdr", {2, 2, 2, 2, 2, 2}, 5)});
  QCoreApplication::processEvents();
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top), Filled(5));
  EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom), Filled(4));
  // Both strips share one palette, so the load order decides which file's colours remain.
  EXPECT_EQ(window->Palette(), (PaletteColours{1, 1, 1, 1, 1, 1})) << "the bottom file's palette is the last loaded";
  EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(StartupArgumentsTest, AShortFileLoadsIntoColumnsZeroToFifteen) {
  Start({QStringLiteral("--bottom"), BorderFile("short.bdr", {0, 1, 2, 3, 4, 5}, 2, 384)});
  QCoreApplication::processEvents();
  // 384 cells are 16 columns of 24 rows, so (15, 23) is the last one filled and column 16 keeps
  // its empty value.
  EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(15, 23), 2);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom).Cell(16, 0), 0);
}

TEST_F(StartupArgumentsTest, ABadFileShowsTheLoadErrorOnceTheWindowIsOpen) {
  // The window names the file in front of the loader's reason, unless the reason names it already.
  const auto wrongSize = [](const QString& path, int size) {
    // Each arg call fills the lowest-numbered marker left, so the path has to come before the
    // size.
    return QStringLiteral("Cannot load \"%1\": Invalid border file. Wrong file size. A border file has 1158 bytes, or 390 in its short form; this one has %2.").arg(path).arg(size);
  };
  const struct {
    const char* what;
    QStringList arguments;
    QString error;
  } cases[] = {
      {"top, wrong size", {BorderFile("1157.bdr", {7, 7, 7, 7, 7, 7}, 1, 1151)}, wrongSize(folder.filePath("1157.bdr"), 1157)},
      {"bottom, wrong size",
       {QStringLiteral("--bottom"), BorderFile("389.bdr", {7, 7, 7, 7, 7, 7}, 1, 383)},
       wrongSize(folder.filePath("389.bdr"), 389)},
      {"top, no such file",
       {folder.filePath(QStringLiteral("missing.bdr"))},
       QStringLiteral("Cannot open \"%1\": No such file or directory.").arg(folder.filePath(QStringLiteral("missing.bdr")))},
  };
  for (const auto& c : cases) {
    dialogs->errors.clear();
    // A non-empty top picture makes a failed load that clears or replaces it show up in the
    // comparison below.
    EditTop()->SetCell(1, 1, 2);
    const BorderImage top = window->Document().Picture(qf::Strip::Top);
    const PaletteColours palette = window->Palette();
    Start(c.arguments);
    EXPECT_TRUE(dialogs->errors.empty()) << c.what << ": nothing is shown before the event loop runs";
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs->errors.size(), 1u) << c.what;
    EXPECT_EQ(dialogs->errors[0], c.error) << c.what;
    EXPECT_EQ(window->Document().Picture(qf::Strip::Top), top) << c.what;
    EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom), BorderImage()) << c.what;
    EXPECT_EQ(window->Palette(), palette) << c.what;
  }
}

TEST_F(StartupArgumentsTest, ABadTopFileStillLetsTheBottomFileLoad) {
  // The top file has 6 + 10 = 16 bytes, so it is refused with the single error expected.
  Start({QStringLiteral("--bottom"), BorderFile("bottom.bdr", {3, 3, 3, 3, 3, 3}, 1),
         BorderFile("wrong.bdr", {0, 0, 0, 0, 0, 0}, 1, 10)});
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Bottom), Filled(1));
}

TEST(StartupArgumentParsing, RefusesASecondTopFileAndAcceptsNone) {
  QCommandLineParser parser;
  DescribeStartupArguments(parser);
  ASSERT_TRUE(parser.parse({QStringLiteral("Quillframe3000"), QStringLiteral("a.bdr"), QStringLiteral("b.bdr")}));
  StartupFiles files;
  // The parser itself takes any number of file names; the refusal is the non-empty message from
  // ReadStartupFiles.
  EXPECT_FALSE(ReadStartupFiles(parser, files).isEmpty());

  QCommandLineParser none;
  DescribeStartupArguments(none);
  ASSERT_TRUE(none.parse({QStringLiteral("Quillframe3000")}));
  EXPECT_TRUE(ReadStartupFiles(none, files).isEmpty());
  EXPECT_TRUE(files.top.isEmpty());
  EXPECT_TRUE(files.bottom.isEmpty());
}

}  // namespace
}  // namespace qf::gui::test
