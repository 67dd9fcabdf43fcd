// The command line takes its model names from the machine table: an added
// machine is a --model value, is listed when a name is unknown, and its
// name is the one the output gives.

#include <gtest/gtest.h>

#include "CliRun.h"
#include "export/ExportTestFiles.h"
#include "support/FakeMachine.h"

namespace qf {
namespace {

using FakeMachineCommandTest = machinetest::WithFakeMachine;

TEST_F(FakeMachineCommandTest, TheModelNamesAreTheTables) {
  exporttest::ScratchFolder folder;
  const clitest::CliRun run =
      clitest::Quillframe({"preview", "--model", "fake", "--frame", "1", "-o", folder.File("fake.png")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("frame 1 of the Fake Spectrum, 352 x 312 pixels"), std::string::npos) << run.out;
  const clitest::CliRun unknown = clitest::Quillframe({"tap", "--model", "zx81", "-o", folder.File("x.tap")});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("zx81 not in {48k,128k,pentagon,sam,plus2a,+2a,plus3,+3,fake}"), std::string::npos)
      << unknown.err;
}

// The +2A/+3's other names pick it too, in any case, and the help of the
// tape commands lists the machines that make a tape.
TEST(ModelNamesCommandTest, ThePlus2AAnswersToEachOfItsNames) {
  exporttest::ScratchFolder folder;
  for (const char* name : {"plus2a", "+2A", "PLUS3", "+3"}) {
    const clitest::CliRun run = clitest::Quillframe({"preview", "--model", name, "-o", folder.File("p.png")});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_NE(run.out.find("of the +2A/+3 Spectrum"), std::string::npos) << name << ": " << run.out;
  }
  const clitest::CliRun help = clitest::Quillframe({"tap", "--help"});
  EXPECT_NE(help.out.find("Timing model: 48k (the default), 128k, pentagon or plus2a;"), std::string::npos)
      << help.out;
}

}  // namespace
}  // namespace qf
