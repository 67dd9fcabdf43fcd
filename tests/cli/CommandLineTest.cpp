// What the parser decides for every subcommand alike: the names --model
// takes, options given more than once, and the line a usage error prints.

#include <gtest/gtest.h>

#include "CliRun.h"
#include "export/ExportTestFiles.h"

namespace qf {
namespace {

using exporttest::Bytes;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

using clitest::CliRun;
using clitest::Quillframe;

TEST(CommandLineTest, EveryModelNameIsTakenInAnyCase) {
  ScratchFolder folder;
  const struct {
    const char* name;
    const char* spellings[3];
  } models[] = {{"48k", {"48K", "48k", "48K"}},
                {"128k", {"128K", "128k", "128K"}},
                {"pentagon", {"Pentagon", "PENTAGON", "pEnTaGoN"}},
                {"sam", {"SAM", "Sam", "sAm"}}};
  for (const auto& model : models) {
    // The name as the table spells it makes the reference listing; every other spelling must then
    // produce the same bytes, which shows more than that the name was accepted.
    const std::string reference = folder.File(std::string(model.name) + ".asm");
    ASSERT_EQ(Quillframe({"asm", "--model", model.name, "-o", reference}).status, 0) << model.name;
    for (const char* spelling : model.spellings) {
      // Each spelling overwrites the same file. The status is asserted before the comparison, so a
      // failed run cannot be judged by the listing of the spelling before it.
      const std::string path = folder.File("spelt.asm");
      const CliRun run = Quillframe({"asm", "--model", spelling, "-o", path});
      ASSERT_EQ(run.status, 0) << spelling << ": " << run.err;
      EXPECT_EQ(ReadBytes(path), ReadBytes(reference)) << spelling;
    }
  }
  // The four listings differ, so each name really chose its own model.
  EXPECT_NE(ReadBytes(folder.File("48k.asm")), ReadBytes(folder.File("128k.asm")));
  EXPECT_NE(ReadBytes(folder.File("pentagon.asm")), ReadBytes(folder.File("sam.asm")));
  // The disk command can add a note about the model on the error stream; an empty stream shows
  // that the odd spelling was recognised as the disk's own model.
  const CliRun sam = Quillframe({"dsk", "--model", "SAM", "-o", folder.File("d.dsk")});
  EXPECT_EQ(sam.status, 0);
  EXPECT_EQ(sam.err, "") << "SAM is the disk's own model: no note";
}

// Keeping the last of two values would export something the user did not
// mean; the command says which option and writes nothing.
TEST(CommandLineTest, AnOptionGivenTwiceIsRefusedByName) {
  ScratchFolder folder;
  // The short and long spellings -o and --output count as one option. Repeats are counted wherever
  // they stand, so --bottom before and twice after -o makes 3, and a flag without a value, such as
  // --no-exit, is held to the same rule.
  const std::string a = folder.File("a.out"), b = folder.File("b.out");
  const std::string source = folder.File("s.asm"), top = folder.File("top.bdr");
  WriteBytes(source, Bytes("  nop\n"));
  WriteBytes(top, std::vector<uint8_t>(1158, 1));
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"tap", "-o", a, "-o", b}, "quillframe tap: option -o/--output given 2 times (it is taken once)"},
      {{"asm", "-o", a, "--output", b}, "quillframe asm: option -o/--output given 2 times (it is taken once)"},
      {{"dsk", "--top", top, "--top", top, "-o", a}, "quillframe dsk: option --top given 2 times (it is taken once)"},
      {{"tap", "--bottom", top, "-o", a, "--bottom", top, "--bottom", top},
       "quillframe tap: option --bottom given 3 times (it is taken once)"},
      {{"asm", "--org", "32768", "--org", "40000", "-o", a},
       "quillframe asm: option --org given 2 times (it is taken once)"},
      {{"asm", "--model", "48k", "--model", "sam", "-o", a},
       "quillframe asm: option --model given 2 times (it is taken once)"},
      {{"tap", "--no-exit", "--no-exit", "-o", a}, "quillframe tap: option --no-exit given 2 times (it is taken once)"},
      {{"preview", "--scale", "2", "--scale", "3", "-o", a},
       "quillframe preview: option --scale given 2 times (it is taken once)"},
      {{"assemble", source, "-o", a, "-o", b}, "quillframe assemble: option -o/--output given 2 times (it is taken once)"},
  };
  for (const auto& c : cases) {
    const CliRun run = Quillframe(c.args);
    // The first argument is the subcommand, which the hint at the end of the line must name.
    const std::string& kind = c.args[0];
    EXPECT_EQ(run.status, cli::kExitUsage) << c.line;
    EXPECT_EQ(run.err, c.line + "; try 'quillframe " + kind + " --help'.\n");
    EXPECT_EQ(run.out, "");
  }
  // The two entries are s.asm and top.bdr. Neither a.out nor b.out may exist, so the refusal comes
  // before any output is opened.
  EXPECT_EQ(folder.Entries().size(), 2u) << "nothing written besides the two inputs";
}

TEST(CommandLineTest, UsageErrorsNameTheCommandOnOneLine) {
  // Without a known subcommand the line starts with the program's name alone and points to the
  // general help; after that both the prefix and the hint name the subcommand. The whole line is
  // compared, so a change of wording in the parser shows up here.
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{}, "quillframe: A subcommand is required; try 'quillframe --help'.\n"},
      {{"frob"}, "quillframe: unknown command 'frob'; try 'quillframe --help'.\n"},
      {{"asm", "--model", "zx81", "-o", "x"},
       "quillframe asm: --model: zx81 not in {48k,128k,pentagon,sam,plus2a,+2a,plus3,+3}; try 'quillframe asm --help'.\n"},
      {{"tap", "--org", "1"}, "quillframe tap: --output is required; try 'quillframe tap --help'.\n"},
      {{"preview", "--frame", "010x", "-o", "x"},
       "quillframe preview: --frame: bad value '010x' (use a whole number from 0 to 1000000); try 'quillframe "
       "preview --help'.\n"},
      // CLI11 threw past its own errors on a value it could not read as a count.
      {{"asm", "--no-exit=x", "-o", "x"}, "quillframe asm: --no-exit takes no value; try 'quillframe asm --help'.\n"},
      {{"design", "--no-exit=\x02", "-o", "x"},
       "quillframe design: --no-exit takes no value; try 'quillframe design --help'.\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Quillframe(c.args);
    EXPECT_EQ(run.status, cli::kExitUsage) << c.line;
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.out, "");
  }
}

// The parser alone would read "010" as octal 8.
TEST(CommandLineTest, NumbersAreDecimal) {
  ScratchFolder folder;
  // "010" must select frame 10, not 8, and "02" a scale of 2, which doubles the 352 x 288 frame to
  // 704 x 576.
  const CliRun run = Quillframe({"preview", "--frame", "010", "--scale", "02", "-o", folder.File("f.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("frame 10 of the 48K Spectrum, 704 x 576 pixels."), run.out.find("frame")) << run.out;
}

TEST(CommandLineTest, HelpAndVersionGoToStandardOutput) {
  const CliRun help = Quillframe({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* command : {"assemble", "asm", "tap", "dsk", "preview"}) {
    // The line break, the two spaces and the space behind the name match a row of the command
    // list, not a mention in running text. The last space also keeps "asm" from matching a longer
    // name.
    EXPECT_NE(help.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
  }
  const CliRun version = Quillframe({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 tests only the start of the text, so the version number behind it may
  // change freely.
  EXPECT_EQ(version.out.rfind("quillframe (Quillframe 3000) ", 0), 0u) << version.out;
}

}  // namespace
}  // namespace qf
