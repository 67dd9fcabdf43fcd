/*
 * Replaces a file's whole content with the given bytes, in binary mode so none are translated.
 */
#include "CoreTestFiles.h"

#include <fstream>

namespace qf::test {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qf::test
