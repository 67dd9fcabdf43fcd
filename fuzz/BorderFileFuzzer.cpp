// The border file loader on arbitrary bytes. A file of an accepted size
// gives exactly the palette and cells it holds; any other file is refused
// with the wrong-size message and leaves the prepared picture, the palette
// and the document as they were.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "BorderDocument.h"
#include "BorderFile.h"
#include "FuzzCheck.h"

namespace {

using namespace qf;

// The input as a file, held in memory: the loader reads it by name through /proc.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("qf-border", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    FUZZ_CHECK(fd_ >= 0, "memfd_create failed");
  }
  void Hold(const uint8_t* data, size_t size) {
    FUZZ_CHECK(ftruncate(fd_, 0) == 0, "ftruncate failed");
    FUZZ_CHECK(size == 0 || pwrite(fd_, data, size, 0) == static_cast<ssize_t>(size), "pwrite failed");
  }
  const std::string& Path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

// A picture and palette unlike anything a load makes, so a partial change shows.
BorderImage PreparedPicture() {
  BorderImage picture;
  auto& cells = picture.StorageOrder();
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i % 7 == 6 ? SpacerCode : i % 6);
  return picture;
}
constexpr PaletteColours kPreparedPalette = {7, 6, 5, 4, 3, 2};

// What the bytes say, read here independently of the loader.
struct Expected {
  BorderImage picture;
  PaletteColours palette{};
};

Expected Decode(const uint8_t* data, size_t size) {
  Expected expected;
  for (int slot = 0; slot < kSlotCount; ++slot) expected.palette[slot] = data[slot] <= 7 ? data[slot] : kNoColour;
  auto& cells = expected.picture.StorageOrder();
  for (size_t i = 6; i < size; ++i) cells[i - 6] = data[i];
  return expected;
}

// The fixed words, then the sizes that would do and the file's own.
bool IsWrongSizeMessage(const std::string& error, size_t size) {
  const std::string own = "this one has " + std::to_string(size) + ".";
  return error.rfind(kWrongFileSizeMessage, 0) == 0 && error.size() >= own.size() &&
         error.compare(error.size() - own.size(), own.size(), own) == 0;
}

void CheckLoader(const std::string& path, const uint8_t* data, size_t size, bool accepted) {
  BorderImage picture = PreparedPicture();
  PaletteColours palette = kPreparedPalette;
  const Outcome outcome = LoadBorderFile(path, picture, palette);
  if (!accepted) {
    FUZZ_CHECK(IsWrongSizeMessage(outcome.error, size), "a file of a refused size gives the wrong-size message");
    FUZZ_CHECK(picture == PreparedPicture(), "a refused file leaves the picture unchanged");
    FUZZ_CHECK(palette == kPreparedPalette, "a refused file leaves the palette unchanged");
    return;
  }
  FUZZ_CHECK(outcome.ok(), "a file of an accepted size loads");
  const Expected expected = Decode(data, size);
  FUZZ_CHECK(picture == expected.picture, "the loaded picture is exactly the file's cells, Background after them");
  FUZZ_CHECK(palette == expected.palette, "the loaded palette is the file's, bytes above 7 without a colour");
}

// The document's load: the picture as the file holds it (the top one merged),
// the other picture only merged when it is the top, nothing changed on a refusal.
void CheckDocument(const std::string& path, const uint8_t* data, size_t size, bool accepted, Strip strip) {
  BorderDocument document;
  document.ReplacePicture(Strip::Top, PreparedPicture());
  document.ReplacePicture(Strip::Bottom, PreparedPicture());
  document.SetPalette(kPreparedPalette);
  const bool wasModified = document.IsModified();
  int notifications = 0;
  document.Subscribe([&notifications](unsigned) { ++notifications; });

  const Outcome outcome = document.LoadPicture(strip, path);
  BorderImage merged = PreparedPicture();
  merged.MergeSpacerRuns();
  if (!accepted) {
    FUZZ_CHECK(IsWrongSizeMessage(outcome.error, size), "the document refuses with the wrong-size message");
    FUZZ_CHECK(document.Picture(Strip::Top) == PreparedPicture(), "a refused file leaves the top picture");
    FUZZ_CHECK(document.Picture(Strip::Bottom) == PreparedPicture(), "a refused file leaves the bottom picture");
    FUZZ_CHECK(document.Palette() == kPreparedPalette, "a refused file leaves the palette");
    FUZZ_CHECK(document.IsModified() == wasModified, "a refused file leaves the modified flag");
    FUZZ_CHECK(notifications == 0, "a refused file tells no listener of a change");
    return;
  }
  FUZZ_CHECK(outcome.ok(), "the document loads a file of an accepted size");
  Expected expected = Decode(data, size);
  if (strip == Strip::Top) expected.picture.MergeSpacerRuns();
  const Strip other = strip == Strip::Top ? Strip::Bottom : Strip::Top;
  FUZZ_CHECK(document.Picture(strip) == expected.picture, "the document holds the file's picture");
  FUZZ_CHECK(document.Picture(other) == (other == Strip::Top ? merged : PreparedPicture()),
             "the other picture is only merged, and only when it is the top one");
  FUZZ_CHECK(document.Palette() == expected.palette, "the document holds the file's palette");
  FUZZ_CHECK(!document.IsModified(strip), "a loaded picture counts as saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  file.Hold(data, size);
  const bool accepted = size == kBorderFileSize || size == kShortBorderFileSize;
  CheckLoader(file.Path(), data, size, accepted);
  CheckDocument(file.Path(), data, size, accepted, Strip::Top);
  CheckDocument(file.Path(), data, size, accepted, Strip::Bottom);
  return 0;
}
