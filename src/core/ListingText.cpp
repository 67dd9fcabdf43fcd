#include "ListingText.h"

#include <cstdint>
#include <cstdio>

namespace qf::listing {

std::string Code(std::string_view text) {
  std::string line(kInstructionColumn, ' ');
  line += text;
  return line;
}

std::string Labelled(std::string_view label, std::string_view instruction) {
  std::string line(label);
  line += ':';
  if (line.size() < static_cast<size_t>(kInstructionColumn)) line.resize(kInstructionColumn, ' ');
  line += instruction;
  return line;
}

std::string DecimalText(int value) { return std::to_string(value); }

std::string TwoHexText(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(static_cast<uint32_t>(value)));
  return text;
}

}  // namespace qf::listing
