/*
 * Makes a uniquely named folder for one test and deletes it with the object, and reads and writes
 * whole files as raw bytes.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qf::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qf-core-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the final name is read from pattern; folder_ stays empty
  // if it fails.
  if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(folder_, ignored);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qf::test
