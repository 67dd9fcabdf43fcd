// quillframe preview: the frame written as a PNG of the right size with the
// painted colours where the model puts the strips, the reason on one line
// where the routine cannot be previewed, and exit status 2 for bad usage.

#include <gtest/gtest.h>
#include <png.h>

#include <sstream>

#include "BorderImage.h"
#include "CliRun.h"
#include "DesignFile.h"
#include "GifWriter.h"
#include "Machines.h"
#include "export/ExportTestFiles.h"
#include "support/ContendedOrg.h"
#include "support/GifReader.h"

namespace qf {
namespace {

using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

using clitest::CliRun;
using clitest::Quillframe;

struct Png {
  png_uint_32 width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3;
    return (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
  }
};

// Decodes with libpng's own reader; no pixels when the file is not a PNG.
Png Decode(const std::vector<uint8_t>& bytes) {
  Png png;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return png;
  image.format = PNG_FORMAT_RGB;
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) return {};
  png.width = image.width;
  png.height = image.height;
  return png;
}

// A border file: the default palette, then the cells with one row painted in one slot.
std::vector<uint8_t> OneRowFile(int row, uint8_t slot) {
  std::vector<uint8_t> file = {0, 1, 2, 3, 4, 5};
  file.resize(file.size() + kCellCount, 0);
  for (int column = 0; column < kColumns; ++column) file[static_cast<size_t>(6 + column * kRows + row)] = slot;
  return file;
}

constexpr uint32_t kBlack = 0x000000, kRed = 0xD70000, kGreen = 0x00D700, kWhite = 0xD7D7D7;
// The SAM's boot palette (SimCoupe's levels).
constexpr uint32_t kSamRed = 0x920000, kSamGreen = 0x009200, kSamWhite = 0xB6B6B6;

TEST(PreviewCommandTest, WritesTheFrameWithThePaintedRowsWhereEachModelPutsThem) {
  ScratchFolder folder;
  const std::string top = folder.File("top.bdr"), bottom = folder.File("bottom.bdr");
  WriteBytes(top, OneRowFile(0, 2));      // Red
  WriteBytes(bottom, OneRowFile(23, 4));  // Green
  // Pixels in the first cells of top row 0 and bottom row 23, which every
  // model shows in its visible border: 20 T into the scan line on the 48K
  // and 128K, 20 T after the row's first colour on the Pentagon and SAM.
  const struct {
    const char* model;
    int width;
    int topY, bottomY;  // top row 0 and bottom row 23, counted from the TV's first line
    int x;              // a pixel inside the first cells
    uint32_t red, green, white;
  } cases[] = {
      // 48K: TV lines 16 to 303, top row 0 on line 40, bottom row 23 on 279.
      {"48k", 352, 24, 263, (20 + 24) * 2, kRed, kGreen, kWhite},
      {"128k", 352, 24, 263, (20 + 24) * 2, kRed, kGreen, kWhite},  // lines 15-302: 39 and 278
      {"pentagon", 384, 24, 263, (20 + 45 - 36) * 2, kRed, kGreen, kWhite},  // lines 32-319: 56 and 295
      // Lines 20-307: 44 and 283, one pixel a T-state.
      {"sam", 384, 24, 263, 20 + 78 - 64, kSamRed, kSamGreen, kSamWhite},
  };
  for (const auto& c : cases) {
    const std::string path = folder.File(std::string(c.model) + ".png");
    const CliRun run = Quillframe({"preview", "--model", c.model, "--top", top, "--bottom", bottom, "-o", path});
    ASSERT_EQ(run.status, 0) << c.model << ": " << run.err;
    EXPECT_EQ(run.err, "");
    const Png png = Decode(ReadBytes(path));
    ASSERT_EQ(png.width, static_cast<png_uint_32>(c.width)) << c.model;
    ASSERT_EQ(png.height, 288u) << c.model;
    EXPECT_NE(run.out.find(std::to_string(c.width) + " x 288 pixels"), std::string::npos) << run.out;
    EXPECT_EQ(png.At(c.x, c.topY), c.red) << c.model;
    EXPECT_EQ(png.At(c.x, c.topY - 1), kBlack) << c.model << ": the line above the top strip";
    EXPECT_EQ(png.At(c.x, c.bottomY), c.green) << c.model;
    EXPECT_EQ(png.At(c.x, c.bottomY + 1), kBlack) << c.model << ": the line below the bottom strip";
    EXPECT_EQ(png.At(c.width / 2, 144), c.white) << c.model << ": the paper";
  }
}

TEST(PreviewCommandTest, ScaleDrawsEachPixelAsABlockAndFrameChoosesTheFrame) {
  ScratchFolder folder;
  const std::string top = folder.File("top.bdr"), path = folder.File("frame.png");
  WriteBytes(top, OneRowFile(0, 2));
  ASSERT_EQ(Quillframe({"preview", "--top", top, "--scale", "3", "-o", path}).status, 0);
  const Png scaled = Decode(ReadBytes(path));
  ASSERT_EQ(scaled.width, 352u * 3);
  ASSERT_EQ(scaled.height, 288u * 3);
  for (int d = 0; d < 3; ++d) EXPECT_EQ(scaled.At(88 * 3 + d, 24 * 3 + d), kRed);

  // Frame 0: the routine is entered at T-state 1000 and waits for the next
  // frame, so nothing is painted yet.
  const CliRun entry = Quillframe({"preview", "--top", top, "--frame", "0", "-o", path});
  ASSERT_EQ(entry.status, 0) << entry.err;
  EXPECT_NE(entry.out.find("frame 0 of the 48K Spectrum"), std::string::npos) << entry.out;
  EXPECT_EQ(Decode(ReadBytes(path)).At(88, 24), kBlack);
}

TEST(PreviewCommandTest, ARoutineThatCannotBePreviewedFailsWithTheReasonOnOneLine) {
  ScratchFolder folder;
  const std::string path = folder.File("frame.png");
  const CliRun contended = Quillframe({"preview", "--model", "128k", "--org", "30000", "-o", path});
  EXPECT_EQ(contended.status, 1);
  EXPECT_EQ(contended.err, "quillframe preview: " + testsupport::ContendedOrgSentence("30000", "128K") + "\n");
  EXPECT_EQ(contended.out, "");
  EXPECT_TRUE(ReadBytes(path).empty()) << "nothing is written";

  const std::string noColour = folder.File("nocolour.bdr");
  std::vector<uint8_t> file = OneRowFile(0, 3);
  file[3] = 9;  // Colour 3's palette byte is above 7
  WriteBytes(noColour, file);
  const CliRun palette = Quillframe({"preview", "--top", noColour, "-o", path});
  EXPECT_EQ(palette.status, 1);
  EXPECT_EQ(palette.err.rfind("quillframe preview: The palette slot Colour 3 has no colour", 0), 0u) << palette.err;
  EXPECT_TRUE(ReadBytes(path).empty());

  EXPECT_EQ(Quillframe({"preview", "--org", "32768", "-o", path}).status, 0) << "the lowest Org that works";
}

TEST(PreviewCommandTest, BadUsageExitsWithTwoAndWritesNothing) {
  ScratchFolder folder;
  const std::string path = folder.File("frame.png");
  const std::vector<std::vector<std::string>> cases = {
      {"preview", "--frame", "-1", "-o", path},   {"preview", "--frame", "1000001", "-o", path},
      {"preview", "--frame", "two", "-o", path},  {"preview", "--frame", "2x", "-o", path},
      {"preview", "--scale", "0", "-o", path},    {"preview", "--scale", "9", "-o", path},
      {"preview", "--scale", "", "-o", path},     {"preview", "--model", "zx81", "-o", path},
      {"preview", "--zoom", "2", "-o", path},     {"preview", "--frame", "2"},
      {"preview", "-o", path, "--scale"},
  };
  for (const auto& args : cases) {
    const CliRun run = Quillframe(args);
    EXPECT_EQ(run.status, 2) << args[1] << " " << args[2];
    EXPECT_EQ(run.err.rfind("quillframe preview: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("try 'quillframe preview --help'"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadBytes(path).empty()) << args[1] << " " << args[2];
  }
  const CliRun help = Quillframe({"preview", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--frame", "--scale", "--model", "--org", "--no-exit", "--top", "--bottom", "-o"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// A design of two frames, each painting top row 0 in its own colour: Red
// for one TV frame, then Green for two.
class DesignPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(red, OneRowFile(0, 2));
    WriteBytes(green, OneRowFile(0, 4));
    WriteBytes(blank, OneRowFile(23, 0));
    const CliRun made = Quillframe({"design", "--frame", red, blank, "--frame", green, blank, "--hold", "2", "-o", design});
    ASSERT_EQ(made.status, 0) << made.err;
  }

  // Where top row 0 shows on the 48K (as in the first test).
  static constexpr int kRowX = 88, kRowY = 24;

  struct ShownCase {
    int tvFrame;
    uint32_t colour;
    int designFrame;
  };
  // --frame K of the two-frame design `file` names its design frame and shows its colour.
  void ExpectShown(const std::string& file, const ShownCase& c) {
    const std::string path = folder.File("frame" + std::to_string(c.tvFrame) + ".png");
    const CliRun run = Quillframe({"preview", "--design", file, "--frame", std::to_string(c.tvFrame), "-o", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote " + path + ": frame " + std::to_string(c.tvFrame) + " of the 48K Spectrum (design frame " +
                           std::to_string(c.designFrame) + " of 2), 352 x 288 pixels.\n");
    EXPECT_EQ(Decode(ReadBytes(path)).At(kRowX, kRowY), c.colour) << "TV frame " << c.tvFrame;
  }
  ScratchFolder folder;
  const std::string red = folder.File("red.bdr"), green = folder.File("green.bdr"), blank = folder.File("blank.bdr");
  const std::string design = folder.File("two.qfd");
};

TEST_F(DesignPreviewTest, FrameShowsTheDesignFrameOfThatTVFrame) {
  const ShownCase cases[] = {{1, kRed, 1}, {2, kGreen, 2}, {3, kGreen, 2}, {4, kRed, 1}, {5, kGreen, 2}};
  for (const ShownCase& c : cases) ExpectShown(design, c);
}

TEST_F(DesignPreviewTest, GifHoldsTheWholeLoopAtTheMachinesPace) {
  for (const char* model : {"48k", "pentagon"}) {
    const std::string path = folder.File(std::string(model) + ".gif");
    const CliRun run = Quillframe({"preview", "--design", design, "--model", model, "--scale", "2", "--gif", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const testsupport::GifRead gif = testsupport::ReadGif(path);
    ASSERT_TRUE(gif.ok) << model;
    EXPECT_TRUE(gif.loopsForever);
    // TV frames 1, 2 and 3: the Red frame once, the Green frame twice, drawn
    // alike and so one GIF frame shown for both.
    ASSERT_EQ(gif.frames.size(), 2u) << run.out;
    const MachineDescription& machine = *MachineNamed(model);
    const double tvFrame = machine.frame.FrameLength() * 100.0 / machine.frame.clockHz;
    EXPECT_NEAR(gif.frames[0].delay, tvFrame, 0.5) << model;
    EXPECT_NEAR(gif.frames[0].delay + gif.frames[1].delay, 3 * tvFrame, 1.0) << model;
    EXPECT_EQ(gif.width, machine.names.commandLine == "48k" ? 704 : 768);
    EXPECT_EQ(gif.height, 576);
    const int x = machine.names.commandLine == "48k" ? kRowX : (20 + 45 - 36) * 2;
    for (size_t n = 0; n < gif.frames.size(); ++n) {
      ASSERT_EQ(gif.frames[n].width, gif.width);
      EXPECT_EQ(gif.frames[n].At(x * 2, kRowY * 2), n == 0 ? kRed : kGreen) << model << " GIF frame " << n;
      EXPECT_EQ(gif.frames[n].At(x * 2, kRowY * 2 - 2), kBlack) << model << ": the line above the strip";
    }
  }
}

// 501 TV frames are more than a GIF's loop is emulated frame by frame for;
// the loop is emulated with each frame held once and written with its holds.
TEST_F(DesignPreviewTest, ALongLoopIsWrittenWithItsHolds) {
  const std::string longer = folder.File("long.qfd"), gif = folder.File("long.gif");
  ASSERT_EQ(Quillframe({"design", "--frame", red, blank, "--hold", "255", "--frame", green, blank, "--hold", "246",
                        "-o", longer})
                .status,
            0);
  const CliRun run = Quillframe({"preview", "--design", longer, "--gif", gif});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote " + gif + ": 501 TV frames of the 48K Spectrum in 2 GIF frames, looping every 10.02 s, 352 x 288 pixels.\n");
  const testsupport::GifRead read = testsupport::ReadGif(gif);
  ASSERT_TRUE(read.ok);
  // Red for its hold, then Green for its hold, at 50 frames a second.
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(read.frames[0].delay, 255 * 2);
  EXPECT_EQ(read.frames[1].delay, 246 * 2);
  EXPECT_EQ(read.frames[0].At(kRowX, kRowY), kRed);
  EXPECT_EQ(read.frames[1].At(kRowX, kRowY), kGreen);
}

// Past the frames emulated one by one, a frame shows its design frame as
// the loop does once it has run a pass: the Red frame for 255 TV frames,
// then the Green one for 255, over and over.
TEST_F(DesignPreviewTest, AFrameFarIntoALongLoopShowsTheDesignFrameOnScreenThen) {
  const std::string longer = folder.File("long.qfd");
  ASSERT_EQ(Quillframe({"design", "--frame", red, blank, "--hold", "255", "--frame", green, blank, "--hold", "255",
                        "-o", longer})
                .status,
            0);
  const ShownCase cases[] = {{1000, kGreen, 2}, {1001, kGreen, 2}, {1021, kRed, 1},
                             {1275, kRed, 1},   {1276, kGreen, 2}, {1000000, kGreen, 2}};
  for (const ShownCase& c : cases) ExpectShown(longer, c);
}

TEST_F(DesignPreviewTest, ADesignOfMoreFramesThanAGifHoldsIsRefusedBeforeItIsRun) {
  Design many;
  many.frames.resize(preview::kMaxGifFrames + 1);
  const std::string path = folder.File("many.qfd"), gif = folder.File("many.gif");
  ASSERT_TRUE(SaveDesignFile(path, many).ok());
  const CliRun run = Quillframe({"preview", "--design", path, "--gif", gif});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillframe preview: the design has 501 frames, more than the 500 a GIF is made of; take some "
                     "frames out.\n");
  EXPECT_TRUE(ReadBytes(gif).empty());
}

TEST_F(DesignPreviewTest, GifTakesThePlaceOfOutputAndFrame) {
  const std::string gif = folder.File("loop.gif"), png = folder.File("frame.png");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"preview", "--design", design, "--gif", gif, "-o", png},
           {"preview", "--design", design, "--gif", gif, "--frame", "2"},
           {"preview", "--design", design},
       }) {
    const CliRun run = Quillframe(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("try 'quillframe preview --help'"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadBytes(gif).empty());
    EXPECT_TRUE(ReadBytes(png).empty());
  }
}

}  // namespace
}  // namespace qf
