#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "BorderFile.h"
#include "CliRun.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "export/ExportTestFiles.h"
#include "support/Pasmo.h"

namespace qf {
namespace {

using exporttest::BorderFileBytes;
using exporttest::BusyCells;
using exporttest::Picture;
using exporttest::Bytes;
using exporttest::DiskCode;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::TapeCode;
using exporttest::WriteBytes;

using clitest::CliRun;
using clitest::Quillframe;

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string ListingText(const Listing& listing) {
  std::string text;
  for (const std::string& line : listing) text += line + "\r\n";
  return text;
}

// Top cells whose first row starts with three spacers, which every load and export merges.
std::vector<uint8_t> TopCellsWithSpacerRun() {
  std::vector<uint8_t> cells = BusyCells(7);
  for (int column = 0; column < 3; ++column) cells[column * 24] = SpacerCode;
  return cells;
}

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(topFile, BorderFileBytes({1, 2, 3, 4, 5, 6}, TopCellsWithSpacerRun()));
    WriteBytes(bottomFile, BorderFileBytes({7, 6, 5, 4, 3, 2}, BusyCells(8)));
    WriteBytes(shortFile, std::vector<uint8_t>(1157, 0));
  }

  // The pictures and options the window would hold after loading both files.
  ListingOptions LoadedOptions(TimingModel timing) const {
    ListingOptions options;
    options.Timing = timing;
    options.Palette = {7, 6, 5, 4, 3, 2};  // the bottom file is loaded last
    return options;
  }
  BorderImage MergedTop() const {
    BorderImage top = Picture(TopCellsWithSpacerRun());
    top.MergeSpacerRuns();
    return top;
  }

  ScratchFolder folder;
  const std::string topFile = folder.File("top.bdr");
  const std::string bottomFile = folder.File("bottom.bdr");
  const std::string shortFile = folder.File("short.bdr");
};

TEST_F(ExportCommandTest, BadUsageExitsWith2AndOneLineOfError) {
  const std::string out = folder.File("never");
  const std::vector<std::vector<std::string>> cases = {
      {"tap"},
      {"asm", "--top", topFile},
      {"dsk", "--bogus", "-o", out},
      {"tap", "stray", "-o", out},
      {"tap", "--model"},
      {"asm", "-o"},
      {"tap", "--org"},
      {"tap", "--model", "zx81", "-o", out},
      {"tap", "--model", "sam", "-o", out},
  };
  for (const auto& args : cases) {
    const CliRun run = Quillframe(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << args[0] << " " << args.size();
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("quillframe " + args[0] + ": ", 0), 0u) << run.err;
  }
  EXPECT_EQ(folder.Entries().size(), 3u);  // only the three border files
}

TEST_F(ExportCommandTest, HelpIsShownForEachCommand) {
  for (const std::string kind : {"asm", "tap", "dsk"}) {
    const CliRun run = Quillframe({kind, "--help"});
    EXPECT_EQ(run.status, cli::kExitOk);
    EXPECT_NE(run.out.find("\nUsage: quillframe " + kind + " [OPTIONS]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--org"), std::string::npos);
    EXPECT_TRUE(run.err.empty());
  }
}

TEST_F(ExportCommandTest, DefaultsAreTheWindowsStartUpState) {
  const std::string asmPath = folder.File("d.asm"), tapPath = folder.File("d.tap"), dskPath = folder.File("d.dsk");
  ASSERT_EQ(Quillframe({"asm", "-o", asmPath}).status, cli::kExitOk);
  ASSERT_EQ(Quillframe({"tap", "-o", tapPath}).status, cli::kExitOk);
  const CliRun dsk = Quillframe({"dsk", "-o", dskPath});
  ASSERT_EQ(dsk.status, cli::kExitOk);
  EXPECT_NE(dsk.out.find("at 40000"), std::string::npos) << dsk.out;

  const ListingOptions defaults;
  EXPECT_EQ(ReadBytes(asmPath), Bytes(ListingText(GenerateListing(BorderImage(), BorderImage(), defaults))));
  ASSERT_TRUE(ExportDesignImage(StillDesign(BorderImage(), BorderImage(), defaults), folder.File("flow.tap")).outcome.ok());
  EXPECT_EQ(ReadBytes(tapPath), ReadBytes(folder.File("flow.tap")));
  ListingOptions samDefaults;
  samDefaults.Timing = TimingModel::SamCoupe;
  ASSERT_TRUE(ExportDesignImage(StillDesign(BorderImage(), BorderImage(), samDefaults), folder.File("flow.dsk")).outcome.ok());
  EXPECT_EQ(ReadBytes(dskPath), ReadBytes(folder.File("flow.dsk")));
}

TEST_F(ExportCommandTest, PicturesLoadTopFirstWithTheLastPaletteAndMergedSpacers) {
  const Listing expected = GenerateListing(MergedTop(), Picture(BusyCells(8)), LoadedOptions(TimingModel::Pentagon));
  // The unmerged top picture would give another listing, so the merge is really checked.
  ASSERT_NE(expected, GenerateListing(Picture(TopCellsWithSpacerRun()), Picture(BusyCells(8)),
                                      LoadedOptions(TimingModel::Pentagon)));
  const std::vector<std::vector<std::string>> orders = {
      {"--top", topFile, "--bottom", bottomFile},
      {"--bottom", bottomFile, "--top", topFile},
  };
  for (const auto& order : orders) {
    std::vector<std::string> args = {"asm", "--model", "pentagon", "-o", folder.File("p.asm")};
    args.insert(args.end(), order.begin(), order.end());
    const CliRun run = Quillframe(args);
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(ReadBytes(folder.File("p.asm")), Bytes(ListingText(expected)));
  }
}

TEST_F(ExportCommandTest, EachLoadReplacesThePalette) {
  struct Case {
    std::vector<std::string> pictures;
    BorderImage top, bottom;
    PaletteColours palette;
  };
  const Case cases[] = {
      {{"--top", topFile}, MergedTop(), BorderImage(), {1, 2, 3, 4, 5, 6}},
      {{"--bottom", bottomFile}, BorderImage(), Picture(BusyCells(8)), {7, 6, 5, 4, 3, 2}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"asm", "-o", folder.File("one.asm")};
    args.insert(args.end(), c.pictures.begin(), c.pictures.end());
    const CliRun run = Quillframe(args);
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    ListingOptions options;
    options.Palette = c.palette;
    EXPECT_EQ(ReadBytes(folder.File("one.asm")), Bytes(ListingText(GenerateListing(c.top, c.bottom, options))))
        << c.pictures[0];
  }
}

TEST_F(ExportCommandTest, OptionsReachTheImages) {
  struct Case {
    std::vector<std::string> args;
    TimingModel timing;
    std::string org;
    bool exitOnKeypress;
  };
  const Case cases[] = {
      {{"tap", "--model", "128k", "--no-exit"}, TimingModel::Spectrum128K, "40000", false},
      {{"tap", "--org", "abc"}, TimingModel::Spectrum48K, "abc", true},
      {{"tap", "--model", "pentagon", "--org", "$8000"}, TimingModel::Pentagon, "$8000", true},
      {{"dsk", "--org", "70000", "--no-exit"}, TimingModel::SamCoupe, "70000", false},
      {{"dsk", "--model", "sam", "--org", "30000"}, TimingModel::SamCoupe, "30000", true},
  };
  for (const auto& c : cases) {
    const bool disk = c.args[0] == "dsk";
    std::vector<std::string> args = c.args;
    const std::string cliPath = folder.File(disk ? "cli.dsk" : "cli.tap");
    args.insert(args.end(), {"--top", topFile, "--bottom", bottomFile, "-o", cliPath});
    const CliRun run = Quillframe(args);
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;

    ListingOptions options = LoadedOptions(c.timing);
    options.Org = Org::Parse(c.org);
    options.ExitOnKeypress = c.exitOnKeypress;
    const std::string flowPath = folder.File(disk ? "flow.dsk" : "flow.tap");
    const BorderImage bottom = Picture(BusyCells(8));
    const ExportResult flow = disk ? ExportDesignImage(StillDesign(MergedTop(), bottom, options), flowPath)
                                   : ExportDesignImage(StillDesign(MergedTop(), bottom, options), flowPath);
    ASSERT_TRUE(flow.outcome.ok()) << flow.outcome.error;
    EXPECT_EQ(ReadBytes(cliPath), ReadBytes(flowPath)) << args[0] << " " << c.org;
    EXPECT_NE(run.out.find(std::to_string(flow.codeLength) + " bytes of code at " +
                           std::to_string(Org::Parse(c.org).address)),
              std::string::npos)
        << run.out;
  }
}

TEST_F(ExportCommandTest, DiskIgnoresAnotherModelWithANote) {
  const CliRun sam = Quillframe({"dsk", "--top", topFile, "-o", folder.File("sam.dsk")});
  const CliRun other = Quillframe({"dsk", "--model", "128k", "--top", topFile, "-o", folder.File("128k.dsk")});
  ASSERT_EQ(sam.status, cli::kExitOk);
  ASSERT_EQ(other.status, cli::kExitOk);
  EXPECT_TRUE(sam.err.empty());
  EXPECT_NE(other.err.find("note: a disk image always uses the SAM Coupe timings; --model 128k is ignored."),
            std::string::npos)
      << other.err;
  EXPECT_EQ(ReadBytes(folder.File("sam.dsk")), ReadBytes(folder.File("128k.dsk")));
}

TEST_F(ExportCommandTest, FailuresExitWith1AndKeepTheOldFile) {
  std::filesystem::create_directory(folder.File("adir"));
  const std::string old = folder.File("old.out");
  // Palette bytes above 7 leave slots without a colour, which no image can hold.
  const std::string noColours = folder.File("nocolours.bdr");
  WriteBytes(noColours, BorderFileBytes({200, 255, 8, 1, 2, 3}, BusyCells(9)));
  struct Case {
    std::vector<std::string> args;
    std::string message;
    rlim_t fileSizeLimit = 0;  // above 0: writes stop there, so replacing `old` fails part way
  };
  const std::vector<Case> cases = {
      {{"tap", "--top", shortFile, "-o", old}, "Invalid border file. Wrong file size."},
      {{"asm", "--bottom", folder.File("nothing.bdr"), "-o", old}, "bottom picture"},
      {{"tap", "--org", "65000", "-o", old}, "$FE00"},
      {{"dsk", "--org", "64000", "-o", old}, "$FE00"},
      {{"tap", "--org", "$4000", "-o", old}, "too low"},
      {{"dsk", "--org", "24000", "-o", old}, "Org 24000 puts the routine over the SAM Coupe's system area"},
      {{"dsk", "--org", "16383", "-o", old}, "Org 16383 lies in the SAM Coupe's ROM"},
      {{"asm", "-o", folder.File("adir")}, folder.File("adir")},
      {{"tap", "-o", folder.File("missing/x.tap")}, "missing/x.tap"},
      {{"dsk", "-o", folder.File("adir")}, folder.File("adir")},
      {{"tap", "--top", noColours, "-o", old}, "The palette slot Background has no colour"},
      {{"dsk", "--bottom", noColours, "-o", old}, "The palette slot Background has no colour"},
      {{"asm", "-o", old}, "Cannot write \"" + old + "\"", 400},
      {{"tap", "-o", old}, "Cannot write \"" + old + "\"", 400},
      {{"dsk", "-o", old}, "Cannot write \"" + old + "\"", 400},
      // A NUL ends a name for the system: these named other files than the ones given.
      {{"asm", "-o", folder.File("outXXXXXX") + std::string(1, '\0')}, "Invalid argument"},
      {{"tap", "--top", topFile + std::string(1, '\0') + "x", "-o", old}, "Invalid border file. Wrong file size."},
  };
  for (const auto& c : cases) {
    WriteBytes(old, Bytes("previous contents"));
    std::optional<exporttest::FileSizeLimit> limit;
    if (c.fileSizeLimit > 0) limit.emplace(c.fileSizeLimit);
    const CliRun run = Quillframe(c.args);
    limit.reset();
    EXPECT_EQ(run.status, cli::kExitFailed) << c.message;
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(old), Bytes("previous contents"));
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("adir")));
  EXPECT_EQ(folder.Entries().size(), 6u);  // four border files, old.out, adir
}

// A slot without a colour would be written as -1, which our assembler and
// others read differently: the listing is refused as the images are, and a
// listing whose code would reach the interrupt table at $FE00 too.
TEST_F(ExportCommandTest, AListingThatCannotRunIsRefusedAndNothingIsWritten) {
  const std::string gap = folder.File("gap.bdr");
  WriteBytes(gap, BorderFileBytes({0, 1, 2, 3, 9, 5}, BusyCells(3)));
  const std::string full = folder.File("full.bdr");
  WriteBytes(full, BorderFileBytes({0, 1, 2, 3, 4, 5}, BusyCells(4)));
  const std::string design = folder.File("gap.qfd");
  ASSERT_EQ(Quillframe({"design", "--frame", full, full, "--frame", gap, full, "-o", design}).status, cli::kExitOk);
  const std::string noColour =
      "The palette slot Colour 4 has no colour (its border file held a value above 7); choose a colour for it.";
  const std::string tooHigh =
      " would reach the interrupt table at $FE00 that the routine sets up; choose a lower Org.";
  const struct {
    std::vector<std::string> args;
    std::string start;  // the refusal's words, to the end or up to the code's size
    std::string end;    // before " No file was written."
  } cases[] = {
      {{"asm", "--top", gap}, noColour, ""},
      {{"asm", "--design", design}, noColour, ""},
      {{"asm", "--org", "65023"}, "The code (", " bytes at 65023)" + tooHigh},
      {{"asm", "--model", "sam", "--top", full, "--org", "64000"}, "The code (", " bytes at 64000)" + tooHigh},
  };
  for (const auto& c : cases) {
    const std::string path = folder.File("refused.asm");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", path});
    const CliRun run = Quillframe(args);
    const std::string end = c.end + " No file was written.\n";
    EXPECT_EQ(run.status, cli::kExitFailed) << run.err;
    EXPECT_EQ(run.err.rfind("quillframe asm: " + c.start, 0), 0u) << run.err;
    ASSERT_GE(run.err.size(), end.size());
    EXPECT_EQ(run.err.substr(run.err.size() - end.size()), end) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// A border file that is not there is not a file of the wrong size: the
// line names it and gives the system's reason.
TEST_F(ExportCommandTest, AMissingBorderFileIsNamedWithTheSystemsReason) {
  const std::string missing = folder.File("nothing.bdr");
  for (const std::string kind : {"asm", "tap", "dsk", "preview"}) {
    const CliRun run = Quillframe({kind, "--bottom", missing, "-o", folder.File("out")});
    EXPECT_EQ(run.status, cli::kExitFailed) << kind;
    EXPECT_EQ(run.err, "quillframe " + kind + ": cannot load the bottom picture " + missing + ": Cannot open \"" +
                           missing + "\": No such file or directory.\n");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("out")));
}

// The real program, as a user runs it.
int RunProgram(const std::string& arguments) {
  const std::string command = std::string(QF_BINARY_DIR) + "/quillframe " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ExportCommandTest, TheProgramReportsItsExitStatus) {
  EXPECT_EQ(RunProgram("tap -o '" + folder.File("run.tap") + "'"), 0);
  EXPECT_GT(ReadBytes(folder.File("run.tap")).size(), 174u);
  EXPECT_EQ(RunProgram("tap --model sam -o '" + folder.File("no.tap") + "'"), 2);
  EXPECT_EQ(RunProgram("dsk --top '" + shortFile + "' -o '" + folder.File("no.dsk") + "'"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("no.tap")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("no.dsk")));
}

class ProgramMatchesPasmoTest : public ExportCommandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgramMatchesPasmoTest, ImageCodeEqualsPasmoBinaryOfTheAsmOutput) {
  QF_NEED_PASMO();
  const std::string model = GetParam();
  const bool disk = model == "sam";
  const std::string pictures = " --top '" + topFile + "' --bottom '" + bottomFile + "'";
  const std::string asmPath = folder.File("r.asm"), binPath = folder.File("r.bin");
  const std::string imagePath = folder.File(disk ? "r.dsk" : "r.tap");
  ASSERT_EQ(RunProgram("asm --model " + model + pictures + " -o '" + asmPath + "'"), 0);
  ASSERT_EQ(RunProgram(std::string(disk ? "dsk" : "tap") + " --model " + model + pictures + " -o '" + imagePath + "'"),
            0);
  const testsupport::PasmoRun pasmo = testsupport::RunPasmo(asmPath, binPath);
  ASSERT_TRUE(pasmo.ok) << pasmo.log;
  const std::vector<uint8_t>& reference = pasmo.code;
  ASSERT_GT(reference.size(), 100u);
  const std::vector<uint8_t> image = ReadBytes(imagePath);
  EXPECT_EQ(disk ? DiskCode(image) : TapeCode(image), reference);
}

INSTANTIATE_TEST_SUITE_P(EveryTimingModel, ProgramMatchesPasmoTest,
                         ::testing::Values("48k", "128k", "pentagon", "sam"));

}  // namespace
}  // namespace qf
