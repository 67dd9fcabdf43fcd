/*
 * Checks how border files are read and written: palette bytes first, then the cells in storage
 * order, in a full or a short form. Most tests build a file with FileBytes, load it over a picture
 * and palette that already hold something, and compare the result. Starting from used content
 * shows both cells that a good load failed to replace and changes made by a refused one. The save
 * tests check the exact bytes, the round trip and that a failed save leaves existing files alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BorderFile.h"
#include "CoreTestFiles.h"

namespace qf {
namespace {

using testsupport::ReadText;
using testsupport::ScratchFolder;
using test::WriteBytes;

// Six palette bytes, then cells counting 0, 1, 2, ... (mod 251) in file order.
std::string FileBytes(size_t size, const std::string& palette = std::string("\x07\x06\x05\x04\x03\x02", 6)) {
  // Callers pass the palette with an explicit length of 6, because it may hold zero bytes that
  // would end a plain literal early.
  std::string bytes = palette;
  // i counts cells, not file bytes, so the first cell after the palette is 0. Cell 250 holds 250
  // and cell 251 starts again at 0.
  for (size_t i = 0; bytes.size() < size; ++i) bytes.push_back(static_cast<char>(i % 251));
  // Cuts the palette as well when size is below 6, so a size of 0 gives an empty file.
  bytes.resize(size);
  return bytes;
}

// A picture with marks in the first cell, the last cell and one between, used wherever a test must
// tell old content from new.
BorderImage Painted() {
  BorderImage image;
  image.SetCell(0, 0, 4);
  image.SetCell(47, 23, SpacerCode);
  image.SetCell(20, 9, 9);
  return image;
}

TEST(BorderFileTest, LoadsTheFullForm) {
  ScratchFolder folder;
  const std::string path = folder.File("full.bdr");
  WriteBytes(path, FileBytes(kBorderFileSize));
  // Begins with marks in it, so a cell that the load skipped would show.
  BorderImage picture = Painted();
  PaletteColours palette = kDefaultPalette;
  ASSERT_TRUE(LoadBorderFile(path, picture, palette).ok());
  EXPECT_EQ(palette, (PaletteColours{7, 6, 5, 4, 3, 2}));
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(picture.StorageOrder()[i], i % 251) << i;
  EXPECT_EQ(picture.Cell(1, 2), 26);  // byte 6 + 1 * 24 + 2
}

TEST(BorderFileTest, LoadsTheShortFormIntoColumns0To15) {
  ScratchFolder folder;
  const std::string path = folder.File("short.bdr");
  // 390 bytes are 6 for the palette and 384 for the cells, which is 16 columns of 24 rows.
  WriteBytes(path, FileBytes(kShortBorderFileSize, std::string("\x01\x01\x00\x07\x02\x03", 6)));
  BorderImage picture = Painted();
  PaletteColours palette = kDefaultPalette;
  ASSERT_TRUE(LoadBorderFile(path, picture, palette).ok());
  EXPECT_EQ(palette, (PaletteColours{1, 1, 0, 7, 2, 3}));
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      // Columns from 16 on must be cleared, not left alone: Painted had a 9 at column 20 and a
      // spacer at column 47. Within the file, column 10, row 12 is cell 252 and so holds 1.
      const int expected = column < 16 ? (column * kRows + row) % 251 : 0;
      ASSERT_EQ(picture.Cell(column, row), expected) << column << "," << row;
    }
  }
}

TEST(BorderFileTest, PaletteBytesAbove7LeaveTheSlotWithoutColour) {
  ScratchFolder folder;
  const std::string path = folder.File("odd.bdr");
  // The bytes 08, FF and 80 are above 7 and lose their colour, while the load still succeeds and
  // keeps 7, 0 and 5.
  WriteBytes(path, FileBytes(kBorderFileSize, std::string("\x07\x08\xFF\x00\x80\x05", 6)));
  BorderImage picture;
  PaletteColours palette = kDefaultPalette;
  ASSERT_TRUE(LoadBorderFile(path, picture, palette).ok());
  EXPECT_EQ(palette, (PaletteColours{7, kNoColour, kNoColour, 0, kNoColour, 5}));
}

TEST(BorderFileTest, FilesOfAnotherSizeAreRefusedAndChangeNothing) {
  ScratchFolder folder;
  struct Case { const char* name; int size; };
  // An empty file, then one byte to either side of both accepted sizes, 390 and 1158.
  const Case cases[] = {{"empty.bdr", 0},   {"389.bdr", 389},   {"391.bdr", 391},
                        {"1157.bdr", 1157}, {"1159.bdr", 1159}};
  for (const Case& c : cases) {
    const std::string path = folder.File(c.name);
    WriteBytes(path, FileBytes(static_cast<size_t>(c.size)));
    BorderImage picture = Painted();
    PaletteColours palette = {1, 2, 3, 4, 5, 6};
    const Outcome outcome = LoadBorderFile(path, picture, palette);
    // The fixed words first, then the sizes that would do.
    EXPECT_EQ(outcome.error, "Invalid border file. Wrong file size. A border file has 1158 bytes, or 390 in its "
                             "short form; this one has " + std::to_string(c.size) + ".")
        << c.name;
    EXPECT_EQ(picture, Painted()) << c.name;
    EXPECT_EQ(palette, (PaletteColours{1, 2, 3, 4, 5, 6})) << c.name;
  }
}

// A name that leads to no file is not a file of the wrong size: the message
// names the file and gives the system's reason.
TEST(BorderFileTest, NamesThatOpenNoFileGiveTheSystemsReason) {
  ScratchFolder folder;
  WriteBytes(folder.File("plain.bdr"), FileBytes(kBorderFileSize));
  struct Case { std::string path; const char* reason; };
  // The second path treats an ordinary file as a folder, and the third is the folder itself. The
  // reasons are the system's own error texts, so their wording depends on the platform.
  const Case cases[] = {{folder.File("missing.bdr"), "No such file or directory"},
                        {folder.File("plain.bdr") + "/inner.bdr", "Not a directory"},
                        {folder.Path().string(), "Is a directory"}};
  for (const Case& c : cases) {
    BorderImage picture = Painted();
    PaletteColours palette = {1, 2, 3, 4, 5, 6};
    const Outcome outcome = LoadBorderFile(c.path, picture, palette);
    EXPECT_EQ(outcome.error, "Cannot open \"" + c.path + "\": " + c.reason + ".");
    EXPECT_EQ(picture, Painted()) << c.path;
    EXPECT_EQ(palette, (PaletteColours{1, 2, 3, 4, 5, 6})) << c.path;
  }
}

// Root reads every file, so the check runs as an ordinary user.
TEST(BorderFileTest, UnreadableFileSaysPermissionDeniedAndChangesNothing) {
  ScratchFolder folder;
  namespace fs = std::filesystem;
  // An ordinary user must be able to pass through the folder, so that the refusal comes from the
  // file's own permissions and not from the folder's.
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // The wrong size is not reached: the file cannot be opened at all.
  for (const size_t size : {size_t{kBorderFileSize}, size_t{100}}) {
    const std::string path = folder.File("locked" + std::to_string(size) + ".bdr");
    WriteBytes(path, FileBytes(size));
    fs::permissions(path, fs::perms::none);
    // The callback returns one value, so the message, the picture and the palette are checked
    // together in it.
    const int result = test::RunWithoutRoot([&] {
      BorderImage picture = Painted();
      PaletteColours palette = {1, 2, 3, 4, 5, 6};
      const Outcome outcome = LoadBorderFile(path, picture, palette);
      return outcome.error == "Cannot open \"" + path + "\": Permission denied." && picture == Painted() &&
             palette == PaletteColours{1, 2, 3, 4, 5, 6};
    });
    EXPECT_EQ(result, 0) << size;
  }
}

TEST(BorderFileTest, SaveWritesPaletteThenCellsInStorageOrder) {
  ScratchFolder folder;
  const std::string path = folder.File("saved.bdr");
  BorderImage picture = Painted();
  // 9 and -5 are outside 0 to 7 and must be written as FF, the same byte as kNoColour.
  const PaletteColours palette = {7, kNoColour, 0, 9, 3, -5};
  ASSERT_TRUE(SaveBorderFile(path, picture, palette).ok());
  const std::string bytes = ReadText(path);
  ASSERT_EQ(bytes.size(), 1158u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x07\xFF\x00\xFF\x03\xFF", 6));
  EXPECT_EQ(static_cast<uint8_t>(bytes[6]), 4);
  // A cell lies at 6 + column * 24 + row, so column 20, row 9 is byte 495. The last cell, column
  // 47, row 23, is byte 1157.
  EXPECT_EQ(static_cast<uint8_t>(bytes[6 + 20 * 24 + 9]), 9);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1157]), SpacerCode);
  // Painted sets three cells, none of them to 0, so all the others must be zero bytes.
  EXPECT_EQ(std::count(bytes.begin() + 6, bytes.end(), '\0'), kCellCount - 3);
}

// Four spacers after colour 2 in row 3, and one lone cell in another row that a merge has no
// reason to touch.
BorderImage WithSpacerRuns() {
  BorderImage image;
  for (int column = 1; column <= 4; ++column) image.SetCell(column, 3, SpacerCode);
  image.SetCell(0, 3, 2);
  image.SetCell(10, 11, 5);
  return image;
}

TEST(BorderFileTest, RoundTripsBetweenPictures) {
  ScratchFolder folder;
  // The top picture is merged before its save, so it comes back merged.
  BorderImage top = WithSpacerRuns();
  top.MergeSpacerRuns();
  const BorderImage bottom = WithSpacerRuns();
  const PaletteColours palette = {3, 3, 1, 0, kNoColour, 7};
  ASSERT_TRUE(SaveBorderFile(folder.File("top.bdr"), top, palette).ok());
  ASSERT_TRUE(SaveBorderFile(folder.File("bottom.bdr"), bottom, palette).ok());
  // Makes sure that the merge changed the top. With equal pictures the loop below could not tell
  // the two files apart.
  ASSERT_NE(top, bottom);

  struct Case { const char* file; const BorderImage* expected; };
  const Case cases[] = {{"top.bdr", &top}, {"bottom.bdr", &bottom}};
  for (const Case& c : cases) {
    // Loading over both a marked and a blank picture shows that the result depends on the file
    // alone.
    for (BorderImage target : {Painted(), BorderImage{}}) {  // either picture may receive either file
      PaletteColours loaded = kDefaultPalette;
      ASSERT_TRUE(LoadBorderFile(folder.File(c.file), target, loaded).ok());
      EXPECT_EQ(target, *c.expected) << c.file;
      EXPECT_EQ(loaded, palette) << c.file;
    }
  }
}

TEST(BorderFileTest, FailedSaveReportsAndKeepsWhatWasThere) {
  ScratchFolder folder;
  const std::string missingFolder = folder.File("no-such-folder/picture.bdr");
  EXPECT_FALSE(SaveBorderFile(missingFolder, Painted(), kDefaultPalette).ok());
  EXPECT_FALSE(std::filesystem::exists(missingFolder));

  // A folder with the target's name must make the save fail and must not be replaced.
  std::filesystem::create_directory(folder.File("a-folder"));
  EXPECT_FALSE(SaveBorderFile(folder.File("a-folder"), Painted(), kDefaultPalette).ok());
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a-folder")));

  // A save that stops part way (here at a file-size limit, which binds root
  // too): the old file survives untouched and no temporary file stays.
  const std::string old = folder.File("old.bdr");
  WriteBytes(old, "old contents");
  // Declared outside the block so that the outcome outlives the limit, which ends with the block
  // and does not affect the checks after it.
  Outcome cut;
  {
    // 100 bytes is far below the 1158 of a full file, so the write cannot finish.
    const testsupport::FileSizeLimit limit(100);
    cut = SaveBorderFile(old, Painted(), kDefaultPalette);
  }
  EXPECT_FALSE(cut.ok());
  // The message must name the file the user asked for, not a temporary one.
  EXPECT_NE(cut.error.find(old), std::string::npos) << cut.error;
  EXPECT_EQ(ReadText(old), "old contents");
  EXPECT_EQ(folder.Entries().size(), 2u);  // a-folder and old.bdr
}

}  // namespace
}  // namespace qf
