// quillframe assemble: reading the source, writing exactly the code, the
// messages on the error stream and the exit statuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cli.h"
#include "MarrowUtils.h"
#include "support/TestFiles.h"

namespace qf::cli {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and
// empty streams. Within one test the files stay between calls of Run, while the captured text does
// not.
class AssembleCommandTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder_.File(name); }

  std::string WriteSource(const std::string& name, const std::string& text) const {
    // Binary mode keeps the line ends exactly as the test spells them. The stream is a temporary
    // that closes at the end of this statement, so the file is complete before its path is handed
    // to Run.
    std::ofstream(PathOf(name), std::ios::binary) << text;
    return PathOf(name);
  }

  // Empties both streams first, so after several runs in one test out_ and err_ hold only what the
  // latest one printed.
  int Run(const std::vector<std::string>& args) {
    out_.str({});
    err_.str({});
    return RunCli(args, out_, err_);
  }

  testsupport::ScratchFolder folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(AssembleCommandTest, WritesExactlyTheCodeAndPrintsEveryMessage) {
  const std::string source = WriteSource("ok.asm", "  org 40000\nStart: ld a,5\n  jp Start\n");
  const std::string output = PathOf("ok.bin");
  EXPECT_EQ(Run({"assemble", source, "-o", output}), kExitOk);
  // ld a,5 is 3E 05, and jp Start is C3 with 40000 = $9C40, low byte first. The org sets the
  // address of Start but puts no padding or header in the file.
  EXPECT_EQ(testsupport::ReadText(output), std::string("\x3E\x05\xC3\x40\x9C", 5));
  EXPECT_EQ(err_.str(), "Assembling file - " + source +
                           "\nPass 1...\nPass 2...\n\nAssembly complete - 0 error(s), 0 warning(s).\n");
}

TEST_F(AssembleCommandTest, ReadsCrLfLinesAndOptionBeforeSource) {
  // The apostrophe of af' must not open a quoted text that swallows the comment behind it, and the
  // last line has no line end at all.
  const std::string source = WriteSource("crlf.asm", "  org 40000\r\nL: ex af,af' ; swap\r\n  jr L");
  const std::string output = PathOf("crlf.bin");
  EXPECT_EQ(Run({"assemble", "-o", output, source}), kExitOk);
  // ex af,af' is 08 at 40000 and jr L is 18 at 40001. The jump counts from 40003, so its distance
  // is 40000 - 40003 = -3, stored as FD.
  EXPECT_EQ(testsupport::ReadText(output), std::string("\x08\x18\xFD", 3));
}

// Source without any instruction is a success, and the output is still created, so a later build
// step finds a file.
TEST_F(AssembleCommandTest, EmptySourceWritesAnEmptyFile) {
  const std::string source = WriteSource("empty.asm", "");
  const std::string output = PathOf("empty.bin");
  EXPECT_EQ(Run({"assemble", source, "-o", output}), kExitOk);
  EXPECT_TRUE(fs::exists(output));
  EXPECT_EQ(fs::file_size(output), 0u);
}

struct FailingSource {
  const char* text;
  const char* message;  // after "[Error] " and the source's name
};

// Each message names the file as it was given, so an editor can jump to the line.
TEST_F(AssembleCommandTest, ErrorsExitOneAndWriteNothing) {
  const FailingSource cases[] = {
      {"  nop\n\n  mov a,b\n", ", line 3: Unknown Instruction - MOV a,b\n"},
      {"  nop\n  call Nowhere\n", ", line 2: Label not defined.\n"},
      {"  ld (ix+1),Nowhere\n", ", line 1: Label not defined.\n"},
  };
  // All cases share the same two names. The check that no output exists holds for the later cases
  // only because no earlier one wrote it.
  for (const FailingSource& c : cases) {
    const std::string source = WriteSource("bad.asm", c.text);
    const std::string output = PathOf("bad.bin");
    EXPECT_EQ(Run({"assemble", source, "-o", output}), kExitFailed) << c.text;
    EXPECT_FALSE(fs::exists(output)) << c.text;
    // The leading line break in the searched text makes sure the message starts its own line,
    // where an editor looks for it.
    EXPECT_NE(err_.str().find("\n[Error] " + source + c.message), std::string::npos) << err_.str();
    // MEMORY_FILE must not appear where the user's own file name belongs.
    EXPECT_EQ(err_.str().find("MEMORY_FILE"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("Assembly terminated - 1 error(s), 0 warning(s).\n"), std::string::npos);
  }
}

TEST_F(AssembleCommandTest, FailedAssemblyLeavesAnOlderOutputAlone) {
  const std::string output = PathOf("keep.bin");
  std::ofstream(output, std::ios::binary) << "old";
  // The output is opened for writing only after the assembly has succeeded, or the old bytes would
  // already be gone here.
  EXPECT_EQ(Run({"assemble", WriteSource("bad.asm", "  jr Nowhere\n"), "-o", output}), kExitFailed);
  EXPECT_EQ(testsupport::ReadText(output), "old");
}

// A source that cannot be read counts as wrong usage, status 2, unlike errors found in a source,
// which give 1. Nothing of the assembly's own report is printed, only the single line.
TEST_F(AssembleCommandTest, UnreadableSourceExitsTwoWithOneLine) {
  const std::string missing = PathOf("missing.asm");
  const std::string output = PathOf("never.bin");
  EXPECT_EQ(Run({"assemble", missing, "-o", output}), kExitUsage);
  EXPECT_EQ(err_.str(), "quillframe: cannot read '" + missing + "': No such file or directory\n");
  EXPECT_FALSE(fs::exists(output));
}

// A NUL ends a name for the system, so "ok.asm<NUL>x" read ok.asm.
TEST_F(AssembleCommandTest, ANameHoldingANulNamesNoFile) {
  const std::string source = WriteSource("ok.asm", "  nop\n");
  const std::string nul(1, '\0');
  EXPECT_EQ(Run({"assemble", source + nul + "x", "-o", PathOf("a.bin")}), kExitUsage);
  EXPECT_NE(err_.str().find("Invalid argument"), std::string::npos) << err_.str();
  // The source is fine here and the output name is at fault, so the status is that of a failure,
  // not of usage. The X characters are the pattern mkstemp would fill in if the name were cut at
  // the NUL.
  EXPECT_EQ(Run({"assemble", source, "-o", PathOf("aXXXXXX") + nul}), kExitFailed);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"ok.asm"});
}

TEST_F(AssembleCommandTest, BadUsageExitsTwo) {
  const std::string source = WriteSource("ok.asm", "  nop\n");
  // In turn: nothing given, no output, no source, -o without its value, two sources, an unknown
  // option, and -o given twice.
  const std::vector<std::vector<std::string>> cases = {
      {"assemble"},
      {"assemble", source},
      {"assemble", "-o", PathOf("a.bin")},
      {"assemble", source, "-o"},
      {"assemble", source, source, "-o", PathOf("a.bin")},
      {"assemble", source, "--fast", "-o", PathOf("a.bin")},
      {"assemble", source, "-o", PathOf("a.bin"), "-o", PathOf("b.bin")},
  };
  for (const std::vector<std::string>& args : cases) {
    EXPECT_EQ(Run(args), kExitUsage) << args.size();
    EXPECT_NE(err_.str().find("quillframe assemble: "), std::string::npos) << err_.str();
    const std::string text = err_.str();
    // Exactly one line break means one line of error, with no usage text printed after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
  EXPECT_FALSE(fs::exists(PathOf("a.bin")));
}

TEST_F(AssembleCommandTest, HelpPrintsUsage) {
  EXPECT_EQ(Run({"assemble", "--help"}), kExitOk);
  EXPECT_NE(out_.str().find("\nUsage: quillframe assemble [OPTIONS] SOURCE.asm\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("-o,--output OUT.bin"), std::string::npos) << out_.str();
  // Help that was asked for is normal output, so the error stream stays empty and the text can be
  // piped.
  EXPECT_TRUE(err_.str().empty());
}

TEST_F(AssembleCommandTest, UnwritableOutputExitsOne) {
  const std::string source = WriteSource("ok.asm", "  nop\n");
  // The source assembles and only the writing fails, hence status 1 and not the 2 of a source that
  // cannot be read.
  EXPECT_EQ(Run({"assemble", source, "-o", PathOf("no/such/folder/out.bin")}), kExitFailed);
  EXPECT_NE(err_.str().find("quillframe: "), std::string::npos);
}

}  // namespace
}  // namespace qf::cli
