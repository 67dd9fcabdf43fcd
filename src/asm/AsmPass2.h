#pragma once
// Pass two: with the label table complete, produces the bytes of every line.

#include <string>
#include <string_view>

#include "AsmTypes.h"
#include "Assemb.h"

namespace qf::assembler {

struct PassTwoDirectiveResult {
  LineStatus status = lsNotHandled;
  bool wasEquate = false;
};

// True for "(IX..." / "(IY..." and for operands whose characters 2 to 5 are ",(IX" or ",(IY".
bool IsIndexOperand(std::string_view key);

PassTwoDirectiveResult PassTwoDirective(const AsmContext& context, std::string_view op, std::string_view operand,
                                        const std::string& sourceName, int32_t lineNumber,
                                        AssemblyLocation& location, ByteSequence& lineBytes);
LineStatus PassTwoInstruction(const AsmContext& context, std::string_view op, std::string_view operand,
                              const std::string& sourceName, int32_t lineNumber, AssemblyLocation& location,
                              ByteSequence& lineBytes);
LineStatus PassTwoLine(const AsmContext& context, std::string_view sourceLine, const std::string& sourceName,
                       int32_t lineNumber, AssemblyLocation& location, ByteSequence& lineBytes);

}  // namespace qf::assembler
