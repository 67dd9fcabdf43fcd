/*
 * Checks the text, version, checksum and file helpers of the qf namespace against tables of inputs
 * and expected results. The file tests each build their own ScratchFolder and act on real files in
 * it, so they share no state. Most of them finish by comparing the folder's entries, which exposes
 * a temporary file left behind as well as a wrong target. An AtomicFileWriter is driven in the
 * order Open, Write, Commit, and the target takes its new content only when Commit succeeds.
 * WriteFileAtomically does the same job in one call.
 */
#include "MarrowUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/TestFiles.h"

namespace qf {
namespace {

using testsupport::Bytes;
using testsupport::FileSizeLimit;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// TextToInteger answers with an optional, so an accepted 0 and a refused text stay distinct; the
// expected value has the same type to compare them directly.
struct IntegerCase {
  const char* text;
  std::optional<int32_t> expected;
};

// Leading spaces are skipped, a sign stands before the hexadecimal mark ("-$10" is -16), and $, x
// and 0x mark hexadecimal in either letter case. Hexadecimal may fill all 32 bits and wraps to a
// negative number, so "$FFFFFFFF" is -1, while decimal stops at 2147483647.
TEST(TextToIntegerTest, ConvertsTheClassicForms) {
  const IntegerCase cases[] = {
      {"40000", 40000},
      {"0", 0},
      {"   12", 12},
      {"-5", -5},
      {"+7", 7},
      {"$FF", 255},
      {"$fdff", 65023},
      {"xff", 255},
      {"X1F", 31},
      {"0x10", 16},
      {"0X1a", 26},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"007", 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToInteger(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(TextToIntegerTest, RefusesEverythingElse) {
  // Spaces are tolerated in front but not behind, so "12 " is refused while "   12" is not. A mark
  // or sign without digits is no number. The limits are tested one step outside: 2147483648 and
  // -2147483649 in decimal, and "$1FFFFFFFF", which needs 33 bits. "4O000" holds the letter O.
  const char* const refused[] = {"",     " ",   "abc",   "12 ",        "1.5",         "4O000",   "$",
                                 "0x",   "x",   "-",     "+",          "$G1",         "2147483648",
                                 "--5",  "1e3", "$1FFFFFFFF", "-2147483649", "12abc", "0xx1"};
  for (const char* text : refused) {
    EXPECT_EQ(TextToInteger(text), std::nullopt) << "text \"" << text << "\"";
  }
}

TEST(TrimAndUpperCaseTest, WorkOnTheEdgesAndLettersOnly) {
  // The space inside the text survives; only the two ends are cut.
  EXPECT_EQ(Trim("  \t org 40000 \r\n"), "org 40000");
  // Control characters count as blank too: the 0x01 between the spaces goes with them and nothing
  // is left.
  EXPECT_EQ(Trim(" \x01 "), "");
  EXPECT_EQ(UpperCase("ld (ix+$1f),a ; Ok"), "LD (IX+$1F),A ; OK");
}

// Collects lines until the stream is used up. The loop ends only because every ReadTextLine call
// consumes something, even for an empty line, where it takes the CR LF. A text that ends in CR LF
// yields no extra empty line after it.
std::vector<std::string> ReadAllLines(const std::string& text) {
  const std::vector<uint8_t> bytes = Bytes(text);
  ByteStream stream{bytes};
  std::vector<std::string> lines;
  while (!stream.AtEnd()) lines.push_back(ReadTextLine(stream));
  return lines;
}

// Only the pair CR LF ends a line. A CR or LF on its own stays in the text, so "tail\r" comes back
// with its CR, and two pairs in a row give two empty lines.
TEST(ReadTextLineTest, SplitsAtCrLfAndKeepsALastLineWithoutIt) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"ab\r\ncd", {"ab", "cd"}},
      {"\r\n\r\nx", {"", "", "x"}},
      {"one\ntwo\r\n", {"one\ntwo"}},  // a lone LF is not a line end
      {"tail\r", {"tail\r"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadAllLines(c.text), c.lines);
  }
}

TEST(ReadTextLineTest, ReadsAtMost1024BytesAtATime) {
  // 1022 characters and CR LF fill the window exactly: one line.
  const std::string fits(1022, 'a');
  // The line end must lie inside the same 1024 bytes as the text: 1022 + 2 = 1024 just fits.
  EXPECT_EQ(ReadAllLines(fits + "\r\nnext"), (std::vector<std::string>{fits, "next"}));

  // One more character pushes the LF out of the window: the CR stays with the
  // first piece and the LF begins the next.
  const std::string longer(1023, 'b');
  EXPECT_EQ(ReadAllLines(longer + "\r\nnext"), (std::vector<std::string>{longer + "\r", "\nnext"}));

  // A long last line without CR LF comes back in pieces of 1024.
  const std::string huge(1500, 'c');
  // The pieces are 1024 and 476 characters long, and joined they give the whole line back, so
  // nothing is lost at the cut.
  EXPECT_EQ(ReadAllLines(huge), (std::vector<std::string>{huge.substr(0, 1024), huge.substr(1024)}));
}

// The two digits are a minimum for the release, not a limit: 5 becomes "05" but 123 is printed
// whole. The major number is never padded.
TEST(VersionTextTest, FormatsMinorAsTwoDigitsAndReleaseAsAtLeastTwo) {
  struct Case {
    int major, minor, release;
    const char* text;
  };
  const Case cases[] = {
      {1, 6, 0, "1.06.00"}, {2, 12, 5, "2.12.05"}, {1, 0, 123, "1.00.123"}, {10, 99, 99, "10.99.99"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatVersionText(c.major, c.minor, c.release), c.text);
  }
}

// This pins the program's own numbers, so raising the version means changing this text as well.
TEST(VersionTextTest, ThisProgramIsVersion1_6_0) { EXPECT_EQ(GetVersionText(), "1.06.00"); }

TEST(CopyToBytesTest, CopiesWithoutTerminatorOrFill) {
  // The 0x55 bytes are guards. Index 0 would show a write before the start, index 4 a terminating
  // NUL, and index 5 any fill beyond it.
  std::vector<uint8_t> buffer(6, 0x55);
  CopyToBytes("abc", buffer.data() + 1);
  EXPECT_EQ(buffer, (std::vector<uint8_t>{0x55, 'a', 'b', 'c', 0x55, 0x55}));
}

TEST(XorChecksumTest, XorsTheFirstCountBytes) {
  const uint8_t bytes[] = {0xFF, 0x01, 0x02, 0x04, 0xAA};
  struct Case {
    size_t count;
    uint8_t sum;
  };
  // The running values are FF, FF^01 = FE, FE^02 = FC, FC^04 = F8 and F8^AA = 52. A count of 0
  // reads no byte and gives 0, and a count of 1 must not touch the second byte.
  const Case cases[] = {{0, 0x00}, {1, 0xFF}, {2, 0xFE}, {4, 0xF8}, {5, 0x52}};
  for (const auto& c : cases) {
    EXPECT_EQ(XorChecksum(bytes, c.count), c.sum) << "count " << c.count;
  }
}

// A size of 0 therefore does not tell an empty file from a missing one or a folder; a caller that
// needs the difference must ask in another way.
TEST(FileSizeTest, IsZeroForMissingFilesAndFolders) {
  ScratchFolder folder;
  WriteBytes(folder.File("five"), Bytes("12345"));
  EXPECT_EQ(FileSize(folder.File("five")), 5u);
  EXPECT_EQ(FileSize(folder.File("missing")), 0u);
  EXPECT_EQ(FileSize(folder.Path().string()), 0u);
}

// The system reads a name only up to its first NUL. The writer's temporary
// name "outXXXXXX<NUL>.tmp-XXXXXX" reached mkstemp as "outXXXXXX", which
// created a file of random letters and renamed it to "outXXXXXX"; a read of
// "five<NUL>tail" read "five".
TEST(FileNameTest, ANameHoldingANulNamesNoFile) {
  ScratchFolder folder;
  WriteBytes(folder.File("five"), Bytes("12345"));
  // Built by count, because a string made from the literal "\0" would stop at the NUL and be
  // empty.
  const std::string nul(1, '\0');
  const std::string existing = folder.File("five") + nul + "tail";
  EXPECT_EQ(FileSize(existing), 0u);
  std::string contents;
  EXPECT_FALSE(ReadWholeFile(existing, contents).ok());
  AtomicFileWriter writer;
  // The name ends in six X characters before the NUL, the pattern mkstemp fills in, so a name cut
  // short there would create a file.
  EXPECT_FALSE(writer.Open(folder.File("outXXXXXX") + nul).ok());
  // A writer whose Open failed must also fail at Commit, so a caller that checks only Commit still
  // learns of it.
  EXPECT_FALSE(writer.Commit().ok());
  EXPECT_FALSE(WriteFileAtomically(existing, Bytes("new")).ok());
  EXPECT_EQ(ReadBytes(folder.File("five")), Bytes("12345"));
  // Looks for strays as well: neither a file made from the pattern nor a temporary one may stand
  // beside "five".
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"five"});
}

TEST(AtomicFileWriterTest, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  const std::string target = folder.File("image.bin");
  // The old content is 27 bytes and the new one 9, so writing over the old file without shortening
  // it would leave a visible tail.
  WriteBytes(target, Bytes("an older and longer content"));
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(target).ok());
  writer.Write(Bytes("new "));
  writer.Write(Bytes("bytes"));
  ASSERT_TRUE(writer.Commit().ok());
  EXPECT_EQ(ReadBytes(target), Bytes("new bytes"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"image.bin"});
}

TEST(AtomicFileWriterTest, AnUncommittedWriterKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string target = folder.File("keep.bin");
  WriteBytes(target, Bytes("old"));
  {
    // The inner block destroys the writer before the checks. Its destructor has to remove the
    // temporary file, since no Commit follows.
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target).ok());
    writer.Write(Bytes("half"));
  }
  EXPECT_EQ(ReadBytes(target), Bytes("old"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.bin"});
}

TEST(AtomicFileWriterTest, RefusesTargetsThatCannotBeWritten) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  // One target lies in a folder that does not exist, the other is itself a folder. Both must fail
  // at Open, before any data is written.
  const std::string targets[] = {folder.File("no-such-folder/out.bin"), folder.File("sub")};
  for (const auto& target : targets) {
    AtomicFileWriter writer;
    const Outcome opened = writer.Open(target);
    EXPECT_FALSE(opened.ok()) << target;
    // The message has to name the target the caller gave, not the temporary file.
    EXPECT_NE(opened.error.find(target), std::string::npos) << opened.error;
    EXPECT_FALSE(writer.Commit().ok());
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("sub")));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"sub"});
}

TEST(AtomicFileWriterTest, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
  ScratchFolder folder;
  const std::string target = folder.File("old.tap");
  WriteBytes(target, Bytes("previous image"));
  // Declared outside the block so that it outlives the limit and the writer; the checks below then
  // run with both of them gone.
  Outcome committed;
  {
    const FileSizeLimit limit(64);
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target).ok());
    // 4096 bytes exceed the limit of 64, so this write cannot complete. The result is taken from
    // Commit, which must remember the failure even though another Write comes between.
    writer.Write(std::vector<uint8_t>(4096, 0xAB));
    writer.Write(Bytes("later writes are ignored"));
    committed = writer.Commit();
  }
  EXPECT_FALSE(committed.ok());
  EXPECT_NE(committed.error.find("Cannot write"), std::string::npos) << committed.error;
  EXPECT_EQ(ReadBytes(target), Bytes("previous image"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"old.tap"});
}

// Open succeeds because nothing is at the target yet, so this reaches the one step left to Commit,
// the rename. A file cannot be renamed onto a folder, and the writer must then clear away its
// temporary file and leave the folder's content alone.
TEST(AtomicFileWriterTest, AFailedRenameKeepsWhatIsAtTheTarget) {
  ScratchFolder folder;
  const std::string target = folder.File("becomes-a-folder");
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(target).ok());
  writer.Write(Bytes("data"));
  // Something else puts a non-empty folder at the target before the commit.
  std::filesystem::create_directory(target);
  WriteBytes(target + "/inside", Bytes("x"));
  EXPECT_FALSE(writer.Commit().ok());
  EXPECT_EQ(ReadBytes(target + "/inside"), Bytes("x"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"becomes-a-folder"});
}

TEST(AtomicFileWriterTest, AReplacedFileKeepsItsPermissions) {
  namespace fs = std::filesystem;
  ScratchFolder folder;
  const std::string target = folder.File("shared.asm");
  WriteBytes(target, Bytes("old"));
  // Neither mkstemp's 0600 nor the usual 0644 of a new file.
  const fs::perms chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(target, chosen);
  ASSERT_TRUE(WriteFileAtomically(target, Bytes("new")).ok());
  // The mask keeps the nine read, write and execute bits and drops set-user-ID, set-group-ID and
  // sticky, which this test does not judge.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, chosen);
}

// Renaming over the link itself would turn it into a plain file and leave the real image old. The
// writer has to follow the link and replace the file it points to.
TEST(AtomicFileWriterTest, WritesThroughASymbolicLink) {
  namespace fs = std::filesystem;
  ScratchFolder folder;
  fs::create_directory(folder.File("real"));
  const std::string file = folder.File("real/image.tap"), link = folder.File("image.tap");
  WriteBytes(file, Bytes("old image"));
  fs::create_symlink(file, link);
  ASSERT_TRUE(WriteFileAtomically(link, Bytes("new image")).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(file), Bytes("new image"));
  EXPECT_EQ(folder.Entries().size(), 2u);  // no temporary file beside the link
  // The temporary file could also have been left in the real file's folder, so that one is counted
  // too.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("real")), fs::directory_iterator()), 1);
}

TEST(AtomicFileWriterTest, WritesIntoAPipeInsteadOfReplacingIt) {
  namespace fs = std::filesystem;
  ScratchFolder folder;
  const std::string pipe = folder.File("out.tap");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opened for reading first, so the writer's open does not wait.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // Writer and reader share this thread, so the bytes must fit in the pipe's buffer; a text larger
  // than the buffer would block here, before the read below is reached.
  const Outcome written = WriteFileAtomically(pipe, Bytes("tape bytes"));
  std::vector<uint8_t> received(64);
  const ssize_t got = read(reader, received.data(), received.size());
  // Closed before the assertions, which may leave the test early and would otherwise leave the
  // descriptor open.
  close(reader);
  ASSERT_TRUE(written.ok()) << written.error;
  ASSERT_GE(got, 0);
  received.resize(static_cast<size_t>(got));
  EXPECT_EQ(received, Bytes("tape bytes"));
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.tap"});
}

TEST(AtomicFileWriterTest, WritesANameAtTheFileSystemsLengthLimit) {
  ScratchFolder folder;
  // The name is already as long as it may be, so a temporary name made by adding a suffix to it
  // would be refused by the file system.
  const std::string name = std::string(251, 'q') + ".tap";  // 255 characters
  ASSERT_TRUE(WriteFileAtomically(folder.File(name), Bytes("tape")).ok());
  EXPECT_EQ(ReadBytes(folder.File(name)), Bytes("tape"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
}

TEST(AtomicFileWriterTest, AReplacedFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ScratchFolder folder;
  const std::string target = folder.File("users.tap");
  WriteBytes(target, Bytes("old"));
  // Any numbers will do, as root may set ids that belong to no account. They only have to differ
  // from those a newly created file would get.
  ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(WriteFileAtomically(target, Bytes("new")).ok());
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(ReadBytes(target), Bytes("new"));
}

TEST(WriteFileAtomicallyTest, WritesAllBytes) {
  ScratchFolder folder;
  // Holds a NUL, 0xFF and a CR LF pair, so both the writing and the reading back must treat the
  // content as raw bytes, not as text.
  const std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0x0D, 0x0A};
  ASSERT_TRUE(WriteFileAtomically(folder.File("f"), bytes).ok());
  EXPECT_EQ(ReadBytes(folder.File("f")), bytes);
  std::string contents;
  ASSERT_TRUE(ReadWholeFile(folder.File("f"), contents).ok());
  EXPECT_EQ(contents, std::string(bytes.begin(), bytes.end()));
  EXPECT_FALSE(ReadWholeFile(folder.File("missing"), contents).ok());
}

}  // namespace
}  // namespace qf
