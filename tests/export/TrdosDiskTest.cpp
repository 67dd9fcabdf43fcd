// The Pentagon's TR-DOS disk of a routine: its boot program as zmakebas
// writes the same lines, the two files, the export from a design, and the
// refusals, each of which leaves no file.

#include "TrdosDisk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DesignExports.h"
#include "ExportTestFiles.h"

namespace qf {
namespace {

using exporttest::BusyCells;
using exporttest::HaveProgram;
using exporttest::Picture;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;

// What zmakebas 1.2 writes (-r) for the boot program's lines at Org 40000;
// tokens after REM are given as codes, since zmakebas leaves REM text as it is.
const std::vector<uint8_t> kBootAt40000 = {
    0x00, 0x0A, 0x0A, 0x00, 0xFD, 0xB0, '"', '3', '9', '9', '9', '9', '"', 0x0D,                    // 10 CLEAR VAL "39999"
    0x00, 0x14, 0x1D, 0x00, 0xF9, 0xC0, '1', '5', '6', '1', '9', 0x0E, 0x00, 0x00, 0x03, 0x3D, 0x00,  // 20 RANDOMIZE USR 15619
    ':', 0xEA, ':', 0xEF, '"', 'Q', 'u', 'i', 'l', 'l', 'f', 'r', 'm', '"', 0xAF, 0x0D,              // : REM : LOAD "Quillfrm" CODE
    0x00, 0x1E, 0x1D, 0x00, 0xE7, '0', 0x0E, 0, 0, 0, 0, 0, ':', 0xDA, '7', 0x0E, 0, 0, 7, 0, 0,     // 30 BORDER 0: PAPER 7
    ':', 0xD9, '0', 0x0E, 0, 0, 0, 0, 0, ':', 0xFB, 0x0D,                                           // : INK 0: CLS
    0x00, 0x28, 0x0B, 0x00, 0xF9, 0xC0, 0xB0, '"', '4', '0', '0', '0', '0', '"', 0x0D,              // 40 RANDOMIZE USR VAL "40000"
};

std::string BootText(int32_t org) {
  return "10 CLEAR VAL \"" + std::to_string(org - 1) +
         "\"\n"
         "20 RANDOMIZE USR 15619: REM :\\{0xEF}\"Quillfrm\"\\{0xAF}\n"
         "30 BORDER 0: PAPER 7: INK 0: CLS\n"
         "40 RANDOMIZE USR VAL \"" +
         std::to_string(org) + "\"\n";
}

// Compares against the fixed bytes above, so the boot program is still checked on a machine where
// the zmakebas test below is skipped.
TEST(TrdosBootTest, IsTheLoadersLinesAsTheEditorStoresThem) {
  EXPECT_EQ(TrdosBootProgram(40000), kBootAt40000);
}

TEST(TrdosBootTest, ZmakebasWritesTheSameProgramForEveryOrg) {
  if (!HaveProgram("zmakebas")) GTEST_SKIP() << "zmakebas is not installed (scripts/deps.sh installs it)";
  ScratchFolder folder;
  // The ends of the range and a middle value: 24576 is the lowest Org the disk export takes, and
  // 65023 is $FDFF, the last address below the interrupt table at $FE00.
  for (int32_t org : {24576, 40000, 65023}) {
    exporttest::WriteBytes(folder.File("boot.txt"), exporttest::Bytes(BootText(org)));
    // Raw output carries no tape header, so the file can be compared with TrdosBootProgram byte
    // for byte.
    const std::string command = "zmakebas -r -a 10 -o '" + folder.File("boot.bin") + "' '" + folder.File("boot.txt") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(TrdosBootProgram(org), ReadBytes(folder.File("boot.bin"))) << "Org " << org;
  }
}

TEST(TrdosDiskTest, HoldsTheBootProgramWithItsAutostartLineAndTheCode) {
  const std::vector<uint8_t> code(300, 0x5A);
  const std::vector<TrdosFile> files = TrdosDiskFiles(code, 40000);
  // Stops the test here on a wrong count, since both entries are indexed below.
  ASSERT_EQ(files.size(), 2u);
  const TrdosFile& boot = files[0];
  EXPECT_EQ(boot.name, "boot");
  EXPECT_EQ(boot.type, 'B');
  // Both words count the program without the four bytes TR-DOS reads after it.
  EXPECT_EQ(boot.firstWord, kBootAt40000.size());
  EXPECT_EQ(boot.secondWord, kBootAt40000.size());
  std::vector<uint8_t> stored = kBootAt40000;
  stored.insert(stored.end(), {0x80, 0xAA, 10, 0});
  EXPECT_EQ(boot.data, stored);
  const TrdosFile& routine = files[1];
  EXPECT_EQ(routine.name, "Quillfrm");
  EXPECT_EQ(routine.type, 'C');
  // For a code file the first word is the load address and the second the exact length in bytes,
  // unlike the boot file, where both words are the program's length.
  EXPECT_EQ(routine.firstWord, 40000);
  EXPECT_EQ(routine.secondWord, 300);
  EXPECT_EQ(routine.data, code);
  // 300 bytes fill one 256-byte sector and 44 bytes of a second, so the count rounds up.
  EXPECT_EQ(routine.Sectors(), 2u);
}

// Only the last extension of the file name counts, in either case. A bare "trd" has no extension,
// and a dot in a folder's name does not lend one to the file inside it.
TEST(TrdosDiskTest, TheFormatFollowsTheExtension) {
  EXPECT_EQ(TrdosFormatFor("a/b.trd"), TrdosFormat::Trd);
  EXPECT_EQ(TrdosFormatFor("b.TRD"), TrdosFormat::Trd);
  EXPECT_EQ(TrdosFormatFor("x.y.Scl"), TrdosFormat::Scl);
  EXPECT_EQ(TrdosFormatFor("b.tap"), std::nullopt);
  EXPECT_EQ(TrdosFormatFor("trd"), std::nullopt);
  EXPECT_EQ(TrdosFormatFor("a.trd/b"), std::nullopt);
}

// Makes a design of the given number of frames, each held for one TV frame. The top and bottom
// pictures use numbers 9 apart, so up to nine frames never share one: six frames use 0 to 5 and 9
// to 14.
Design BusyDesign(TimingModel model, const std::string& org, int frames = 1) {
  Design design;
  // Drops whatever frames a new Design starts with, so that the count is exactly the one asked
  // for.
  design.frames.clear();
  for (int frame = 0; frame < frames; ++frame) {
    design.frames.push_back(DesignFrame{Picture(BusyCells(frame)), Picture(BusyCells(frame + 9)), kDefaultPalette, 1});
  }
  design.timing = model;
  design.org = Org::Parse(org);
  return design;
}

TEST(TrdosExportTest, WritesTheRoutineTheTapeWouldLoad) {
  const Design design = BusyDesign(TimingModel::Pentagon, "$9C50", 3);
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  // The same address as the design's "$9C50". The expected files are built from the assembled code
  // directly, so the export must add or change nothing on the way to either image.
  const std::vector<TrdosFile> files = TrdosDiskFiles(routine.code, 0x9C50);
  ScratchFolder folder;
  const ExportResult trd = ExportDesignTrdos(design, folder.File("a.TRD"));
  ASSERT_TRUE(trd.outcome.ok()) << trd.outcome.error;
  EXPECT_EQ(trd.codeLength, static_cast<int32_t>(routine.code.size()));
  // The exporter is expected to label the disk "Quillfrm", the name the code file has too. The
  // .scl below takes no label.
  EXPECT_EQ(ReadBytes(folder.File("a.TRD")), TrdImage(files, "Quillfrm"));
  ASSERT_TRUE(ExportDesignTrdos(design, folder.File("a.scl")).outcome.ok());
  EXPECT_EQ(ReadBytes(folder.File("a.scl")), SclImage(files));
}

TEST(TrdosExportTest, RefusalsUseTheTapesWordsAndWriteNothing) {
  const std::string tooLow =
      " is too low for a TR-DOS disk: the BASIC loader cannot CLEAR below 24576 (ROM, screen, system variables and "
      "the loader lie there). No file was written.";
  // Measured rather than written down, so the expected message follows the routine's length. At
  // 65000 only 24 bytes remain below $FE00 (65024), which the code overruns.
  const int32_t bytes = static_cast<int32_t>(AssembleDesign(BusyDesign(TimingModel::Pentagon, "65000")).code.size());
  // One refused export: the file name picks the format, and the error is a part of the message
  // that must appear.
  struct Case {
    Design design;
    std::string file;
    std::string error;
  };
  const Case cases[] = {
      // The tape takes Org 24000; TR-DOS's variables lift BASIC too high for it.
      {BusyDesign(TimingModel::Pentagon, "24000"), "low.trd", "Org 24000" + tooLow},
      {BusyDesign(TimingModel::Pentagon, "24575"), "low.scl", "Org 24575" + tooLow},
      {BusyDesign(TimingModel::Pentagon, "20000"), "lower.trd", "Org 20000" + tooLow},
      {BusyDesign(TimingModel::Pentagon, "65000"), "high.trd",
       "The code (" + std::to_string(bytes) + " bytes at 65000) would reach the interrupt table at $FE00 that the "
       "routine sets up; choose a lower Org. No file was written."},
      {BusyDesign(TimingModel::Spectrum48K, "40000"), "48k.trd",
       "The 48K Spectrum has no TR-DOS disk; choose the Pentagon timings for one. No file was written."},
      {BusyDesign(TimingModel::Pentagon, "40000"), "disk.tap", "\" names neither. No file was written."},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    const ExportResult result = ExportDesignTrdos(c.design, folder.File(c.file));
    EXPECT_FALSE(result.outcome.ok()) << c.file;
    // Searches for a part instead of comparing the whole, because the last case gives only the end
    // of its message, from a closing quote on.
    EXPECT_NE(result.outcome.error.find(c.error), std::string::npos) << c.file << ": " << result.outcome.error;
    EXPECT_FALSE(std::filesystem::exists(folder.File(c.file))) << c.file;
  }
  // The lowest Org the disk takes.
  EXPECT_TRUE(ExportDesignTrdos(BusyDesign(TimingModel::Pentagon, "24576"), folder.File("ok.trd")).outcome.ok());
}

TEST(TrdosExportTest, ADesignTooBigIsRefusedWithTheFramesThatFit) {
  const Design design = BusyDesign(TimingModel::Pentagon, "60000", 6);
  const DesignSize size = MeasureDesign(design);
  // Makes sure that the six frames really are too big; otherwise the refusal below would not be
  // put to the test.
  ASSERT_FALSE(size.Fits());
  ScratchFolder folder;
  const ExportResult result = ExportDesignTrdos(design, folder.File("big.scl"));
  // The tape export of the same design supplies the expected text, so both must refuse in the same
  // words. Two empty errors would also be equal, which is why the next check looks for the advice
  // itself.
  EXPECT_EQ(result.outcome.error, ExportDesignImage(design, folder.File("big.tap")).outcome.error);
  EXPECT_NE(result.outcome.error.find("would fit"), std::string::npos) << result.outcome.error;
  EXPECT_FALSE(std::filesystem::exists(folder.File("big.scl")));
}

}  // namespace
}  // namespace qf
