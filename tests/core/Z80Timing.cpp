/*
 * Turns listing text into T-state counts in two ways. StraightCount adds up the table times of a
 * range of lines, while ListingRunner steps through them with its own B, C and flags, so a loop is
 * counted once for each pass. Both reduce a line to its instruction with InstructionOf and look up
 * its Shape in one table. The time of the border OUT comes from the caller instead, because it
 * depends on the machine.
 */
#include "Z80Timing.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace qf::test {

namespace {

bool IsNumber(const std::string& text) {
  return !text.empty() && (text[0] == '$' || std::isdigit(static_cast<unsigned char>(text[0])));
}

int NumberValue(const std::string& text) {
  return text[0] == '$' ? std::stoi(text.substr(1), nullptr, 16) : std::stoi(text);
}

std::vector<std::string> Operands(const std::string& text) {
  std::vector<std::string> operands;
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) operands.push_back(part);
  return operands;
}

// "ld bc,$a503" gives "ld bc,N" and "ld a,(22528)" gives "ld a,(N)", so one
// table row serves every value.
std::string Shape(const std::string& instruction) {
  const size_t space = instruction.find(' ');
  if (space == std::string::npos) return instruction;
  std::string shape = instruction.substr(0, space + 1);
  const std::vector<std::string> operands = Operands(instruction.substr(space + 1));
  for (size_t i = 0; i < operands.size(); ++i) {
    const std::string& operand = operands[i];
    // "(c)" passes as indirect too, but its inner text is no number, so it is kept as written.
    const bool indirect = operand.size() > 2 && operand.front() == '(' && operand.back() == ')';
    const std::string inner = indirect ? operand.substr(1, operand.size() - 2) : operand;
    if (i > 0) shape += ',';
    shape += IsNumber(inner) ? (indirect ? "(N)" : "N") : operand;
  }
  return shape;
}

// The Z80's times for the instructions that never jump.
const std::map<std::string, int> kStraightTimes = {
    {"nop", 4},         {"halt", 4},      {"scf", 4},         {"dec c", 4},   {"xor a", 4},
    {"ld bc,N", 10},    {"ld b,N", 7},    {"ld c,N", 7},      {"ld a,N", 7},  {"ld a,(N)", 13},
    {"in a,(N)", 11},   {"and N", 7},     {"cp N", 7},
};

bool IsBorderOut(const std::string& instruction) {
  static const std::string registers = "abdehl";
  return instruction.size() == 9 && instruction.compare(0, 8, "out (c),") == 0 &&
         registers.find(instruction[8]) != std::string::npos;
}

}  // namespace

std::string InstructionOf(const std::string& line) {
  std::string text = line.substr(0, line.find(';'));
  // Text in the first column is a label, so the instruction starts after its colon. The comment is
  // already cut off, so a colon inside it cannot be taken for the label's.
  if (!text.empty() && text[0] != ' ') {
    const size_t colon = text.find(':');
    text = colon == std::string::npos ? "" : text.substr(colon + 1);
  }
  std::istringstream words(text);
  std::string mnemonic, operands, word;
  words >> mnemonic;
  while (words >> word) operands += word;
  return operands.empty() ? mnemonic : mnemonic + " " + operands;
}

std::optional<int> StraightTime(const std::string& instruction, int outTime) {
  if (IsBorderOut(instruction)) return outTime;
  const auto row = kStraightTimes.find(Shape(instruction));
  if (row == kStraightTimes.end()) return std::nullopt;
  return row->second;
}

// Unknown lines don't stop the sum, and `unknown` ends up holding the last of them.
int StraightCount(const Listing& listing, size_t first, size_t last, int outTime, std::string* unknown) {
  int total = 0;
  for (size_t i = first; i < last && i < listing.size(); ++i) {
    const std::string instruction = InstructionOf(listing[i]);
    if (instruction.empty()) continue;
    const std::optional<int> time = StraightTime(instruction, outTime);
    if (time) {
      total += *time;
    } else if (unknown != nullptr) {
      *unknown = listing[i];
    }
  }
  return total;
}

// The listing is kept by reference and must outlive the runner. Where a label occurs twice, the
// later line wins.
ListingRunner::ListingRunner(const Listing& listing, int outTime) : listing_(listing), outTime_(outTime) {
  for (size_t i = 0; i < listing.size(); ++i) {
    const std::string& line = listing[i];
    const size_t colon = line.find(':');
    if (!line.empty() && line[0] != ' ' && line[0] != ';' && colon != std::string::npos) {
      labels_[line.substr(0, colon)] = i;
    }
  }
}

std::optional<size_t> ListingRunner::LabelLine(const std::string& label) {
  const auto found = labels_.find(label);
  if (found == labels_.end()) {
    error_ = "no label " + label;
    return std::nullopt;
  }
  return found->second;
}

// The caller sets `next` to the following line beforehand; only a taken jump changes it.
std::optional<int> ListingRunner::Step(const std::string& instruction, size_t& next) {
  const std::string shape = Shape(instruction);
  const size_t comma = instruction.find(',');
  if (instruction.rfind("djnz ", 0) == 0) {
    // The mask makes B wrap as a byte: starting from 0 it becomes 255, giving 256 passes. After
    // "ld b,3", a djnz to itself takes 13 + 13 + 8 = 34 T-states.
    b_ = (b_ - 1) & 0xFF;
    if (b_ == 0) return 8;
    const auto target = LabelLine(instruction.substr(5));
    if (!target) return std::nullopt;
    next = *target;
    return 13;
  }
  if (instruction.rfind("jr nz,", 0) == 0 || instruction.rfind("jr nc,", 0) == 0) {
    // Index 4 is the letter after "jr n", which tells nz from nc.
    const bool jumps = instruction[4] == 'z' ? !zero_ : !carry_;
    if (!jumps) return 7;
    const auto target = LabelLine(instruction.substr(comma + 1));
    if (!target) return std::nullopt;
    next = *target;
    return 12;
  }
  if (shape == "ld bc,N") {
    const int value = NumberValue(instruction.substr(comma + 1));
    // B is the high byte of BC: $a503 puts $a5 in B and $03 in C.
    b_ = (value >> 8) & 0xFF;
    c_ = value & 0xFF;
  } else if (shape == "ld b,N") {
    b_ = NumberValue(instruction.substr(comma + 1)) & 0xFF;
  } else if (shape == "ld c,N") {
    c_ = NumberValue(instruction.substr(comma + 1)) & 0xFF;
  } else if (instruction == "dec c") {
    c_ = (c_ - 1) & 0xFF;
    zero_ = c_ == 0;
  } else if (instruction == "scf") {
    carry_ = true;
  }
  const std::optional<int> time = StraightTime(instruction, outTime_);
  if (!time) error_ = "no time for \"" + instruction + "\"";
  return time;
}

// Line `to` itself is not run, so equal arguments give 0. B, C and the flags carry over from one
// call to the next; the total starts afresh.
std::optional<long> ListingRunner::Run(size_t from, size_t to) {
  long total = 0;
  // A runaway loop would need far more steps than any frame holds.
  for (long steps = 0, limit = 1000000; from != to; ++steps) {
    // Blank and label-only lines count as steps too, though they add no time.
    if (from >= listing_.size() || steps == limit) {
      error_ = "ran past line " + std::to_string(to);
      return std::nullopt;
    }
    const std::string instruction = InstructionOf(listing_[from]);
    size_t next = from + 1;
    if (!instruction.empty()) {
      const std::optional<int> time = Step(instruction, next);
      if (!time) return std::nullopt;
      total += *time;
    }
    from = next;
  }
  return total;
}

}  // namespace qf::test
