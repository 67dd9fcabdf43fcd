#pragma once
// Helpers shared by the assembler's tests: the real instruction table, and
// one assembly run with every message it sent.

#include <string>
#include <vector>

#include "AsmTypes.h"
#include "Assemb.h"

namespace qf::assembler::asmtest {

// The embedded table, loaded once.
inline const InstructionTable& RealTable() {
  static const InstructionTable table = [] {
    InstructionTable loaded;
    LoadInstructionTable(loaded);
    return loaded;
  }();
  return table;
}

struct AssemblyRun {
  int32_t length = 0;
  ByteSequence code;  // the first `length` bytes of the buffer
  std::vector<std::string> messages;
  LabelTable labels;

  // The value of a label, or -1 when it was not defined.
  int32_t Label(const std::string& name) const {
    const TASMEquates* found = labels.Find(name);
    return found ? found->iValue : -1;
  }
  // The messages that report a line ("[Error] ..." and "[CPU Table Error] ...").
  std::vector<std::string> LineMessages() const {
    std::vector<std::string> lines;
    for (const std::string& m : messages) {
      if (m.rfind("[", 0) == 0) lines.push_back(m);
    }
    return lines;
  }
  const std::string& Summary() const { return messages.back(); }
};

inline AssemblyRun Assemble(const std::vector<std::string>& listing, const InstructionTable& table = RealTable()) {
  AssemblyRun run;
  std::vector<uint8_t> buffer(kCodeBufferSize, 0);
  const MessageSink sink = [&run](const std::string& text) { run.messages.push_back(text); };
  run.length = AssembleListing(listing, buffer, 0, table, run.labels, sink);
  run.code.assign(buffer.begin(), buffer.begin() + run.length);
  return run;
}

inline std::string Line(int number, const std::string& text) {
  return "[Error] MEMORY_FILE, line " + std::to_string(number) + text;
}

}  // namespace qf::assembler::asmtest
