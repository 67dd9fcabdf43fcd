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
  // The evaluation status of an expression item. A failing expression still
  // yields its byte(s) (the value reached before the failing term) so that
  // both passes count the same size; this status lets pass two report it.
  EvalStatus status = esOk;
};

struct ListResult {
  LineStatus status = lsDone;
  ByteSequence bytes;
  // The first item whose expression did not evaluate, and its status; the
  // item's bytes are in `bytes` all the same. esOk when every item read.
  EvalStatus itemStatus = esOk;
  std::string failedItem;
};

enum class AddLabelOutcome { Added, Empty, Duplicate };

// "$1F", "1Fh" or "1FH" (a text ending in H becomes "$" + the rest).
NumberResult ParseHexNumber(std::string_view text);
// "%1010"; "%" alone is 0.
NumberResult ParseBinaryNumber(std::string_view text);
// Mode 1: position in the ZX81 table or -1; any other mode: the character code.
// Source text is read byte by byte as Latin-1 (Windows-1252), so the byte
// 0xA3 is the pound sign and 0xAC the filler sign. A multi-byte UTF-8
// character is mapped byte by byte: UTF-8 "£" (C2 A3) gives 255 and 12 in a
// string, and is not a one-character term.
int32_t MapCharacter(unsigned char character, CharMode mode);

// `labels` is consulted only when resolve is true.
EvalResult EvaluateTerm(const LabelTable& labels, bool resolve, std::string_view term, int32_t currentAddress,
                        CharMode mode);
// Splits the next term off the front of expression and shortens it.
std::string NextTerm(std::string& expression);
// Applies the operators strictly from left to right; a + or - as the very
// first character starts from currentAddress (a blank before it does not).
// Arithmetic wraps at 32 bits. A zero divisor for / or ^ and
// -2147483648 / -1 give esInvalid, as does an expression that is empty
// after trimming: a missing operand is an error, never a silent 0. Callers
// that give an empty text a meaning of their own (an index operand written
// "(IX)" means displacement 0, as in Zilog syntax) must decide that before
// calling.
EvalResult EvaluateExpression(const LabelTable& labels, bool resolve, std::string_view expression,
                              int32_t currentAddress, CharMode mode);

AddLabelOutcome AddLabel(LabelTable& labels, std::string_view label, int32_t value);

EncodeResult EncodeByteItem(const LabelTable& labels, std::string_view item, int32_t currentAddress, CharMode mode);
EncodeResult EncodeWordItem(const LabelTable& labels, std::string_view item, int32_t currentAddress, CharMode mode);

// DEFB/DEFM and DEFW lists. On an empty item, or an empty list: one message
// through the sink, lsError, the bytes of the items before it kept, location
// not advanced.
ListResult EncodeByteList(const AsmContext& context, std::string_view list, const std::string& sourceName,
                          int32_t lineNumber, AssemblyLocation& location);
ListResult EncodeWordList(const AsmContext& context, std::string_view list, const std::string& sourceName,
                          int32_t lineNumber, AssemblyLocation& location);

// "[Error] " + source name + ", line " + number + text.
std::string ErrorMessage(const std::string& sourceName, int32_t lineNumber, std::string_view text);

// Sends ErrorMessage through the sink and gives back `status`, so that a
// check reports a line and ends it in one statement.
LineStatus Report(const AsmContext& context, const std::string& sourceName, int32_t lineNumber,
                  std::string_view text, LineStatus status);

// The message of a displacement row whose parameter byte count is not 1: a
// fault of the table, not of the source, hence its own prefix.
std::string TableErrorMessage(const std::string& sourceName, int32_t lineNumber);

}  // namespace qf::assembler
