#pragma once
// Runs Debian's pasmo, the independent assembler the tests compare against.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace qf::testsupport {

inline const char* kNoPasmo = "pasmo is not installed (scripts/deps.sh installs it)";

struct PasmoRun {
  bool ok = false;             // pasmo exited with status 0
  std::vector<uint8_t> code;   // what `pasmo --bin` wrote
  std::string log;             // what pasmo printed
};

// `pasmo --bin source binary`, with its output kept for the failure message.
inline PasmoRun RunPasmo(const std::string& source, const std::string& binary) {
  const std::string logPath = binary + ".log";
  const std::string command = "pasmo --bin '" + source + "' '" + binary + "' >'" + logPath + "' 2>&1";
  PasmoRun run;
  run.ok = std::system(command.c_str()) == 0;
  std::ifstream log(logPath, std::ios::binary);
  run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  run.code = ReadBytes(binary);
  return run;
}

}  // namespace qf::testsupport
