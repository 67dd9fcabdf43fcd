// quillframe trd: the Pentagon's TR-DOS disk from the shell, in the format
// the output's extension names, the same bytes as the export flow writes.

#include <gtest/gtest.h>

#include <filesystem>

#include "BorderFile.h"
#include "CliRun.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "DesignFile.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "export/ExportTestFiles.h"

namespace qf {
namespace {

using clitest::CliRun;
using clitest::Quillframe;
using exporttest::BorderFileBytes;
using exporttest::BusyCells;
using exporttest::Picture;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

// Gives each test a scratch folder with a top picture in it, and FlowFile to make the disk that
// the command's output is compared with.
class TrdCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(topFile, BorderFileBytes({1, 2, 3, 4, 5, 6}, BusyCells(3))); }

  // The document the command builds from the top file, on the Pentagon.
  std::string FlowFile(const std::string& name, const std::string& org) {
    // EXPECT is used here because the ASSERT macros need a function that returns void, and this
    // one returns the path.
    BorderDocument document;
    EXPECT_TRUE(document.LoadPicture(Strip::Top, topFile).ok());
    document.SetTiming(TimingModel::Pentagon);
    document.SetOrgText(org);
    const std::string path = folder.File(name);
    EXPECT_TRUE(ExportDesignTrdos(document.CurrentDesign(), path).outcome.ok());
    return path;
  }

  // folder must stay declared before topFile: members are initialised in declaration order, and
  // topFile's initialiser calls folder.File.
  ScratchFolder folder;
  const std::string topFile = folder.File("top.bdr");
};

TEST_F(TrdCommandTest, WritesTheDiskOrTheArchiveTheExtensionNames) {
  // Declaring name as std::string turns each literal into a string, so that "flow-" + name below
  // compiles. The upper-case .TRD checks that case does not matter.
  for (const std::string name : {"a.trd", "a.scl", "b.TRD"}) {
    const CliRun run = Quillframe({"trd", "--top", topFile, "--org", "33000", "-o", folder.File(name)});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_NE(run.out.find("Wrote " + folder.File(name) + ": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" bytes of code at 33000."), std::string::npos) << run.out;
    // The "flow-" prefix keeps the reference from overwriting the command's output, while the
    // extension stays the same for both.
    EXPECT_EQ(ReadBytes(folder.File(name)), ReadBytes(FlowFile("flow-" + name, "33000"))) << name;
  }
  EXPECT_EQ(ReadBytes(folder.File("a.trd")).size(), 655360u);
  // Guards against a command that changes only the file name: the two extensions must give
  // different contents.
  EXPECT_NE(ReadBytes(folder.File("a.trd")), ReadBytes(folder.File("a.scl")));
}

TEST_F(TrdCommandTest, AnotherModelIsIgnoredWithANote) {
  const CliRun run = Quillframe({"trd", "--model", "128K", "--top", topFile, "-o", folder.File("m.trd")});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  // The note goes to the error stream although the run succeeds, and it prints the model in lower
  // case whatever case was typed.
  EXPECT_NE(run.err.find("note: a TR-DOS disk always uses the Pentagon timings; --model 128k is ignored."),
            std::string::npos)
      << run.err;
  // No --org was passed, so this also fixes 40000 as the command's default.
  EXPECT_EQ(ReadBytes(folder.File("m.trd")), ReadBytes(FlowFile("flow.trd", "40000")));
}

TEST_F(TrdCommandTest, TakesADesign) {
  Design design;
  // Two frames with different pictures, so a command that took only one of them would not match.
  design.frames = {DesignFrame{Picture(BusyCells(1)), Picture(BusyCells(2)), kDefaultPalette, 3},
                   DesignFrame{Picture(BusyCells(4)), Picture(BusyCells(5)), kDefaultPalette, 1}};
  design.timing = TimingModel::Pentagon;
  design.org = Org::Parse("36000");
  const std::string file = folder.File("effect.qfd");
  ASSERT_TRUE(SaveDesignFile(file, design).ok());
  // Neither --org nor --model is given, so the org of 36000 has to come from the design file.
  const CliRun run = Quillframe({"trd", "--design", file, "-o", folder.File("d.scl")});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  // The reference is exported from the design in memory, not from the saved file, so equal bytes
  // also cover the save and load of the design.
  ASSERT_TRUE(ExportDesignTrdos(design, folder.File("flow.scl")).outcome.ok());
  EXPECT_EQ(ReadBytes(folder.File("d.scl")), ReadBytes(folder.File("flow.scl")));
}

TEST_F(TrdCommandTest, RefusalsWriteNothing) {
  // The output path must stay the last argument of each case, because the loop checks args.back()
  // for a file that should not exist. In the last case $FE00 is 65024, so an org of 65000 leaves
  // only 24 bytes before the table.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string error;
  } cases[] = {
      {{"trd", "-o", folder.File("x.tap")}, cli::kExitUsage,
       "quillframe trd: the output must end in .trd (a disk image) or .scl (a file archive)"},
      {{"trd", "--org", "24000", "-o", folder.File("x.trd")}, cli::kExitFailed,
       "quillframe trd: Org 24000 is too low for a TR-DOS disk: the BASIC loader cannot CLEAR below 24576"},
      {{"trd", "--org", "65000", "--top", topFile, "-o", folder.File("x.scl")}, cli::kExitFailed,
       "would reach the interrupt table at $FE00"},
  };
  for (const auto& c : cases) {
    const CliRun run = Quillframe(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // A search rather than an equality, since the last case gives only part of its message.
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(c.args.back())) << c.args.back();
  }
}

TEST_F(TrdCommandTest, IsListedWithTheOtherCommands) {
  const CliRun help = Quillframe({"--help"});
  EXPECT_NE(help.out.find("trd"), std::string::npos) << help.out;
  const CliRun own = Quillframe({"trd", "--help"});
  EXPECT_EQ(own.status, cli::kExitOk);
  EXPECT_NE(own.out.find(".scl"), std::string::npos) << own.out;
}

}  // namespace
}  // namespace qf
