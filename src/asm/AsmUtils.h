#pragma once
// Number parsing, character mapping, left-to-right operand evaluation, the
// label table's AddLabel and the encoders of the data directives.

#include <cstdint>
#include <string>
#include <string_view>

#include "AsmTypes.h"
#include "Assemb.h"

namespace qf::assembler {

struct NumberResult {
  bool ok = false;
  int32_t value = 0;
};

struct EvalResult {
  EvalStatus status = esOk;
  int32_t value = 0;
};

struct EncodeResult {
  bool ok = false;
  ByteSequence bytes;
};

struct ListResult {
  LineStatus status = lsDone;
  ByteSequence bytes;
};

enum class AddLabelOutcome { Added, Empty, Duplicate };

// "$1F", "1Fh" or "1FH" (a text ending in H becomes "$" + the rest).
NumberResult ParseHexNumber(std::string_view text);
// "%1010"; "%" alone is 0.
NumberResult ParseBinaryNumber(std::string_view text);
// Mode 1: position in the ZX81 table or -1; any other mode: the character code.
int32_t MapCharacter(unsigned char character, CharMode mode);

// `labels` is consulted only when resolve is true.
EvalResult EvaluateTerm(const LabelTable& labels, bool resolve, std::string_view term, int32_t currentAddress,
                        CharMode mode);
// Splits the next term off the front of expression and shortens it.
std::string NextTerm(std::string& expression);
EvalResult EvaluateExpression(const LabelTable& labels, bool resolve, std::string_view expression,
                              int32_t currentAddress, CharMode mode);

AddLabelOutcome AddLabel(LabelTable& labels, std::string_view label, int32_t value);

EncodeResult EncodeByteItem(const LabelTable& labels, std::string_view item, int32_t currentAddress, CharMode mode);
EncodeResult EncodeWordItem(const LabelTable& labels, std::string_view item, int32_t currentAddress, CharMode mode);

// DEFB/DEFM and DEFW lists. On an empty item: one message through the sink,
// lsError, the bytes of the items before it kept, location not advanced.
ListResult EncodeByteList(const AsmContext& context, std::string_view list, const std::string& sourceName,
                          int32_t lineNumber, AssemblyLocation& location);
ListResult EncodeWordList(const AsmContext& context, std::string_view list, const std::string& sourceName,
                          int32_t lineNumber, AssemblyLocation& location);

// "[Error] " + source name + ", line " + number + text.
std::string ErrorMessage(const std::string& sourceName, int32_t lineNumber, std::string_view text);

}  // namespace qf::assembler
