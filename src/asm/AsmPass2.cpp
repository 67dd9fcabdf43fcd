#include "AsmPass2.h"

#include "AsmPass1.h"
#include "AsmUtils.h"
#include "InstructionSize.h"
#include "MarrowUtils.h"

namespace qf::assembler {
namespace {

bool InByteRange(int32_t value) { return value >= -128 && value <= 127; }

uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF); }

// A value text left empty ("ld a," cut short) is unreadable; an index offset
// left out ("(ix)") is 0.
EvalResult Evaluate(const AsmContext& context, std::string_view text, int32_t address, bool emptyIsZero) {
  if (emptyIsZero && Trim(text).empty()) return {esOk, 0};
  return EvaluateExpression(context.labels, true, text, address, context.mode);
}

// A data item that named an unknown label or did not read still holds its
// byte(s), so addresses stay right, but the code would be wrong: report it.
LineStatus ReportFailedItem(const AsmContext& context, const ListResult& list, const std::string& sourceName,
                            int32_t lineNumber) {
  if (list.status != lsDone || list.itemStatus == esOk) return list.status;
  if (list.itemStatus == esUndefinedLabel) return Report(context, sourceName, lineNumber, ": Label not defined.", lsError);
  return Report(context, sourceName, lineNumber, ": Invalid parameter value.", lsError);
}

LineStatus IndexOffset(const AsmContext& context, const RowMatch& match, const std::string& sourceName,
                       int32_t lineNumber, ByteSequence& lineBytes) {
  const EvalResult offset = Evaluate(context, match.value, 0, true);
  if (offset.status == esInvalid) {
    return Report(context, sourceName, lineNumber, ": Index register offset jump too far.", lsError);
  }
  if (offset.status == esUndefinedLabel) {
    return Report(context, sourceName, lineNumber, ": Index reference to undefined label.", lsError);
  }
  if (!InByteRange(offset.value)) {
    return Report(context, sourceName, lineNumber, ": Index register offset too far.", lsError);
  }
  lineBytes.push_back(LowByte(offset.value));
  // DD CB and FD CB rows keep their final opcode byte after the offset.
  if (lineBytes.size() == 4 && (lineBytes[0] == 0xDD || lineBytes[0] == 0xFD) && lineBytes[1] == 0xCB) {
    std::swap(lineBytes[2], lineBytes[3]);
  }
  return lsDone;
}

LineStatus RelativeJump(const AsmContext& context, const RowMatch& match, const std::string& sourceName,
                        int32_t lineNumber, AssemblyLocation nextInstruction, ByteSequence& lineBytes) {
  const EvalResult target = Evaluate(context, match.value, nextInstruction, false);
  if (target.status == esUndefinedLabel) {
    return Report(context, sourceName, lineNumber, ": Relative jump to undefined label.", lsError);
  }
  const int64_t offset = static_cast<int64_t>(target.value) - nextInstruction;
  if (target.status != esOk || offset < -128 || offset > 127) {
    return Report(context, sourceName, lineNumber, ": Relative jump too far.", lsError);
  }
  lineBytes.push_back(LowByte(static_cast<int32_t>(offset)));
  return lsDone;
}

LineStatus Displacement(const AsmContext& context, const RowMatch& match, std::string_view key,
                        const std::string& sourceName, int32_t lineNumber, AssemblyLocation nextInstruction,
                        ByteSequence& lineBytes) {
  const TASMInfo& row = *match.row;
  if (row.iParamBytes != 1) {
    context.sink(TableErrorMessage(sourceName, lineNumber));
    // A broken table row must not let the assembly claim success; its
    // parameter bytes are still counted so that later code stays in step.
    if (row.iParamBytes > 0) lineBytes.insert(lineBytes.end(), static_cast<size_t>(row.iParamBytes), 0);
    return lsError;
  }
  // Only an index row takes an index offset: "jr (ix+3)" names no Z80
  // instruction and must not pass as a jump three bytes on.
  if (IsIndexOperand(key) && IsIndexOperand(row.sOperand)) {
    return IndexOffset(context, match, sourceName, lineNumber, lineBytes);
  }
  return RelativeJump(context, match, sourceName, lineNumber, nextInstruction, lineBytes);
}

// "(IX?),*": offset byte, then immediate byte.
LineStatus DisplacementAndValue(const AsmContext& context, const RowMatch& match, const std::string& sourceName,
                                int32_t lineNumber, AssemblyLocation nextInstruction, ByteSequence& lineBytes) {
  const EvalResult offset = Evaluate(context, match.value, 0, true);
  if (offset.status == esUndefinedLabel) {
    return Report(context, sourceName, lineNumber, ": Relative jump to undefined label.", lsError);
  }
  if (offset.status != esOk || !InByteRange(offset.value)) {
    return Report(context, sourceName, lineNumber, ": Index offset too far.", lsError);
  }
  lineBytes.push_back(LowByte(offset.value));
  const EvalResult immediate = Evaluate(context, match.secondValue, nextInstruction, false);
  // The immediate's byte is always emitted, so the code stays in step with
  // the addresses pass one gave.
  lineBytes.push_back(immediate.status == esOk ? LowByte(immediate.value) : 0);
  if (immediate.status == esUndefinedLabel) return Report(context, sourceName, lineNumber, ": Label not defined.", lsError);
  if (immediate.status != esOk) return Report(context, sourceName, lineNumber, ": Invalid parameter value.", lsError);
  return lsDone;
}

// The value is read with the address of the instruction's own first byte.
LineStatus Value(const AsmContext& context, const RowMatch& match, const std::string& sourceName,
                 int32_t lineNumber, AssemblyLocation instructionStart, ByteSequence& lineBytes) {
  const EvalResult value = Evaluate(context, match.value, instructionStart, false);
  if (value.status == esInvalid) return Report(context, sourceName, lineNumber, ": Invalid parameter value.", lsError);
  if (value.status == esUndefinedLabel) return Report(context, sourceName, lineNumber, ": Label not defined.", lsError);
  const auto bits = static_cast<uint32_t>(value.value);
  if (match.row->iParamBytes == 1) {
    lineBytes.push_back(static_cast<uint8_t>(bits & 0xFF));
  } else if (match.row->iParamBytes == 2) {
    lineBytes.push_back(static_cast<uint8_t>(bits & 0xFF));
    lineBytes.push_back(static_cast<uint8_t>((bits >> 8) & 0xFF));
  }
  return lsDone;
}

bool HasHexForm(std::string_view operand) {
  return !operand.empty() && (operand.front() == '$' || operand.back() == 'H' || operand.back() == 'h');
}

}  // namespace

bool IsIndexOperand(std::string_view key) {
  const std::string_view head = key.substr(0, 3);
  if (head == "(IX" || head == "(IY") return true;
  if (key.size() < 5) return false;
  const std::string_view middle = key.substr(1, 4);
  return middle == ",(IX" || middle == ",(IY";
}

PassTwoDirectiveResult PassTwoDirective(const AsmContext& context, std::string_view op, std::string_view operand,
                                        const std::string& sourceName, int32_t lineNumber,
                                        AssemblyLocation& location, ByteSequence& lineBytes) {
  switch (DirectiveFor(op)) {
    case Directive::Origin:
      return {ApplyOrigin(context, operand, sourceName, lineNumber, location), false};
    case Directive::Equate:
      if (HasHexForm(operand) && !ParseHexNumber(operand).ok) {
        return {Report(context, sourceName, lineNumber, ": Invalid hex value.", lsError), true};
      }
      return {lsDone, true};
    case Directive::ByteList:
    case Directive::WordList: {
      const ListResult list = DirectiveFor(op) == Directive::ByteList
                                  ? EncodeByteList(context, operand, sourceName, lineNumber, location)
                                  : EncodeWordList(context, operand, sourceName, lineNumber, location);
      lineBytes.insert(lineBytes.end(), list.bytes.begin(), list.bytes.end());
      return {ReportFailedItem(context, list, sourceName, lineNumber), false};
    }
    case Directive::None:
      break;
  }
  return {lsNotHandled, false};
}

LineStatus PassTwoInstruction(const AsmContext& context, std::string_view op, std::string_view operand,
                              const std::string& sourceName, int32_t lineNumber, AssemblyLocation& location,
                              ByteSequence& lineBytes) {
  const std::optional<RowMatch> match = SelectRow(context.table, op, operand);
  if (!match) return lsNotHandled;
  const TASMInfo& row = *match->row;
  lineBytes.insert(lineBytes.end(), row.sOut.begin(), row.sOut.end());
  const AssemblyLocation instructionStart = location;
  const AssemblyLocation nextInstruction = location + InstructionSize(*match);
  LineStatus status = lsNotHandled;
  switch (match->kind) {
    case MatchKind::Exact:
      status = lsDone;
      break;
    case MatchKind::Displacement:
      status = Displacement(context, *match, UpperCase(operand), sourceName, lineNumber, nextInstruction, lineBytes);
      break;
    case MatchKind::DisplacementAndValue:
      status = DisplacementAndValue(context, *match, sourceName, lineNumber, nextInstruction, lineBytes);
      break;
    case MatchKind::Value:
      status = Value(context, *match, sourceName, lineNumber, instructionStart, lineBytes);
      break;
  }
  // Every line moves the location by the size pass one counted, except a
  // value that does not read: that line is an error, and the location stays
  // at its first byte as it always has, so the bytes after it are unchanged.
  const bool valueFailed = match->kind == MatchKind::Value && status != lsDone;
  location = valueFailed ? instructionStart : nextInstruction;
  return status;
}

LineStatus PassTwoLine(const AsmContext& context, std::string_view sourceLine, const std::string& sourceName,
                       int32_t lineNumber, AssemblyLocation& location, ByteSequence& lineBytes) {
  const SplitLine split = SplitSourceLine(sourceLine);
  if (split.commentOnly) return lsDone;
  const PassTwoDirectiveResult directive =
      PassTwoDirective(context, split.op, split.operand, sourceName, lineNumber, location, lineBytes);
  if (directive.status != lsNotHandled) return directive.status;
  if (split.op.empty()) return lsDone;
  const LineStatus status = PassTwoInstruction(context, split.op, split.operand, sourceName, lineNumber, location,
                                               lineBytes);
  return status == lsNotHandled ? lsError : status;
}

}  // namespace qf::assembler
