#pragma once
// Runs Debian's pasmo, the independent assembler the tests compare against.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace qf::testsupport {

inline const char* kNoPasmo = "pasmo is not installed (scripts/deps.sh installs it)";

// The test command installs pasmo and sets QF_REQUIRE_PASMO=1: there a
// missing pasmo must fail the run, since ctest counts a skipped test as passed.
inline bool PasmoRequired() {
  const char* value = std::getenv("QF_REQUIRE_PASMO");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace qf::testsupport

// Opens a test that compares with pasmo: without pasmo the test is skipped,
// or fails when the environment requires pasmo.
#define QF_NEED_PASMO()                                                                      \
  do {                                                                                       \
    if (!::qf::testsupport::HaveProgram("pasmo")) {                                          \
      if (::qf::testsupport::PasmoRequired()) FAIL() << ::qf::testsupport::kNoPasmo;         \
      GTEST_SKIP() << ::qf::testsupport::kNoPasmo;                                           \
    }                                                                                        \
  } while (false)

namespace qf::testsupport {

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
  run.log = ReadText(logPath);
  run.code = ReadBytes(binary);
  return run;
}

}  // namespace qf::testsupport
