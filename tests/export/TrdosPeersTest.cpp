// Two independent TR-DOS writers check our disks: Debian's scl2trd builds a
// disk from our .scl, and sjasmplus writes the same two files into a disk of
// its own (EMPTYTRD, SAVETRD). Each test is skipped where its tool is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DesignExports.h"
#include "ExportTestFiles.h"
#include "TrdosDisk.h"

namespace qf {
namespace {

using exporttest::BusyCells;
using exporttest::HaveProgram;
using exporttest::Picture;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

constexpr size_t kCatalogueBytes = 8 * 256;
constexpr size_t kInfo = 8 * 256;
constexpr size_t kFilesFrom = 16 * 256;

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
  return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

struct Routine {
  std::vector<uint8_t> code;
  int32_t org = 0;
};

// A Pentagon design of a few busy frames, so the code runs over several sectors.
Design BusyPentagonDesign(const std::string& org) {
  Design design;
  design.frames.clear();
  for (int frame = 0; frame < 3; ++frame) {
    design.frames.push_back(DesignFrame{Picture(BusyCells(frame)), Picture(BusyCells(frame + 4)), kDefaultPalette, 2});
  }
  design.timing = TimingModel::Pentagon;
  design.org = Org::Parse(org);
  return design;
}

// sjasmplus: on the PATH, named by QF_SJASMPLUS, or the self-building
// script that sits beside the checkout in the shared tools.
std::string FindSjasmplus() {
  if (const char* named = std::getenv("QF_SJASMPLUS"); named != nullptr && *named != '\0') return named;
  if (HaveProgram("sjasmplus")) return "sjasmplus";
  const std::filesystem::path source = std::filesystem::path(QF_TEST_DATA_DIR).parent_path().parent_path();
  for (const auto& up : {source.parent_path(), source.parent_path().parent_path()}) {
    const std::filesystem::path script = up / "shared/tools/sjasmplus/sjasmplus.sh";
    if (std::filesystem::exists(script)) return script.string();
  }
  return {};
}

TEST(TrdosPeersTest, Scl2trdMakesOurDiskFromOurArchive) {
  if (!HaveProgram("scl2trd")) GTEST_SKIP() << "scl2trd is not installed (fuse-emulator-utils; scripts/deps.sh)";
  ScratchFolder folder;
  for (const std::string org : {"24576", "40000", "52000"}) {
    SCOPED_TRACE("Org " + org);
    const Design design = BusyPentagonDesign(org);
    ASSERT_TRUE(ExportDesignTrdos(design, folder.File("ours.scl")).outcome.ok());
    ASSERT_TRUE(ExportDesignTrdos(design, folder.File("ours.trd")).outcome.ok());
    const std::string command =
        "scl2trd '" + folder.File("ours.scl") + "' '" + folder.File("theirs.trd") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<uint8_t> ours = ReadBytes(folder.File("ours.trd"));
    const std::vector<uint8_t> theirs = ReadBytes(folder.File("theirs.trd"));
    ASSERT_EQ(theirs.size(), ours.size());
    EXPECT_EQ(Slice(theirs, 0, kCatalogueBytes), Slice(ours, 0, kCatalogueBytes));
    EXPECT_EQ(Slice(theirs, kFilesFrom, theirs.size()), Slice(ours, kFilesFrom, ours.size()));
    // The disk info is the same but for the label at 0xF5-0xFC: an .scl
    // carries none, so scl2trd writes its own ("Fuse"). (It also leaves two
    // bytes at the start of track 0's unused sector 10.)
    EXPECT_EQ(Slice(theirs, kInfo, kInfo + 0xF5), Slice(ours, kInfo, kInfo + 0xF5));
    EXPECT_EQ(Slice(theirs, kInfo + 0xFD, kInfo + 0x100), Slice(ours, kInfo + 0xFD, kInfo + 0x100));
  }
}

TEST(TrdosPeersTest, SjasmplusWritesTheSameFilesAtTheSamePlaces) {
  const std::string sjasmplus = FindSjasmplus();
  if (sjasmplus.empty()) GTEST_SKIP() << "sjasmplus is not found (PATH, QF_SJASMPLUS or the shared tools)";
  ScratchFolder folder;
  const int32_t org = 40000;
  const Design design = BusyPentagonDesign(std::to_string(org));
  const AssembledRoutine routine = AssembleDesign(design);
  ASSERT_TRUE(routine.outcome.ok()) << routine.outcome.error;
  const std::vector<uint8_t> boot = TrdosBootProgram(org);
  WriteBytes(folder.File("code.bin"), routine.code);
  WriteBytes(folder.File("boot.bin"), boot);
  // The boot program sits above $FE00, where the routine never reaches.
  std::ofstream(folder.File("disk.asm"))
      << " DEVICE ZXSPECTRUM128\n"
      << " ORG 0xFF00\nboot: INCBIN \"boot.bin\"\n"
      << " ORG " << org << "\ncode: INCBIN \"code.bin\"\n"
      << " EMPTYTRD \"theirs.trd\",\"Quillfrm\"\n"
      << " SAVETRD \"theirs.trd\",\"boot.B\",boot," << boot.size() << ",10\n"
      << " SAVETRD \"theirs.trd\",\"Quillfrm.C\",code," << routine.code.size() << "\n";
  const std::string command = "cd '" + folder.Path().string() + "' && '" + sjasmplus + "' --nologo disk.asm >sjasmplus.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(ExportDesignTrdos(design, folder.File("ours.trd")).outcome.ok());
  const std::vector<uint8_t> ours = ReadBytes(folder.File("ours.trd"));
  const std::vector<uint8_t> theirs = ReadBytes(folder.File("theirs.trd"));
  ASSERT_EQ(theirs.size(), ours.size());
  // The code's catalogue entry, then the whole disk: catalogue, disk info and every sector.
  EXPECT_EQ(Slice(theirs, 16, 32), Slice(ours, 16, 32));
  EXPECT_EQ(Slice(theirs, 0, kFilesFrom), Slice(ours, 0, kFilesFrom));
  EXPECT_TRUE(theirs == ours);
}

}  // namespace
}  // namespace qf
