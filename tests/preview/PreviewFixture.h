/*
 * Takes border pictures through the whole chain that the preview tests rely on: listing, machine
 * code, then emulated frames. Each stage's output is kept together, so a test can compare what the
 * machine showed with the code that ran. A separate helper maps addresses back to listing lines.
 */
#pragma once
// Generates, assembles and emulates a routine as the exports would build it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <z80ex/z80ex_dasm.h>

#include "Assemb.h"
#include "BorderImage.h"
#include "Listing.h"
#include "Preview.h"

namespace qf::previewtest {

// The code bytes of a listing, assembled as the exports do.
inline std::vector<uint8_t> AssembleCode(const Listing& listing) {
  // Tables and labels are fresh on each call, so no label carries over between listings. Messages
  // are collected but not returned: a negative count gives empty code, which callers should check
  // for.
  assembler::InstructionTable table;
  assembler::LoadInstructionTable(table);
  assembler::LabelTable labels;
  std::vector<std::string> messages;
  const assembler::MessageSink sink = [&messages](const std::string& text) { messages.push_back(text); };
  std::vector<uint8_t> code(assembler::kCodeBufferSize, 0);
  const int32_t n = assembler::AssembleListing(listing, code, 0, table, labels, sink);
  code.resize(static_cast<size_t>(n < 0 ? 0 : n));
  return code;
}

// The listing line that starts at each address: the code lines in order,
// each as long as the instruction z80ex's disassembler finds at its address.
inline std::map<uint16_t, std::string> LineAddresses(const Listing& listing, const std::vector<uint8_t>& code,
                                                     int org) {
  std::map<uint16_t, std::string> lines;
  size_t offset = 0;
  for (const std::string& line : listing) {
    std::string text = line;
    const size_t colon = text.find(':');
    // Drops a leading label, but leaves a colon inside a comment or on an indented line alone. A
    // line with only a label is then blank and takes no address.
    if (colon != std::string::npos && text.find(';') > colon && text[0] != ' ') text = text.substr(colon + 1);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || text[first] == ';' || text.compare(first, 4, "org ") == 0) continue;
    if (offset >= code.size()) break;
    // The key includes org but the disassembler works from offset 0: with org 40000, offset 3 is
    // stored under 40003 and read from code[3]. The stored text is the full line, label included.
    lines[static_cast<uint16_t>(org + static_cast<int>(offset))] = line;
    char disassembly[64];
    int t1 = 0, t2 = 0;
    const auto read = [](Z80EX_WORD address, void* user) -> Z80EX_BYTE {
      const auto* bytes = static_cast<const std::vector<uint8_t>*>(user);
      // An instruction cut off by the end of the code reads zeros instead of running past the
      // vector.
      return address < bytes->size() ? (*bytes)[address] : 0;
    };
    offset += static_cast<size_t>(z80ex_dasm(disassembly, sizeof disassembly, 0, &t1, &t2, read,
                                             static_cast<Z80EX_WORD>(offset), const_cast<std::vector<uint8_t>*>(&code)));
  }
  return lines;
}

// Everything one emulation produced, from source text to result.
struct Run {
  Listing listing;
  std::vector<uint8_t> code;
  preview::PreviewResult result;
};

// Options not set here keep their defaults. startTState is where in the frame the routine is
// entered, which decides the phase its HALT wakes on.
inline Run Emulate(const BorderImage& top, const BorderImage& bottom, TimingModel timing, int frames = 2,
                   bool keyHeld = false, bool exitOnKeypress = true, int startTState = 1000) {
  Run run;
  ListingOptions options;
  options.Timing = timing;
  options.ExitOnKeypress = exitOnKeypress;
  run.listing = GenerateListing(top, bottom, options);
  run.code = AssembleCode(run.listing);
  preview::PreviewInput input;
  input.code = run.code;
  // The load address must be the one the listing was generated for, or its absolute addresses
  // would miss.
  input.org = options.Org.address;
  input.timing = timing;
  input.frames = frames;
  input.startTState = startTState;
  if (keyHeld) input.heldKey = preview::HeldKey{};
  run.result = preview::RunFrames(input);
  return run;
}

}  // namespace qf::previewtest
