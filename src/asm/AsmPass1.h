#pragma once
// Pass one: sizes every line, gives labels and equates their values and
// reports what makes the source unusable. Also the two rules both passes
// share: how a source line is split and how an instruction row is chosen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AsmTypes.h"
#include "Assemb.h"

namespace qf::assembler {

struct SplitLine {
  bool commentOnly = false;
  std::string label;     // case kept, one trailing colon removed
  std::string op;        // upper-cased operator
  std::string operand;   // as written, trimmed
};

SplitLine SplitSourceLine(std::string_view sourceLine);

enum class MatchKind { Exact, Displacement, DisplacementAndValue, Value };

struct RowMatch {
  const TASMInfo* row = nullptr;
  MatchKind kind = MatchKind::Exact;
  std::string value;        // the value text (displacement or value kinds), or the offset
  std::string secondValue;  // the immediate of a displacement-and-value match
};

// The row for an operator (upper-cased) and an operand (as written), or none.
std::optional<RowMatch> SelectRow(const InstructionTable& table, std::string_view op, std::string_view operand);

enum class Directive { None, Origin, Equate, ByteList, WordList };
Directive DirectiveFor(std::string_view upperOperator);

// The four origin checks shared by both passes; sets location on success.
LineStatus ApplyOrigin(const AsmContext& context, std::string_view operand, const std::string& sourceName,
                       int32_t lineNumber, AssemblyLocation& location);

struct PassOneDirectiveResult {
  LineStatus status = lsNotHandled;
  std::optional<int32_t> equateValue;  // set when the line is an equate that evaluated
};

PassOneDirectiveResult PassOneDirective(const AsmContext& context, std::string_view op, std::string_view operand,
                                        const std::string& sourceName, int32_t lineNumber,
                                        AssemblyLocation& location);
LineStatus PassOneInstruction(const AsmContext& context, std::string_view op, std::string_view operand,
                              const std::string& sourceName, int32_t lineNumber, AssemblyLocation& location);
LineStatus PassOneLine(const AsmContext& context, std::string_view sourceLine, const std::string& sourceName,
                       int32_t lineNumber, AssemblyLocation& location);

}  // namespace qf::assembler
