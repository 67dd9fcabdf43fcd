/*
 * Gives the process one folder for its files, made on first use and shared by the harness and the
 * checks. ScratchDir owns it through a function-local static, and EmptyScratchDir clears it
 * between exports while the folder itself stays. Failures abort through FUZZ_CHECK, except in
 * ReadScratchFile, which reports a file it cannot open to its caller.
 */
#include "FuzzScratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzCheck.h"

namespace qf::fuzz {
namespace {

std::string MakeScratchDir() {
  // Memory-backed when the machine has /dev/shm: the exports flush every file they write.
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/qf-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so `pattern` becomes the real path.
  FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "cannot create the scratch folder");
  return pattern;
}

struct ScratchOwner {
  std::string path = MakeScratchDir();
  // Runs at normal exit only: an abort skips it and the folder stays. The error code keeps a
  // failed removal from throwing.
  ~ScratchOwner() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& ScratchDir() {
  static ScratchOwner owner;
  return owner.path;
}

std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  DIR* listing = opendir(folder.c_str());
  FUZZ_CHECK(listing != nullptr, "cannot list the scratch folder");
  while (dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(listing);
  return names;
}

void EmptyScratchDir() {
  const std::string& dir = ScratchDir();
  DIR* listing = opendir(dir.c_str());
  FUZZ_CHECK(listing != nullptr, "cannot list the scratch folder");
  // The descriptor belongs to `listing`, so closedir must come after the last unlinkat.
  const int fd = dirfd(listing);
  while (dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // A folder would mean a harness let a name through that it should not have.
    FUZZ_CHECK(unlinkat(fd, name.c_str(), 0) == 0, "the scratch folder holds something other than files");
  }
  closedir(listing);
}

void WriteScratchFile(const std::string& path, const void* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes, so a late write error still shows in good().
  file.close();
  FUZZ_CHECK(file.good(), "cannot write a scratch file");
}

bool ReadScratchFile(const std::string& path, std::string& contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // An empty file is a success with empty contents.
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace qf::fuzz
