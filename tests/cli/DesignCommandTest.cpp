// quillframe design writes the design the border files and options make,
// refuses what it cannot build without writing anything, and every document
// command takes the design file in place of the border files.

#include <gtest/gtest.h>

#include <algorithm>

#include "BorderFile.h"
#include "CliRun.h"
#include "DesignFile.h"
#include "FrameFit.h"
#include "Machines.h"
#include "PngWriter.h"
#include "export/ExportTestFiles.h"

namespace qf {
namespace {

using exporttest::BorderFileBytes;
using exporttest::BusyCells;
using exporttest::Picture;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

using clitest::CliRun;
using clitest::Quillframe;

// Cells whose first row starts with three spacers, which every export merges
// and a design keeps as painted.
std::vector<uint8_t> CellsWithSpacerRun(int seed) {
  std::vector<uint8_t> cells = BusyCells(seed);
  // The cells are stored column by column, 24 to a column, so the first row of columns 0, 1 and 2
  // lies at indexes 0, 24 and 48.
  for (int column = 0; column < 3; ++column) cells[column * 24] = SpacerCode;
  return cells;
}

// Gives each test two pairs of border files with different cells and palettes, so a swapped frame
// or a swapped top and bottom changes the result. The design path is only a name here: SetUp does
// not create that file, and the refusal tests rely on it.
class DesignCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(top1, BorderFileBytes({1, 2, 3, 4, 5, 6}, CellsWithSpacerRun(1)));
    WriteBytes(bottom1, BorderFileBytes({0, 0, 0, 0, 0, 0}, BusyCells(2)));
    WriteBytes(top2, BorderFileBytes({7, 6, 5, 4, 3, 2}, BusyCells(3)));
    WriteBytes(bottom2, BorderFileBytes({1, 1, 1, 1, 1, 1}, BusyCells(4)));
  }

  // Must stay the first member. Members are initialised in the order of their declaration, and the
  // paths below are made from it.
  ScratchFolder folder;
  const std::string top1 = folder.File("top1.bdr"), bottom1 = folder.File("bottom1.bdr");
  const std::string top2 = folder.File("top2.bdr"), bottom2 = folder.File("bottom2.bdr");
  const std::string design = folder.File("effect.qfd");
};

TEST_F(DesignCommandTest, WritesTheFramesInOrderWithTheirHoldsTopPalettesAndOptions) {
  const struct {
    std::vector<std::string> options;
    TimingModel timing;
    std::string org;
    bool exitOnKeypress;
  } cases[] = {
      {{}, TimingModel::Spectrum48K, "40000", true},
      {{"--model", "PENTAGON", "--org", "$8000", "--no-exit"}, TimingModel::Pentagon, "$8000", false},
  };
  for (const auto& c : cases) {
    // A --hold belongs to the frame typed before it. The first frame gets 3 and the second keeps
    // the default of 1, which makes the loop of 4 TV frames reported below.
    std::vector<std::string> args = {"design", "--frame", top1, bottom1, "--hold", "3", "--frame", top2, bottom2,
                                     "-o", design};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = Quillframe(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Wrote " + design + ": 2 frames, a loop of 4 TV frames.\n");

    Design loaded;
    ASSERT_TRUE(LoadDesignFile(design, loaded).ok());
    Design expected;
    // Each frame takes its palette from its top file; the bottom files carry other palettes, so
    // using the wrong one fails the comparison. The spacer run is expected unmerged.
    expected.frames = {DesignFrame{Picture(CellsWithSpacerRun(1)), Picture(BusyCells(2)), {1, 2, 3, 4, 5, 6}, 3},
                       DesignFrame{Picture(BusyCells(3)), Picture(BusyCells(4)), {7, 6, 5, 4, 3, 2}, 1}};
    expected.timing = c.timing;
    expected.org = Org::Parse(c.org);
    expected.exitOnKeypress = c.exitOnKeypress;
    EXPECT_TRUE(loaded == expected) << "the design differs from its files and options";
  }
}

TEST_F(DesignCommandTest, RefusesWhatItCannotBuildAndWritesNothing) {
  const std::string missing = folder.File("missing.bdr");
  // Asks the loader itself for its reason, so the command must pass that reason on unchanged and
  // the wording is not repeated here.
  const std::string loadRefusal = [&] {
    BorderImage picture;
    PaletteColours palette{};
    return LoadBorderFile(missing, picture, palette).error;
  }();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // the whole error line, or its start when it ends in "..."
  } cases[] = {
      {{"--frame", top1, bottom1, "--frame", missing, bottom2},
       1,
       "quillframe design: cannot load the top picture of frame 2, " + missing + ": " + loadRefusal + "\n"},
      {{"--frame", top1, bottom1, "--hold", "0"}, 2, "quillframe design: --hold: bad value '0' (use a whole number from 1 to 255)..."},
      {{"--frame", top1, bottom1, "--hold", "256"}, 2, "quillframe design: --hold: bad value '256'..."},
      {{"--frame", top1, bottom1, "--hold", "x"}, 2, "quillframe design: --hold: bad value 'x'..."},
      {{"--hold", "2", "--frame", top1, bottom1}, 2, "quillframe design: --hold 2 comes before any --frame..."},
      {{"--frame", top1, bottom1, "--hold", "2", "--hold", "3"}, 2,
       "quillframe design: frame 1 is given --hold twice..."},
      {{"--frame", top1, "-o", design}, 2, "quillframe design: --frame: '-o' is an option, not a border file..."},
      {{"--frame", top1, bottom1, top2, "--hold", "3"}, 2,
       "quillframe design: --frame: each frame takes two border files, TOP.bdr BOTTOM.bdr; 3 files were given..."},
      {{}, 2, "quillframe design: --frame or --image is required..."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"design"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // An output is added only where the case names none. The case that ends in "-o" after a single
    // border file needs it exactly there, to show that the option is not taken for the missing
    // bottom file.
    if (std::find(args.begin(), args.end(), "-o") == args.end()) args.insert(args.end(), {"-o", design});
    const CliRun run = Quillframe(args);
    EXPECT_EQ(run.status, c.status) << c.err;
    if (c.err.ends_with("...")) {
      // Drops the three dots and compares only the start of the line; the hint that must end a
      // usage error is looked for separately.
      EXPECT_EQ(run.err.rfind(c.err.substr(0, c.err.size() - 3), 0), 0u) << run.err;
      EXPECT_NE(run.err.find("; try 'quillframe design --help'.\n"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(run.out, "");
    // The path is the same for all cases, so this also shows that no earlier case wrote it.
    EXPECT_TRUE(ReadBytes(design).empty()) << c.err;
  }
}

// A one-frame design is the still document: every export of it is the
// export of the same pictures and options given as border files, and the
// options typed beside --design replace the design's own.
TEST_F(DesignCommandTest, AOneFrameDesignExportsTheBytesOfItsBorderFiles) {
  // Both files carry the top file's palette, which the border-file road ends with too.
  WriteBytes(bottom1, BorderFileBytes({1, 2, 3, 4, 5, 6}, BusyCells(2)));
  // Saves the 128K in the design, which is not the default model, so an export that ignored the
  // design's own model would differ.
  ASSERT_EQ(Quillframe({"design", "--frame", top1, bottom1, "--model", "128k", "-o", design}).status, 0);
  const struct {
    std::string command;
    std::string extension;
    std::vector<std::string> options;
  } cases[] = {
      {"asm", ".asm", {}},
      {"asm", ".asm", {"--model", "sam", "--org", "30000", "--no-exit"}},
      {"tap", ".tap", {}},
      {"tap", ".tap", {"--org", "$9000", "--no-exit"}},
      {"dsk", ".dsk", {"--org", "50000"}},
      {"snap", ".z80", {}},
  };
  for (const auto& c : cases) {
    const std::string fromFiles = folder.File("files" + c.extension), fromDesign = folder.File("design" + c.extension);
    std::vector<std::string> files = {c.command, "--top", top1, "--bottom", bottom1, "-o", fromFiles};
    std::vector<std::string> designed = {c.command, "--design", design, "-o", fromDesign};
    // The design names the 128K; the border files need it said.
    if (std::find(c.options.begin(), c.options.end(), "--model") == c.options.end()) {
      files.insert(files.end(), {"--model", "128k"});
    }
    // The same options go to both commands. For the design they must win over what it stores:
    // --model sam replaces its 128K, and --org replaces its saved address.
    files.insert(files.end(), c.options.begin(), c.options.end());
    designed.insert(designed.end(), c.options.begin(), c.options.end());
    const CliRun byFiles = Quillframe(files), byDesign = Quillframe(designed);
    ASSERT_EQ(byFiles.status, 0) << byFiles.err;
    ASSERT_EQ(byDesign.status, 0) << byDesign.err;
    const std::vector<uint8_t> expected = ReadBytes(fromFiles);
    // Two empty files would also be equal, so the reference must hold something before the
    // comparison means anything.
    EXPECT_FALSE(expected.empty());
    EXPECT_TRUE(ReadBytes(fromDesign) == expected) << c.command << " " << c.options.size();
  }
}

TEST_F(DesignCommandTest, EveryDocumentCommandRefusesADamagedDesignWithItsReasonAndWritesNothing) {
  const std::string damaged = folder.File("damaged.qfd"), newer = folder.File("newer.qfd");
  ASSERT_EQ(Quillframe({"design", "--frame", top1, bottom1, "-o", design}).status, 0);
  const std::vector<uint8_t> written = ReadBytes(design);
  std::string text(written.begin(), written.end());
  // Half of the text leaves a file that starts correctly but breaks off, as after an interrupted
  // copy.
  WriteBytes(damaged, std::vector<uint8_t>(text.begin(), text.begin() + static_cast<long>(text.size() / 2)));
  // A strip design is written in the oldest version that holds it; its number is one digit.
  const std::string version = "\"version\": ";
  ASSERT_NE(text.find(version), std::string::npos);
  // Replaces the key together with the one digit behind it, hence size() + 1. The number written
  // is one above the newest that this program knows, while the rest of the file stays valid.
  text.replace(text.find(version), version.size() + 1, version + std::to_string(kDesignFileVersion + 1));
  WriteBytes(newer, std::vector<uint8_t>(text.begin(), text.end()));
  const std::string missing = folder.File("missing.qfd");

  for (const std::string command : {"asm", "tap", "dsk", "snap", "preview"}) {
    const std::string out = folder.File(command == "snap" ? "out.z80" : "out");
    const std::string prefix = "quillframe " + command + ": ";
    for (const std::string& path : {damaged, newer, missing}) {
      Design untouched;
      // Loading the file directly gives the expected reason; the command may only put its own name
      // in front. The assertion below makes sure there is a reason to compare.
      const Outcome refusal = LoadDesignFile(path, untouched);
      ASSERT_FALSE(refusal.ok()) << path;
      const CliRun run = Quillframe({command, "--design", path, "-o", out});
      EXPECT_EQ(run.status, 1) << command << " " << path;
      EXPECT_EQ(run.err, prefix + refusal.error + "\n");
    }
    // The design is intact here, so the refusal comes from the combination alone. That is wrong
    // usage, status 2, where a damaged file gives 1.
    for (const std::string picture : {"--top", "--bottom"}) {
      const CliRun both = Quillframe({command, "--design", design, picture, bottom1, "-o", out});
      EXPECT_EQ(both.status, 2);
      EXPECT_EQ(both.err, prefix + picture + " excludes --design; try 'quillframe " + command + " --help'.\n");
    }
    EXPECT_TRUE(ReadBytes(out).empty()) << command;
  }
}

// A 48K frame picture of `width` x `height` pixels: 36 bands of colour down
// the lines, each line changing colour every `unit` pixels.
preview::Frame StripedPicture(int width, int height, int unit) {
  preview::Frame frame;
  frame.width = width;
  frame.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The sum of the band number and the stripe number, modulo 3 and plus 1, picks colours 1 to
      // 3. In a picture 288 high with unit 24, a band is 288 / 36 = 8 lines, so the pixel at x =
      // 24, y = 8 gets (1 + 1) % 3 + 1 = 3. The height must be at least 36, or the band height
      // becomes 0 and the division fails. Pixels are appended line by line, left to right.
      frame.pixels.push_back(MachineFor(TimingModel::Spectrum48K).border.colours[(y / (height / 36) + x / unit) % 3 + 1]);
    }
  }
  return frame;
}

// Frame pictures and border files make one design in the order they are typed.
TEST_F(DesignCommandTest, FramePicturesAreFittedBesideBorderFilesInTheOrderTyped) {
  const std::string full = folder.File("full.png"), half = folder.File("half.png");
  const preview::Frame picture = StripedPicture(352, 288, 24);
  WriteBytes(full, preview::EncodePng(picture, 1));
  // Half the size with half the unit is the same pattern: x = 24 here and x = 48 in the full
  // picture both lie in stripe 2. Doubling each pixel therefore gives the full picture exactly.
  WriteBytes(half, preview::EncodePng(StripedPicture(176, 144, 12), 1));
  const CliRun run = Quillframe({"design", "--image", half, "--frame", top1, bottom1, "--image", full, "--hold", "2",
                                 "-o", design});
  ASSERT_EQ(run.status, 0) << run.err;
  // The frame has 352 x 288 = 101376 pixels and the screen inside it 256 x 192 = 49152, which
  // leaves 52224 for the border. Only frames made from pictures get a line, so the numbers go from
  // 1 to 3. The holds 1 + 1 + 2 make the loop of 4.
  EXPECT_EQ(run.out, "Frame 1, " + half +
                         ": 0 of 52224 border pixels differ from the picture. The picture, 176 x 144, was scaled to "
                         "the 48K Spectrum's frame of 352 x 288 (nearest neighbour).\n"
                         "Frame 3, " + full + ": 0 of 52224 border pixels differ from the picture.\n"
                         "Wrote " + design + ": 3 frames, a loop of 4 TV frames.\n");
  Design loaded;
  ASSERT_TRUE(LoadDesignFile(design, loaded).ok());
  ASSERT_EQ(loaded.frames.size(), 3u);
  // Fits the full-size picture without the command line, as the reference for both imported
  // frames.
  DesignFrame fitted = FitFrame(RgbPicture{picture.width, picture.height, picture.pixels}, TimingModel::Spectrum48K).frame;
  // Confirms that the picture needs more than strips, so this test covers what border files alone
  // cannot give.
  EXPECT_FALSE(fitted.PaintsOnlyStrips());
  EXPECT_TRUE(loaded.frames[0] == fitted) << "the half-size picture scales to the same frame";
  EXPECT_EQ(loaded.frames[1].top, Picture(CellsWithSpacerRun(1)));
  // Set only after frame 0 has been compared, since that frame keeps the default hold; only the
  // last picture was given --hold 2.
  fitted.hold = 2;
  EXPECT_TRUE(loaded.frames[2] == fitted);
}

TEST_F(DesignCommandTest, RefusesAFramePictureItCannotReadAndWritesNothing) {
  // top2 exists but is a border file, so the failure lies in its content. It is the second frame
  // typed, and the message numbers it so although the first came from --frame.
  const CliRun notPng = Quillframe({"design", "--frame", top1, bottom1, "--image", top2, "-o", design});
  EXPECT_EQ(notPng.status, 1);
  EXPECT_EQ(notPng.err, "quillframe design: cannot import the picture of frame 2, " + top2 +
                            ": Cannot read the picture \"" + top2 + "\": it is not a PNG picture.\n");
  // The picture is just as unreadable here, yet the status is 2: the misplaced --hold is reported
  // instead of the bad file.
  const CliRun early = Quillframe({"design", "--hold", "2", "--image", top2, "-o", design});
  EXPECT_EQ(early.status, 2);
  EXPECT_EQ(early.err.rfind("quillframe design: --hold 2 comes before any --frame or --image", 0), 0u) << early.err;
  EXPECT_TRUE(ReadBytes(design).empty());
}

}  // namespace
}  // namespace qf
