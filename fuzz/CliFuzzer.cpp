// The command line on arbitrary argument vectors: the input split at LF into
// at most 32 arguments. The process works in a private scratch folder
// (LLVMFuzzerInitialize changes into it) holding a few fixture files that
// arguments can name; every '/' in an argument becomes '_', and "." and ".."
// get a '_' in front, so no argument reaches outside that folder. Run the
// fuzzer with absolute paths for its corpus and artifacts.
//
// Checks: the status is 0, 1 or 2; a failure says why on standard error and
// a success says something; a failure leaves every
// fixture as it was and no other file behind; a success leaves no file
// besides the fixtures and those its arguments name (no stray temporary).

#include <unistd.h>

#include <array>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "DesignFile.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"

namespace {

namespace fuzz = qf::fuzz;

struct Fixture {
  const char* name;
  std::string contents;
};

std::string BorderBytes(size_t size, uint8_t paletteByte) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < 6; ++i) bytes[i] = static_cast<char>(paletteByte == 0 ? i : paletteByte);
  for (size_t i = 6; i < size; ++i) bytes[i] = static_cast<char>(i % 11 == 0 ? 254 : i % 6);
  return bytes;
}

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"top.bdr", BorderBytes(1158, 0)},
      {"short.bdr", BorderBytes(390, 0)},
      {"nocolour.bdr", BorderBytes(1158, 255)},
      {"bad.bdr", BorderBytes(100, 0)},
      {"src.asm", "  org 40000\r\nStart: ld a,5\r\n  out (254),a\r\n  jr Start\r\n"},
      {"bad.asm", "  org 40000\n  mov a,b\n"},
      {"design.qfd", qf::DesignText(qf::Design{})},
      {"half.qfd", qf::DesignText(qf::Design{}).substr(0, 200)},
  };
  return fixtures;
}

void PlaceFixtures() {
  for (const Fixture& fixture : Fixtures()) {
    fuzz::WriteScratchFile(fixture.name, fixture.contents.data(), fixture.contents.size());
  }
}

std::set<std::string> Entries() { return fuzz::FolderEntries("."); }

std::vector<std::string> SplitArguments(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  if (size == 0) return args;
  args.emplace_back();
  for (size_t i = 0; i < size && args.size() <= 32; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      args.emplace_back();
    } else {
      args.back().push_back(c == '/' ? '_' : c);
    }
  }
  if (args.size() > 32) args.pop_back();
  for (std::string& arg : args) {
    if (arg == "." || arg == "..") arg.insert(0, "_");
  }
  return args;
}

// The names an argument can give a file: itself, the value after the first
// '=' (--output=F), and the value joined to a short option (-oF).
std::set<std::string> NamedFiles(const std::vector<std::string>& args) {
  std::set<std::string> names;
  for (const std::string& arg : args) {
    names.insert(arg);
    if (const size_t equals = arg.find('='); equals != std::string::npos) names.insert(arg.substr(equals + 1));
    if (arg.size() > 2 && arg[0] == '-' && arg[1] != '-') names.insert(arg.substr(2));
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FUZZ_CHECK(chdir(fuzz::ScratchDir().c_str()) == 0, "cannot enter the scratch folder");
  fuzz::EmptyScratchDir();
  PlaceFixtures();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = SplitArguments(data, size);
  std::ostringstream out;
  std::ostringstream err;
  const int status = qf::cli::RunCli(args, out, err);

  FUZZ_CHECK(status == 0 || status == 1 || status == 2, "the exit status is 0, 1 or 2");
  const std::set<std::string> entries = Entries();
  if (status == 0) {
    // "assemble" reports its progress on standard error, the others on standard output.
    FUZZ_CHECK(!out.str().empty() || !err.str().empty(), "a success says what it did");
    std::set<std::string> allowed = NamedFiles(args);
    for (const Fixture& fixture : Fixtures()) allowed.insert(fixture.name);
    for (const std::string& name : entries) {
      FUZZ_CHECK(allowed.count(name) == 1, "a success leaves only the files it was told to write");
    }
  } else {
    FUZZ_CHECK(!err.str().empty() && err.str().back() == '\n', "a failure says why, in whole lines");
    FUZZ_CHECK(entries.size() == Fixtures().size(), "a failure leaves no file behind");
    for (const Fixture& fixture : Fixtures()) {
      std::string contents;
      FUZZ_CHECK(fuzz::ReadScratchFile(fixture.name, contents) && contents == fixture.contents,
                 "a failure leaves every existing file as it was");
    }
  }
  if (status == 0) {
    fuzz::EmptyScratchDir();
    PlaceFixtures();
  }
  return 0;
}
