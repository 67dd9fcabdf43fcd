/*
 * Checks the tape image byte by byte, first its parts and then the whole file. The builders for
 * the loader, code header and code data are compared with literal bytes or with the layout in
 * ExpectedTapeImage, and XorOfBlock confirms the checksums. The file tests then write images with
 * WriteTapeImage and read them back, covering empty code, the longest code the length field can
 * hold, replacement of an old file and targets that cannot be written. The offsets used throughout
 * follow from the block sizes: blocks start at 0, 21, 149 and 170, and the code at 173.
 */
#include "TapeImage.h"

#include <gtest/gtest.h>

#include "ExportTestFiles.h"

namespace qf {
namespace {

using exporttest::Bytes;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

// The builders return strings; as uint8_t the bytes from $80 up compare correctly even where char
// is signed.
std::vector<uint8_t> AsBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Every TAP block's bytes from the flag to the checksum XOR to zero.
uint8_t XorOfBlock(const std::vector<uint8_t>& image, size_t offset) {
  // The length field does not count its own two bytes, so the sum starts at offset + 2. For 02 00
  // FF FF it covers two bytes, and $FF ^ $FF = 0. The block must be complete, as nothing here
  // checks the image's size.
  const size_t length = image[offset] | (image[offset + 1] << 8);
  uint8_t sum = 0;
  for (size_t i = 0; i < length; ++i) sum ^= image[offset + 2 + i];
  return sum;
}

const std::string kRemark = exporttest::kTapeRemark;

// The loader for Org 40000, written out from the published block and BASIC layouts.
std::vector<uint8_t> ExpectedLoaderFor40000() {
  // The code can be empty because the loader comes before the code blocks and does not depend on
  // them. Its 149 bytes are the 21-byte header block and the program block of 2 + 1 + 124 + 1 =
  // 128.
  const std::vector<uint8_t> image = exporttest::ExpectedTapeImage({}, 40000);
  return std::vector<uint8_t>(image.begin(), image.begin() + 149);
}

TEST(TapeLoaderTest, MatchesThePublishedLayoutByteForByte) {
  const std::vector<uint8_t> loader = AsBytes(BuildTapeLoader(40000));
  ASSERT_EQ(loader.size(), 149u);
  EXPECT_EQ(loader, ExpectedLoaderFor40000());
  EXPECT_EQ(XorOfBlock(loader, 0), 0);
  EXPECT_EQ(XorOfBlock(loader, 21), 0);
}

TEST(TapeLoaderTest, RemarkCarriesTheVersionAndThreeBlanks) {
  const std::string loader = BuildTapeLoader(40000);
  EXPECT_EQ(kRemark.size(), 51u);
  EXPECT_EQ(loader.substr(24 + 5, 51), kRemark);
  EXPECT_EQ(static_cast<uint8_t>(loader[24 + 56]), 0x0D);
}

TEST(TapeLoaderTest, NumberFieldsHoldDecimalTextFilledWithBlanks) {
  struct Case {
    int32_t org;
    const char* clear;
    const char* usr;
  };
  // CLEAR gets org - 1, so 10000 is the case where the two numbers differ in length: "9999 " and
  // "10000". Org 0 gives "-1", the one value with a sign.
  const Case cases[] = {
      {40000, "39999", "40000"}, {10001, "10000", "10001"}, {10000, "9999 ", "10000"},
      {65023, "65022", "65023"}, {1, "0    ", "1    "},     {0, "-1   ", "0    "},
      {9, "8    ", "9    "},
  };
  for (const auto& c : cases) {
    const std::string loader = BuildTapeLoader(c.org);
    const std::string program = loader.substr(24, 124);
    // The fields have fixed places in the 124-byte program, which works only because shorter
    // numbers are filled up to five characters. Otherwise the line lengths and all later offsets
    // would shift.
    EXPECT_EQ(program.substr(64, 5), c.clear) << "org " << c.org;
    EXPECT_EQ(program.substr(117, 5), c.usr) << "org " << c.org;
    // The surrounding quotes stay in place whatever the number's length.
    EXPECT_EQ(program.substr(61, 3), "\xFD\xB0\"");
    EXPECT_EQ(program.substr(69, 2), "\":");
    EXPECT_EQ(program.substr(122, 2), "\"\r");
    // The checksum covers the digits, so it has to be right for each address.
    EXPECT_EQ(XorOfBlock(AsBytes(loader), 21), 0) << "org " << c.org;
  }
}

TEST(TapeCodeHeaderTest, HoldsLengthLoadAddressAndName) {
  const std::vector<uint8_t> header = AsBytes(BuildTapeCodeHeader(0x1234, kTapeFileName, 40000));
  const std::vector<uint8_t> expected =
      Concat({{0x13, 0x00, 0x00, 0x03}, Bytes("Quillframe"), {0x34, 0x12, 0x40, 0x9C, 0x00, 0x80}});
  ASSERT_EQ(header.size(), 21u);
  // The last byte is left out here because it is the checksum, which the XOR check covers.
  EXPECT_EQ(std::vector<uint8_t>(header.begin(), header.end() - 1), expected);
  EXPECT_EQ(XorOfBlock(header, 0), 0);
}

TEST(TapeCodeHeaderTest, NameIsFilledWithBlanksOrCutToTenCharacters) {
  struct Case {
    const char* name;
    const char* field;
  };
  const Case cases[] = {
      {"Quillframe", "Quillframe"}, {"Q", "Q         "}, {"", "          "}, {"QuillframeXYZ", "Quillframe"},
  };
  for (const auto& c : cases) {
    const std::string header = BuildTapeCodeHeader(5, c.name, 40000);
    // The name starts at 4, after two length bytes, the flag and the type.
    EXPECT_EQ(header.substr(4, 10), c.field) << "name \"" << c.name << "\"";
    EXPECT_EQ(XorOfBlock(AsBytes(header), 0), 0);
  }
}

TEST(TapeCodeDataTest, HoldsLengthFlagCodeAndChecksum) {
  struct Case {
    std::vector<uint8_t> code;
    std::vector<uint8_t> block;
  };
  // The checksum starts from the flag, so empty code gives $FF itself. In the second case $FF ^
  // $10 ^ $20 ^ $01 = $CE, and in the third a code byte of $FF cancels the flag to 0.
  const Case cases[] = {
      {{}, {0x02, 0x00, 0xFF, 0xFF}},
      {{0x10, 0x20, 0x01}, {0x05, 0x00, 0xFF, 0x10, 0x20, 0x01, 0xCE}},
      {{0xFF}, {0x03, 0x00, 0xFF, 0xFF, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsBytes(BuildTapeCodeData(c.code)), c.block);
  }
  // Longer than 255 bytes, so the high byte of the length is needed as well.
  const std::vector<uint8_t> big(300, 0x5A);
  const std::vector<uint8_t> block = AsBytes(BuildTapeCodeData(big));
  ASSERT_EQ(block.size(), 304u);
  EXPECT_EQ(block[0], 0x2E);  // 302 = $012E
  EXPECT_EQ(block[1], 0x01);
  EXPECT_EQ(XorOfBlock(block, 0), 0);
}

TEST(TapeImageFileTest, IsTheFourBlocksAndNothingElse) {
  ScratchFolder folder;
  struct Case {
    size_t length;
    int32_t org;
  };
  const Case cases[] = {{0, 40000}, {1, 0}, {777, 32768}, {5000, 60000}};
  for (const auto& c : cases) {
    std::vector<uint8_t> code(c.length);
    // A changing pattern makes shifted or dropped bytes visible, which a constant fill would hide.
    for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::string path = folder.File("out.tap");
    ASSERT_TRUE(WriteTapeImage(path, code, c.org).ok());
    const std::vector<uint8_t> image = ReadBytes(path);
    // The fixed part is 21 + 128 + 21 bytes for the loader and code header, plus 4 for the data
    // block's length, flag and checksum.
    ASSERT_EQ(image.size(), 174 + c.length);
    EXPECT_EQ(image, exporttest::ExpectedTapeImage(code, c.org));
    for (size_t block : {size_t{0}, size_t{21}, size_t{149}, size_t{170}}) {
      EXPECT_EQ(XorOfBlock(image, block), 0) << "block at " << block;
    }
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 173, image.end() - 1), code);
  }
}

TEST(TapeImageFileTest, EmptyCodeStillGivesA174ByteImage) {
  ScratchFolder folder;
  ASSERT_TRUE(WriteTapeImage(folder.File("empty.tap"), {}, 40000).ok());
  const std::vector<uint8_t> image = ReadBytes(folder.File("empty.tap"));
  ASSERT_EQ(image.size(), 174u);
  EXPECT_EQ(image[149 + 14], 0x00);  // data length 00 00
  EXPECT_EQ(image[149 + 15], 0x00);
  EXPECT_EQ(image[149 + 16], 0x40);  // load address 40000
  EXPECT_EQ(image[149 + 17], 0x9C);
  EXPECT_EQ(std::vector<uint8_t>(image.end() - 4, image.end()), (std::vector<uint8_t>{0x02, 0x00, 0xFF, 0xFF}));
}

TEST(TapeImageFileTest, ReplacesALongerFileCompletely) {
  ScratchFolder folder;
  const std::string path = folder.File("old.tap");
  WriteBytes(path, std::vector<uint8_t>(5000, 0xEE));
  ASSERT_TRUE(WriteTapeImage(path, std::vector<uint8_t>{1, 2, 3}, 40000).ok());
  // 174 + 3 bytes, with nothing left over from the 5000 that were there.
  EXPECT_EQ(ReadBytes(path).size(), 177u);
}

TEST(TapeImageFileTest, RefusesCodeTooLongForTheLengthFieldAndKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder.File("keep.tap");
  WriteBytes(path, Bytes("old image"));
  // The length field counts flag and checksum too: 65534 + 2 = 65536 does not fit in 16 bits and
  // would be stored as 0. One byte less gives 65535, the largest value that fits.
  const Outcome refused = WriteTapeImage(path, std::vector<uint8_t>(65534, 0), 0);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("65534"), std::string::npos) << refused.error;
  EXPECT_EQ(ReadBytes(path), Bytes("old image"));
  // A refused write may not leave a temporary file beside the old image either.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.tap"});

  ASSERT_TRUE(WriteTapeImage(path, std::vector<uint8_t>(65533, 0), 0).ok());
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_EQ(image.size(), 174u + 65533u);
  EXPECT_EQ(image[170], 0xFF);  // 65535 still fits the length field
  EXPECT_EQ(image[171], 0xFF);
}

TEST(TapeImageFileTest, UnwritableTargetsFailAndLeaveNoFile) {
  ScratchFolder folder;
  // A folder with the target's name cannot be replaced by a file, and the other target lies in a
  // folder that does not exist. Both must fail without creating or removing anything.
  std::filesystem::create_directory(folder.File("folder.tap"));
  EXPECT_FALSE(WriteTapeImage(folder.File("missing/out.tap"), {}, 40000).ok());
  EXPECT_FALSE(WriteTapeImage(folder.File("folder.tap"), {}, 40000).ok());
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("folder.tap")));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"folder.tap"});
}

}  // namespace
}  // namespace qf
