#pragma once
// Scratch folders and whole-file reads for the export and command-line tests.

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qf::exporttest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-export-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }
  // Names of everything in the folder, so tests can see that no temporary file stayed behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Lowers the file-size limit for the life of the object, so that writes fail
// even for root; SIGXFSZ is ignored so the failure comes back as EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_{};
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Cells in storage order (column * 24 + row) for a busy picture: the colour
// changes from cell to cell, every palette slot is used and some rows hold
// spacers, so the routine needs many different row blocks.
inline std::vector<uint8_t> BusyCells(int seed) {
  std::vector<uint8_t> cells(48 * 24);
  for (int column = 0; column < 48; ++column) {
    for (int row = 0; row < 24; ++row) {
      const bool spacer = (row + seed) % 4 == 1 && (column + row) % 5 == 0;
      cells[column * 24 + row] = spacer ? uint8_t{254} : static_cast<uint8_t>((column * 7 + row * 3 + seed) % 6);
    }
  }
  return cells;
}

// A full-size border file: six palette bytes, then the cells.
inline std::vector<uint8_t> BorderFileBytes(const std::vector<uint8_t>& palette, const std::vector<uint8_t>& cells) {
  std::vector<uint8_t> file = palette;
  file.insert(file.end(), cells.begin(), cells.end());
  return file;
}

// Whether a program can be started from the shell, e.g. the reference assembler.
inline bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Code bytes of a .tap image made by the exports: the CODE data block's contents.
inline std::vector<uint8_t> TapeCode(const std::vector<uint8_t>& image) {
  if (image.size() < 174) return {};
  return std::vector<uint8_t>(image.begin() + 173, image.end() - 1);
}

// Code bytes of a .dsk image: the file's data, gathered along the sector chain
// from track 4, sector 1, without the 9-byte header, cut to its recorded length.
inline std::vector<uint8_t> DiskCode(const std::vector<uint8_t>& image) {
  if (image.size() != 819200) return {};
  std::vector<uint8_t> data;
  int track = 4, sector = 1, visited = 0;
  while ((track != 0 || sector != 0) && visited++ < 10) {
    const size_t at = static_cast<size_t>(2 * track * 5120 + (sector - 1) * 512);
    data.insert(data.end(), image.begin() + at, image.begin() + at + 510);
    track = image[at + 510];
    sector = image[at + 511];
  }
  const size_t length = image[240] | (image[241] << 8);
  if (data.size() < 9 + length) return {};
  return std::vector<uint8_t>(data.begin() + 9, data.begin() + 9 + length);
}

}  // namespace qf::exporttest
