// AssembleListing on arbitrary source text. The first byte chooses the size
// of the code buffer (a small one makes "does not fit" reachable), the rest
// is the source, split into lines at LF.
//
// Each input is assembled twice, into buffers pre-filled with two canary
// patterns that differ at every position, the second time after another
// listing filled the label table. Then:
// - the messages begin with the fixed start lines and end with an empty
//   text and one of the two summary lines, whose error count matches;
// - both runs give the same result, the same messages and the same bytes;
// - the returned length n is at most the buffer size, the bytes below n were
//   written (the two runs agree there, so neither canary survived) and those
//   from n on were not (each still holds its own canary); the buffer is
//   allocated at its exact size, so AddressSanitizer stops any write past it.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Assemb.h"
#include "FuzzCheck.h"

namespace {

using namespace qf::assembler;

const InstructionTable& Table() {
  static const InstructionTable table = [] {
    InstructionTable loaded;
    LoadInstructionTable(loaded);
    return loaded;
  }();
  return table;
}

size_t BufferSizeFor(uint8_t selector) {
  return selector < 0x80 ? static_cast<size_t>(selector) * 8 : kCodeBufferSize;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

uint8_t Canary(size_t index, bool second) {
  const auto pattern = static_cast<uint8_t>((index * 31 + 7) ^ 0xA5);
  return second ? static_cast<uint8_t>(~pattern) : pattern;
}

struct Run {
  std::unique_ptr<uint8_t[]> code;
  int32_t length = 0;
  std::vector<std::string> messages;
};

Run Assemble(const std::vector<std::string>& listing, size_t bufferSize, bool second, LabelTable& labels) {
  Run run;
  // Exactly bufferSize bytes on the heap: a write past them is an AddressSanitizer report.
  run.code.reset(new uint8_t[bufferSize == 0 ? 1 : bufferSize]);
  for (size_t i = 0; i < bufferSize; ++i) run.code[i] = Canary(i, second);
  const MessageSink sink = [&run](const std::string& text) { run.messages.push_back(text); };
  run.length = AssembleListing(listing, std::span<uint8_t>(run.code.get(), bufferSize), 0, Table(), labels, sink);
  return run;
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The error count of a summary line "... E error(s), W warning(s).".
long SummaryErrors(const std::string& summary, std::string_view prefix) {
  const std::string counts = summary.substr(prefix.size());
  size_t digits = 0;
  while (digits < counts.size() && counts[digits] >= '0' && counts[digits] <= '9') ++digits;
  FUZZ_CHECK(digits > 0 && counts.compare(digits, std::string::npos, " error(s), 0 warning(s).") == 0,
             "the summary reads 'E error(s), 0 warning(s).'");
  return std::stol(counts.substr(0, digits));
}

void CheckMessages(const Run& run) {
  const auto& m = run.messages;
  FUZZ_CHECK(m.size() >= 5, "start lines, an empty text and a summary are always sent");
  FUZZ_CHECK(m[0] == "Assembling file - MEMORY_FILE" && m[1] == "Pass 1...", "the assembly starts as specified");
  FUZZ_CHECK(m[m.size() - 2].empty(), "an empty text comes before the summary");
  const std::string& summary = m.back();
  const bool complete = StartsWith(summary, "Assembly complete - ");
  const bool terminated = StartsWith(summary, "Assembly terminated - ");
  FUZZ_CHECK(complete || terminated, "one of the two summary lines ends every assembly");
  const long errors = SummaryErrors(summary, complete ? "Assembly complete - " : "Assembly terminated - ");
  FUZZ_CHECK(complete ? errors == 0 : errors > 0, "the summary's kind agrees with its error count");
  long errorMessages = 0;
  bool passTwo = false;
  for (size_t i = 2; i + 2 < m.size(); ++i) {
    if (m[i] == "Pass 2...") {
      FUZZ_CHECK(!passTwo, "pass two starts once");
      passTwo = true;
      continue;
    }
    const bool lineMessage = StartsWith(m[i], "[Error] MEMORY_FILE, line ") ||
                             StartsWith(m[i], "[CPU Table Error] MEMORY_FILE, line ");
    FUZZ_CHECK(lineMessage, "every message between the start and the summary names its line");
    ++errorMessages;
  }
  FUZZ_CHECK(errorMessages >= errors, "every counted error was reported");
  if (!passTwo) FUZZ_CHECK(terminated && run.length == 0, "a failed pass one ends terminated with no code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t bufferSize = BufferSizeFor(data[0]);
  const std::vector<std::string> listing =
      SplitLines(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  LabelTable fresh;
  const Run first = Assemble(listing, bufferSize, false, fresh);
  // The second run's label table is left full by another listing first.
  LabelTable used;
  Assemble({"  org 40000", "Start: ld a,5", "Loop: jp Start", "Value equ 7"}, 64, false, used);
  const Run second = Assemble(listing, bufferSize, true, used);

  CheckMessages(first);
  FUZZ_CHECK(first.messages == second.messages, "the same text gives the same messages");
  FUZZ_CHECK(first.length == second.length, "the same text gives the same length");
  FUZZ_CHECK(first.length >= 0 && static_cast<size_t>(first.length) <= bufferSize,
             "the length lies within the buffer");
  const auto n = static_cast<size_t>(first.length);
  FUZZ_CHECK(std::memcmp(first.code.get(), second.code.get(), n) == 0,
             "every byte below the returned length was written, the same both times");
  for (size_t i = n; i < bufferSize; ++i) {
    FUZZ_CHECK(first.code[i] == Canary(i, false) && second.code[i] == Canary(i, true),
               "no byte from the returned length on was touched");
  }
  return 0;
}
