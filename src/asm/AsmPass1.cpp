#include "AsmPass1.h"

#include "AsmUtils.h"
#include "InstructionSize.h"
#include "MarrowUtils.h"

namespace qf::assembler {
namespace {

// The text after a label and the operand are each kept to this many characters.
constexpr size_t kFieldLimit = 512;

std::string_view Cut(std::string_view text) { return text.substr(0, kFieldLimit); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts the line before its first ";" that stands outside double quotes and
// apostrophes. The apostrophe of the register name AF' opens no character.
std::string_view StripComment(std::string_view line) {
  if (line.find(';', 1) == std::string_view::npos) return line;
  bool inQuotes = false;
  bool inApostrophes = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == '\'') {
      inApostrophes = !inApostrophes;
      if (i >= 9 && inApostrophes && UpperCase(line.substr(i - 5, 6)) == "AF,AF'") inApostrophes = false;
    } else if (c == ';' && !inQuotes && !inApostrophes) {
      return line.substr(0, i);
    }
  }
  return line;
}

// Splits at the first space, or at the first tab when there is no space.
// Returns false when the text holds neither from position `from` on.
bool SplitAtBlank(std::string_view text, size_t from, std::string_view& before, std::string_view& after) {
  size_t at = text.find(' ', from);
  if (at == std::string_view::npos) at = text.find('\t', from);
  if (at == std::string_view::npos) return false;
  before = text.substr(0, at);
  after = Trim(text.substr(at + 1));
  return true;
}

bool EndsWithHexSuffix(std::string_view text) {
  return !text.empty() && (text.back() == 'H' || text.back() == 'h');
}

// Matches key against pattern split at position `at` (the placeholder): the
// text before it must begin the key and the text after it must end the key,
// without the two overlapping.
bool FitsAround(std::string_view key, std::string_view pattern, size_t at) {
  const std::string_view prefix = pattern.substr(0, at);
  const std::string_view suffix = pattern.substr(at + 1);
  if (key.size() < prefix.size() + suffix.size()) return false;
  return key.substr(0, prefix.size()) == prefix && key.substr(key.size() - suffix.size()) == suffix;
}

// The pattern tests of one row, in the order displacement,
// displacement-and-value, value.
std::optional<RowMatch> PatternMatch(const TASMInfo& row, std::string_view key, std::string_view operand) {
  const std::string& pattern = row.sOperand;
  const size_t q = pattern.find('?');
  if (q != std::string::npos) {
    if (FitsAround(key, pattern, q)) {
      const size_t suffixLength = pattern.size() - q - 1;
      return RowMatch{&row, MatchKind::Displacement,
                      std::string(operand.substr(q, operand.size() - q - suffixLength)), {}};
    }
    // The offset of "(IX?),*" may be left out ("(ix),5"), as in "(ix)" of
    // the displacement rows, so the separator may stand right at q.
    if (key.size() >= q && key.substr(0, q) == std::string_view(pattern).substr(0, q) && pattern.back() == '*' &&
        pattern.size() > q + 1) {
      const std::string_view separator = std::string_view(pattern).substr(q + 1, pattern.size() - q - 2);
      const size_t at = key.find(separator);
      if (!separator.empty() && at != std::string_view::npos && at >= q) {
        return RowMatch{&row, MatchKind::DisplacementAndValue, std::string(operand.substr(q, at - q)),
                        std::string(operand.substr(at + separator.size()))};
      }
    }
  }
  const size_t s = pattern.find('*');
  if (s != std::string::npos && FitsAround(key, pattern, s)) {
    const size_t suffixLength = pattern.size() - s - 1;
    return RowMatch{&row, MatchKind::Value, std::string(operand.substr(s, operand.size() - s - suffixLength)), {}};
  }
  return std::nullopt;
}

bool HasPlaceholder(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

// An index operand written without offset, "(IX)", means offset 0; any
// other empty value text is unreadable.
EvalResult EvaluateOffset(const AsmContext& context, bool resolve, std::string_view text, int32_t address) {
  if (Trim(text).empty()) return {esOk, 0};
  return EvaluateExpression(context.labels, resolve, text, address, context.mode);
}

}  // namespace

SplitLine SplitSourceLine(std::string_view sourceLine) {
  SplitLine split;
  const std::string_view trimmed = Trim(sourceLine);
  if (!trimmed.empty() && trimmed.front() == ';') {
    split.commentOnly = true;
    return split;
  }
  const std::string_view line = StripComment(sourceLine);
  std::string_view rest;
  if (line.empty() || IsBlank(line.front())) {
    rest = Trim(line);
  } else {
    std::string_view label;
    if (!SplitAtBlank(line, 1, label, rest)) {
      label = Trim(line);
      rest = {};
    }
    if (!label.empty() && label.back() == ':') label.remove_suffix(1);
    split.label = std::string(label);
  }
  rest = Cut(rest);
  std::string_view op;
  std::string_view operand;
  if (SplitAtBlank(rest, 0, op, operand)) {
    split.op = UpperCase(op);
    split.operand = std::string(Cut(operand));
  } else {
    split.op = UpperCase(rest);
  }
  return split;
}

std::optional<RowMatch> SelectRow(const InstructionTable& table, std::string_view op, std::string_view operand) {
  const std::vector<uint32_t>& candidates = table.RowsFor(op);
  if (candidates.empty()) return std::nullopt;
  const std::vector<TASMInfo>& rows = table.Rows();
  const std::string key = UpperCase(operand);
  // A row with a placeholder is never taken as written: "jp *" would
  // otherwise give the opcode alone, an instruction without its address.
  for (const uint32_t index : candidates) {
    if (rows[index].sOperand == key && !HasPlaceholder(rows[index].sOperand)) {
      return RowMatch{&rows[index], MatchKind::Exact, {}, {}};
    }
  }
  for (const uint32_t index : candidates) {
    if (auto match = PatternMatch(rows[index], key, operand)) return match;
  }
  return std::nullopt;
}

Directive DirectiveFor(std::string_view op) {
  if (!op.empty() && op.front() == '.') op.remove_prefix(1);
  if (op == "ORG") return Directive::Origin;
  if (op == "EQU") return Directive::Equate;
  if (op == "DEFB" || op == "BYTE" || op == "DEFM") return Directive::ByteList;
  if (op == "DEFW" || op == "WORD") return Directive::WordList;
  return Directive::None;
}

LineStatus ApplyOrigin(const AsmContext& context, std::string_view operand, const std::string& sourceName,
                       int32_t lineNumber, AssemblyLocation& location) {
  int32_t value = -1;
  if (!operand.empty() && (operand.front() == '$' || EndsWithHexSuffix(operand))) {
    const NumberResult hex = ParseHexNumber(operand);
    if (!hex.ok) return Report(context, sourceName, lineNumber, ": Invalid origin. Unable to parse hex value.", lsError);
    value = hex.value;
  } else if (!operand.empty() && operand.front() == '%') {
    const NumberResult binary = ParseBinaryNumber(operand);
    if (!binary.ok) {
      return Report(context, sourceName, lineNumber, ": Invalid origin. Unable to parse binary value.", lsError);
    }
    value = binary.value;
  } else if (operand.empty()) {
    // An origin without operand names no address at all.
    return Report(context, sourceName, lineNumber, ": Origin must be in the range 0 - 65535.", lsError);
  } else {
    value = TextToInteger(operand).value_or(-1);
  }
  if (location > 0 && value < location) {
    return Report(context, sourceName, lineNumber, ": Attempt to set origin lower than current assembly location.",
                  lsError);
  }
  if (value < 0 || value > 65535) {
    return Report(context, sourceName, lineNumber, ": Origin must be in the range 0 - 65535.", lsError);
  }
  location = value;
  return lsDone;
}

PassOneDirectiveResult PassOneDirective(const AsmContext& context, std::string_view op, std::string_view operand,
                                        const std::string& sourceName, int32_t lineNumber,
                                        AssemblyLocation& location) {
  switch (DirectiveFor(op)) {
    case Directive::Origin:
      return {ApplyOrigin(context, operand, sourceName, lineNumber, location), std::nullopt};
    case Directive::Equate: {
      const EvalResult result = EvaluateExpression(context.labels, true, operand, location, context.mode);
      if (result.status != esOk) {
        return {Report(context, sourceName, lineNumber, ": Invalid EQUates parameter.", lsError), std::nullopt};
      }
      if (result.value < -32768 || result.value > 65535) {
        return {Report(context, sourceName, lineNumber, ": Value overflows word.", lsError), std::nullopt};
      }
      return {lsDone, result.value};
    }
    case Directive::ByteList:
      return {EncodeByteList(context, operand, sourceName, lineNumber, location).status, std::nullopt};
    case Directive::WordList:
      return {EncodeWordList(context, operand, sourceName, lineNumber, location).status, std::nullopt};
    case Directive::None:
      break;
  }
  return {lsNotHandled, std::nullopt};
}

LineStatus PassOneInstruction(const AsmContext& context, std::string_view op, std::string_view operand,
                              const std::string& sourceName, int32_t lineNumber, AssemblyLocation& location) {
  const std::optional<RowMatch> match = SelectRow(context.table, op, operand);
  if (!match) return lsNotHandled;
  // The location moves before the operands are read: a displacement is
  // counted from the address of the next instruction.
  location += InstructionSize(*match);
  switch (match->kind) {
    case MatchKind::Exact:
    case MatchKind::Value:
      return lsDone;
    case MatchKind::Displacement: {
      if (match->row->iParamBytes != 1) {
        context.sink(TableErrorMessage(sourceName, lineNumber));
        return lsFailed;
      }
      // Pass two reports an unreadable target; here it only must not count.
      return EvaluateOffset(context, false, match->value, location).status == esOk ? lsDone : lsFailed;
    }
    case MatchKind::DisplacementAndValue: {
      const bool offsetReads = EvaluateOffset(context, false, match->value, location).status == esOk;
      const bool valueReads =
          EvaluateExpression(context.labels, false, match->secondValue, location, context.mode).status == esOk;
      return offsetReads && valueReads ? lsDone : lsFailed;
    }
  }
  return lsNotHandled;
}

LineStatus PassOneLine(const AsmContext& context, std::string_view sourceLine, const std::string& sourceName,
                       int32_t lineNumber, AssemblyLocation& location) {
  const SplitLine split = SplitSourceLine(sourceLine);
  if (split.commentOnly) return lsDone;
  const AssemblyLocation lineStart = location;
  const PassOneDirectiveResult directive =
      PassOneDirective(context, split.op, split.operand, sourceName, lineNumber, location);

  if (directive.equateValue) {
    switch (AddLabel(context.labels, split.label, *directive.equateValue & 0xFFFF)) {
      case AddLabelOutcome::Added:
        return lsDone;
      case AddLabelOutcome::Duplicate:
        return Report(context, sourceName, lineNumber, ": Duplicate label definition.", lsError);
      case AddLabelOutcome::Empty:
        return Report(context, sourceName, lineNumber, ": EQU directive must have a label.", lsError);
    }
  }

  if (!split.label.empty()) {
    switch (AddLabel(context.labels, split.label, lineStart)) {
      case AddLabelOutcome::Added:
        break;
      case AddLabelOutcome::Duplicate:
        return Report(context, sourceName, lineNumber, ": Duplicate label definition.", lsError);
      case AddLabelOutcome::Empty:
        // The line's instruction goes uncounted here while pass two would
        // still emit it, so every later address would be wrong: an error.
        return Report(context, sourceName, lineNumber, ": INTERNAL ERROR: Label definition could not be added.",
                      lsError);
    }
  }

  if (directive.status != lsNotHandled) return directive.status;
  if (split.op.empty()) return lsDone;

  const LineStatus status = PassOneInstruction(context, split.op, split.operand, sourceName, lineNumber, location);
  if (status == lsNotHandled) {
    return Report(context, sourceName, lineNumber, ": Unknown Instruction - " + split.op + " " + split.operand,
                  lsError);
  }
  return status;
}

}  // namespace qf::assembler
