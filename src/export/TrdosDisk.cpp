#include "TrdosDisk.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>

namespace qf {
namespace {

// Token codes of the Spectrum's BASIC.
constexpr uint8_t kCode = 0xAF;
constexpr uint8_t kVal = 0xB0;
constexpr uint8_t kUsr = 0xC0;
constexpr uint8_t kInk = 0xD9;
constexpr uint8_t kPaper = 0xDA;
constexpr uint8_t kBorder = 0xE7;
constexpr uint8_t kRem = 0xEA;
constexpr uint8_t kLoad = 0xEF;
constexpr uint8_t kRandomize = 0xF9;
constexpr uint8_t kCls = 0xFB;
constexpr uint8_t kClear = 0xFD;
constexpr uint8_t kNumberMark = 0x0E;  // five hidden bytes of the number's value follow its digits
constexpr uint8_t kEndOfLine = 0x0D;

// TR-DOS's entry for commands run from BASIC.
constexpr uint16_t kTrdosCommandEntry = 15619;
// After the program: the end of its (empty) variables, then the autostart mark and line.
constexpr uint8_t kVariablesEnd = 0x80;
constexpr uint8_t kAutostartMark = 0xAA;

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

class BasicLines {
 public:
  void Line(uint16_t number, std::vector<uint8_t> body) {
    body.push_back(kEndOfLine);
    // The line number is stored high byte first, the length low byte first.
    bytes_.insert(bytes_.end(), {static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number & 0xFF),
                                 static_cast<uint8_t>(body.size() & 0xFF), static_cast<uint8_t>(body.size() >> 8)});
    bytes_.insert(bytes_.end(), body.begin(), body.end());
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// VAL "n": the number as text, read when the line runs.
std::vector<uint8_t> ValOf(int64_t value) {
  std::vector<uint8_t> bytes = {kVal, '"'};
  const std::string digits = std::to_string(value);
  bytes.insert(bytes.end(), digits.begin(), digits.end());
  bytes.push_back('"');
  return bytes;
}

// A whole number below 65536 as the editor stores it: its digits, then the
// mark and the small-integer form (0, sign 0, low byte, high byte, 0).
std::vector<uint8_t> Number(uint16_t value) {
  std::vector<uint8_t> bytes = Text(std::to_string(value));
  bytes.insert(bytes.end(), {kNumberMark, 0, 0, static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8), 0});
  return bytes;
}

// BORDER 0: PAPER 7: INK 0: CLS, as the tape's loader has it.
std::vector<uint8_t> ClearScreenStatements() {
  return Join({{kBorder}, Number(0), Text(":"), {kPaper}, Number(7), Text(":"), {kInk}, Number(0), Text(":"), {kCls}});
}

}  // namespace

std::optional<TrdosFormat> TrdosFormatFor(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".trd") return TrdosFormat::Trd;
  if (extension == ".scl") return TrdosFormat::Scl;
  return std::nullopt;
}

std::vector<uint8_t> TrdosBootProgram(int32_t org) {
  BasicLines program;
  program.Line(kTrdosBootLine, Join({{kClear}, ValOf(static_cast<int64_t>(org) - 1)}));
  const std::string name = std::string("\"") + kTrdosCodeName + "\"";
  program.Line(20, Join({{kRandomize, kUsr}, Number(kTrdosCommandEntry), {':', kRem, ':', kLoad}, Text(name), {kCode}}));
  program.Line(30, ClearScreenStatements());
  program.Line(40, Join({{kRandomize, kUsr}, ValOf(org)}));
  return program.Take();
}

std::vector<TrdosFile> TrdosDiskFiles(std::span<const uint8_t> code, int32_t org) {
  TrdosFile boot;
  boot.name = kTrdosBootName;
  boot.type = 'B';
  boot.data = TrdosBootProgram(org);
  // Both words count the program alone: it has no variables.
  boot.firstWord = static_cast<uint16_t>(boot.data.size());
  boot.secondWord = boot.firstWord;
  boot.data.insert(boot.data.end(), {kVariablesEnd, kAutostartMark, static_cast<uint8_t>(kTrdosBootLine & 0xFF),
                                     static_cast<uint8_t>(kTrdosBootLine >> 8)});
  TrdosFile routine;
  routine.name = kTrdosCodeName;
  routine.type = 'C';
  routine.firstWord = static_cast<uint16_t>(org);
  routine.secondWord = static_cast<uint16_t>(code.size());
  routine.data.assign(code.begin(), code.end());
  return {boot, routine};
}

Outcome WriteTrdosDisk(const std::string& path, std::span<const uint8_t> code, int32_t org, TrdosFormat format) {
  if (code.size() > kMaxTrdosCodeLength) {
    return Outcome::Failure("The code is " + std::to_string(code.size()) + " bytes long; a TR-DOS file holds at most " +
                            std::to_string(kMaxTrdosCodeLength) + ".");
  }
  const std::vector<TrdosFile> files = TrdosDiskFiles(code, org);
  const std::vector<uint8_t> image = format == TrdosFormat::Trd ? TrdImage(files, kTrdosLabel) : SclImage(files);
  return WriteFileAtomically(path, image);
}

Outcome WriteTrdosDiskFile(const std::string& path, std::span<const uint8_t> code, int32_t org) {
  return WriteTrdosDisk(path, code, org, TrdosFormatFor(path).value_or(TrdosFormat::Trd));
}

}  // namespace qf
