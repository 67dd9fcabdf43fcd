/*
 * Runs the snap command through the Quillframe harness and checks exit status, messages and files.
 * The success test builds the same design in memory, exports it with ExportDesignSnapshot and
 * compares the two files byte for byte. The failure tests separate bad usage from refusals and
 * check that the disk is left as it was. Each test that touches files works in a ScratchFolder of
 * its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CliRun.h"
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "export/ExportTestFiles.h"

namespace qf {
namespace {

using exporttest::BorderFileBytes;
using exporttest::BusyCells;
using exporttest::Picture;
using exporttest::Bytes;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

using clitest::CliRun;
using clitest::Quillframe;

TEST(SnapCommandTest, TheExtensionPicksTheFormatOfTheSameSnapshotTheFlowWrites) {
  ScratchFolder folder;
  const std::string top = folder.File("top.bdr");
  WriteBytes(top, BorderFileBytes({0, 1, 2, 3, 4, 5}, BusyCells(4)));
  // These options must match the flags passed below, or the expected file differs for reasons that
  // have nothing to do with the command.
  ListingOptions options;
  options.Timing = TimingModel::Pentagon;
  options.Org = Org::Parse("45000");
  // The upper-case .SNA shows that the extension is matched without regard to case.
  for (const auto& [name, format] : {std::pair{"a.z80", SnapshotFormat::Z80}, std::pair{"b.SNA", SnapshotFormat::Sna},
                                     std::pair{"c.szx", SnapshotFormat::Szx}}) {
    const std::string path = folder.File(name);
    const CliRun run = Quillframe({"snap", "--model", "pentagon", "--org", "45000", "--top", top, "-o", path});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_NE(run.out.find("at 45000"), std::string::npos) << run.out;
    const std::string expected = folder.File(std::string("expected-") + name);
    // The run passes no bottom picture, so the expected design pairs the top with a blank
    // BorderImage.
    ASSERT_TRUE(ExportDesignSnapshot(StillDesign(Picture(BusyCells(4)), BorderImage(), options), expected, format).outcome.ok());
    EXPECT_EQ(ReadBytes(path), ReadBytes(expected)) << name;
  }
}

TEST(SnapCommandTest, BadUsageExitsWith2AndWritesNothing) {
  ScratchFolder folder;
  // A name without a dot has no extension, so plain "z80" is refused like "routine". The last two
  // cases name a good output, which leaves the option as the only fault.
  const std::vector<std::vector<std::string>> cases = {
      {"snap"},
      {"snap", "-o", folder.File("routine.tap")},
      {"snap", "-o", folder.File("routine")},
      {"snap", "-o", folder.File("z80")},
      {"snap", "--model", "sam", "-o", folder.File("routine.z80")},
      {"snap", "--bogus", "-o", folder.File("routine.z80")},
  };
  for (const auto& args : cases) {
    const CliRun run = Quillframe(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << args.back();
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(run.err.rfind("quillframe snap: ", 0), 0u) << run.err;
  }
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(SnapCommandTest, RefusalsExitWith1AndKeepTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder.File("old.sna");
  WriteBytes(path, Bytes("old"));
  // Both command lines are well formed and name a good output, so they end in kExitFailed rather
  // than kExitUsage.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"snap", "--model", "128k", "-o", path},
        std::vector<std::string>{"snap", "--org", "30000", "-o", path}}) {
    const CliRun run = Quillframe(args);
    EXPECT_EQ(run.status, cli::kExitFailed) << run.err;
    EXPECT_NE(run.err.find("No file was written."), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(path), Bytes("old"));
  }
}

TEST(SnapCommandTest, HelpNamesTheFormats) {
  const CliRun run = Quillframe({"snap", "--help"});
  EXPECT_EQ(run.status, cli::kExitOk);
  EXPECT_NE(run.out.find("Usage: quillframe snap"), std::string::npos) << run.out;
  for (const char* word : {".z80", ".sna", ".szx", "--org", "--model"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace qf
