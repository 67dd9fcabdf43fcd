// The command line refuses a 48K or 128K tape in contended memory and warns
// when it writes such a listing.

#include <gtest/gtest.h>

#include <sstream>

#include "CliRun.h"
#include "export/ExportTestFiles.h"
#include "support/ContendedOrg.h"

namespace qf {
namespace {

using exporttest::Bytes;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

using clitest::CliRun;
using clitest::Quillframe;

// The tape's error and the listing's warning are both checked against this one sentence, so the
// two commands must give the same reason.
const std::string kReason48K = testsupport::ContendedOrgSentence("30000", "48K");

TEST(ContendedOrgCommandTest, ATapeInContendedMemoryFailsAndKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder.File("low.tap");
  // Old content is put at the target so that a refusal that had already opened or emptied the file
  // would be noticed.
  WriteBytes(path, Bytes("old"));
  const CliRun run = Quillframe({"tap", "--model", "48k", "--org", "30000", "-o", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillframe tap: " + kReason48K + " No file was written.\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(path), Bytes("old"));

  // 32768 is the first address above the 48K's contended range of 16384 to 32767, so the same
  // command now succeeds and replaces the old file.
  const CliRun fine = Quillframe({"tap", "--model", "48k", "--org", "32768", "-o", path});
  EXPECT_EQ(fine.status, 0) << fine.err;
  EXPECT_EQ(fine.out.rfind("Wrote " + path + ": ", 0), 0u) << fine.out;
  EXPECT_NE(fine.out.find(" bytes of code at 32768."), std::string::npos);
}

TEST(ContendedOrgCommandTest, AListingIsWrittenWithTheSameReasonAsAWarning) {
  ScratchFolder folder;
  const std::string path = folder.File("low.asm");
  // No model is given, yet the reason names the 48K, which is the default. Unlike a tape, a
  // listing is still written and the status stays 0.
  const CliRun run = Quillframe({"asm", "--org", "30000", "-o", path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "quillframe asm: warning: " + kReason48K + "\n");
  EXPECT_EQ(run.out, "Wrote " + path + ".\n");
  EXPECT_FALSE(ReadBytes(path).empty());

  // The same address brings no warning for these two models, so the check depends on the model and
  // not on the address alone.
  for (const char* model : {"pentagon", "sam"}) {
    const CliRun quiet = Quillframe({"asm", "--model", model, "--org", "30000", "-o", path});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "") << model;
  }
}

}  // namespace
}  // namespace qf
