#include "AsmUtils.h"

#include <algorithm>
#include <array>
#include <limits>

#include "MarrowUtils.h"

namespace qf::assembler {

namespace {

constexpr int32_t kNoCode = -1;
constexpr unsigned char kPoundSign = 0xA3;   // Latin-1
constexpr unsigned char kFillerSign = 0xAC;  // Latin-1 "not" sign

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

uint32_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  return static_cast<uint32_t>(c - 'A' + 10);
}

// The ZX81 character set: each byte's first position in the 192-entry table
// (space, ten fillers, the punctuation row, digits, upper case, 102 fillers,
// inverse lower case), or -1. The filler's first position is 1.
constexpr std::array<int16_t, 256> BuildZx81Codes() {
  std::array<int16_t, 256> codes{};
  for (auto& code : codes) code = kNoCode;
  codes[' '] = 0;
  codes[kFillerSign] = 1;
  const unsigned char punctuation[] = {'"', kPoundSign, '$', ':', '?', '(', ')', '>', '<',
                                       '=', '+',        '-', '*', '/', ';', ',', '.'};
  int16_t position = 11;
  for (unsigned char c : punctuation) codes[c] = position++;
  for (int i = 0; i < 10; ++i) codes['0' + i] = static_cast<int16_t>(28 + i);
  for (int i = 0; i < 26; ++i) codes['A' + i] = static_cast<int16_t>(38 + i);
  for (int i = 0; i < 26; ++i) codes['a' + i] = static_cast<int16_t>(166 + i);
  return codes;
}

constexpr std::array<int16_t, 256> kZx81Codes = BuildZx81Codes();

// The nine characters that end a term.
bool IsOperatorCharacter(char c) { return std::string_view("+-&|><*/^").find(c) != std::string_view::npos; }

// The last kind of term: decimal digits only (at most 2147483647), or a 0x/0X
// prefix followed by hexadecimal digits, read by the standard conversion.
EvalResult EvaluateNumberTerm(std::string_view term) {
  bool readable = !term.empty();
  for (char c : term) readable = readable && IsDecimalDigit(c);
  if (!readable && term.size() > 2 && term[0] == '0' && (term[1] == 'x' || term[1] == 'X')) {
    readable = true;
    for (char c : term.substr(2)) readable = readable && IsHexDigit(c);
  }
  if (!readable) return {esInvalid, 0};
  const std::optional<int32_t> value = qf::TextToInteger(term);
  if (!value) return {esInvalid, 0};
  return {esOk, *value};
}

bool IsCharacterTerm(std::string_view term) { return term.size() >= 3 && term[0] == '\'' && term[2] == '\''; }

bool IsLabelStart(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 65 && code <= 122;
}

// Cuts the operator off the front of a non-empty expression. A character that
// is no operator stands for "+" and is left in place.
std::string TakeOperator(std::string& expression) {
  const char first = expression.front();
  size_t length = 0;
  if (std::string_view("&*+-/^|").find(first) != std::string_view::npos) {
    length = 1;
  } else if (first == '<' || first == '>') {
    length = std::min<size_t>(2, expression.size());
  } else {
    return "+";
  }
  std::string op = expression.substr(0, length);
  expression = std::string(qf::Trim(std::string_view(expression).substr(length)));
  return op;
}

// The operators that cannot fail, on 32-bit patterns so that every result
// wraps instead of overflowing. Shift counts are taken modulo 32, and >>
// brings in zeros from the left.
struct WrappingOperator {
  std::string_view name;
  uint32_t (*apply)(uint32_t left, uint32_t right);
};

constexpr WrappingOperator kWrappingOperators[] = {
    {"+", [](uint32_t l, uint32_t r) { return l + r; }},
    {"-", [](uint32_t l, uint32_t r) { return l - r; }},
    {"&", [](uint32_t l, uint32_t r) { return l & r; }},
    {"|", [](uint32_t l, uint32_t r) { return l | r; }},
    {"*", [](uint32_t l, uint32_t r) { return l * r; }},
    {"<<", [](uint32_t l, uint32_t r) { return l << (r & 31u); }},
    {">>", [](uint32_t l, uint32_t r) { return l >> (r & 31u); }},
};

// "/" is the quotient truncated toward zero and "^" its remainder, which
// takes the sign of the left value. A zero divisor has no result, and
// neither has -2147483648 / -1, whose quotient does not fit in 32 bits
// (its remainder, 0, does).
EvalStatus Divide(std::string_view op, int32_t left, int32_t right, int32_t& result) {
  if (right == 0) return esInvalid;
  const bool quotientOverflows = left == std::numeric_limits<int32_t>::min() && right == -1;
  if (op == "^") {
    result = quotientOverflows ? 0 : left % right;
    return esOk;
  }
  if (quotientOverflows) return esInvalid;
  result = left / right;
  return esOk;
}

// Combines left and right. An operator that is not known gives
// esUndefinedLabel; a division without a 32-bit result gives esInvalid.
EvalStatus ApplyOperator(std::string_view op, int32_t left, int32_t right, int32_t& result) {
  if (op == "/" || op == "^") return Divide(op, left, right, result);
  for (const WrappingOperator& candidate : kWrappingOperators) {
    if (candidate.name == op) {
      result = static_cast<int32_t>(candidate.apply(static_cast<uint32_t>(left), static_cast<uint32_t>(right)));
      return esOk;
    }
  }
  return esUndefinedLabel;
}

}  // namespace

NumberResult ParseHexNumber(std::string_view text) {
  std::string_view digits = text;
  if (!text.empty() && (text.back() == 'H' || text.back() == 'h')) {
    // "0FFH" reads as "$0FF"; a text that also began with "$" ("$12H") is
    // then "$$12", which fails below.
    digits = text.substr(0, text.size() - 1);
  } else {
    if (text.empty() || text.front() != '$') return {};
    digits = text.substr(1);
  }
  if (digits.empty()) return {};
  uint64_t value = 0;
  for (char c : digits) {
    if (!IsHexDigit(c)) return {};
    value = value * 16 + HexDigitValue(c);
    if (value > 0xFFFFFFFFull) return {};
  }
  return {true, static_cast<int32_t>(static_cast<uint32_t>(value))};
}

NumberResult ParseBinaryNumber(std::string_view text) {
  if (!text.empty() && text.front() == '%') text.remove_prefix(1);
  uint32_t value = 0;
  uint32_t weight = 1;  // doubles per digit and falls to 0 beyond bit 31
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] == '1') {
      value += weight;
    } else if (text[i] != '0') {
      return {};
    }
    weight <<= 1;
  }
  return {true, static_cast<int32_t>(value)};
}

int32_t MapCharacter(unsigned char character, CharMode mode) {
  if (mode != 1) return character;
  return kZx81Codes[character];
}

EvalResult EvaluateTerm(const LabelTable& labels, bool resolve, std::string_view term, int32_t currentAddress,
                        CharMode mode) {
  term = qf::Trim(term);
  if (term == "$") return {esOk, currentAddress};
  if (term.empty()) return {esOk, 0};
  if (term.front() == '$' || term.back() == 'H' || term.back() == 'h') {
    const NumberResult number = ParseHexNumber(term);
    return number.ok ? EvalResult{esOk, number.value} : EvalResult{esInvalid, 0};
  }
  if (term.front() == '%') {
    const NumberResult number = ParseBinaryNumber(term);
    return number.ok ? EvalResult{esOk, number.value} : EvalResult{esInvalid, 0};
  }
  if (IsLabelStart(term.front())) {
    if (!resolve) return {esOk, 0};
    const TASMEquates* entry = labels.Find(term);
    return entry ? EvalResult{esOk, entry->iValue} : EvalResult{esUndefinedLabel, 0};
  }
  if (IsCharacterTerm(term)) {
    const int32_t code = MapCharacter(static_cast<unsigned char>(term[1]), mode);
    return {esOk, static_cast<int32_t>(static_cast<uint32_t>(code) & 0xFFFFu)};
  }
  return EvaluateNumberTerm(term);
}

std::string NextTerm(std::string& expression) {
  const std::string_view text = qf::Trim(expression);
  std::string term;
  bool inDoubleQuotes = false;
  bool inApostrophes = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' && !inApostrophes) {
      inDoubleQuotes = !inDoubleQuotes;
      term += c;
    } else if (c == '\'' && !inDoubleQuotes) {
      inApostrophes = !inApostrophes;
      term += c;
    } else if (!inDoubleQuotes && !inApostrophes && IsOperatorCharacter(c)) {
      expression = std::string(text.substr(i));
      return term;
    } else if (c != ' ' || inDoubleQuotes || inApostrophes) {
      term += c;
    }
  }
  expression.clear();
  return term;
}

EvalResult EvaluateExpression(const LabelTable& labels, bool resolve, std::string_view expression,
                              int32_t currentAddress, CharMode mode) {
  if (qf::Trim(expression).empty()) return {esInvalid, 0};
  // Only a sign in the very first position counts from the current address:
  // "-1" is the address before this one, while " -1" (as in "ld a, -1") is 0 - 1.
  std::string rest(expression);
  int32_t running = (rest.front() == '+' || rest.front() == '-') ? currentAddress : 0;
  while (!rest.empty()) {
    const std::string op = TakeOperator(rest);
    const EvalResult term = EvaluateTerm(labels, resolve, NextTerm(rest), currentAddress, mode);
    if (term.status != esOk) return {term.status, running};
    int32_t combined = 0;
    const EvalStatus status = ApplyOperator(op, running, term.value, combined);
    if (status != esOk) return {status, running};
    running = combined;
  }
  return {esOk, running};
}

AddLabelOutcome AddLabel(LabelTable& labels, std::string_view label, int32_t value) {
  label = qf::Trim(label);
  if (label.empty()) return AddLabelOutcome::Empty;
  if (labels.Find(label) != nullptr) return AddLabelOutcome::Duplicate;
  labels.Append(std::string(label), value);
  return AddLabelOutcome::Added;
}

EncodeResult EncodeByteItem(const LabelTable& labels, std::string_view item, int32_t currentAddress, CharMode mode) {
  item = qf::Trim(item);
  if (item.empty()) return {};
  EncodeResult result{true, {}, esOk};
  if (item.front() == '"') {
    for (char c : item) {
      if (c != '"') result.bytes.push_back(static_cast<uint8_t>(MapCharacter(static_cast<unsigned char>(c), mode)));
    }
    return result;
  }
  const EvalResult value = EvaluateExpression(labels, true, item, currentAddress, mode);
  result.bytes.push_back(static_cast<uint8_t>(value.value));
  result.status = value.status;
  return result;
}

EncodeResult EncodeWordItem(const LabelTable& labels, std::string_view item, int32_t currentAddress, CharMode mode) {
  item = qf::Trim(item);
  if (item.empty()) return {};
  const EvalResult value = EvaluateExpression(labels, true, item, currentAddress, mode);
  const auto word = static_cast<uint32_t>(value.value);
  return {true, {static_cast<uint8_t>(word & 0xFFu), static_cast<uint8_t>((word >> 8) & 0xFFu)}, value.status};
}

namespace {

using ItemEncoder = EncodeResult (*)(const LabelTable&, std::string_view, int32_t, CharMode);

// Appends one item's bytes; false when the item is empty.
bool EncodeListItem(const AsmContext& context, ItemEncoder encode, std::string_view item, int32_t address,
                    ListResult& result) {
  const EncodeResult encoded = encode(context.labels, item, address, context.mode);
  if (!encoded.ok) return false;
  result.bytes.insert(result.bytes.end(), encoded.bytes.begin(), encoded.bytes.end());
  if (encoded.status != esOk && result.itemStatus == esOk) {
    result.itemStatus = encoded.status;
    result.failedItem = std::string(qf::Trim(item));
  }
  return true;
}

// Splits the list at commas outside double quotes (apostrophes do not
// protect a comma) and encodes every item against the directive's start
// address. A list ending in a comma has no final item; an empty list is
// reported like an empty item.
ListResult EncodeList(const AsmContext& context, ItemEncoder encode, std::string_view list,
                      const std::string& sourceName, int32_t lineNumber, AssemblyLocation& location,
                      std::string_view failureText) {
  ListResult result;
  const int32_t address = location;
  list = qf::Trim(list);
  auto fail = [&]() {
    if (context.sink) context.sink(ErrorMessage(sourceName, lineNumber, failureText));
    result.status = lsError;
    return result;
  };
  size_t itemStart = 0;
  bool inQuotes = false;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == '"') {
      inQuotes = !inQuotes;
    } else if (list[i] == ',' && !inQuotes) {
      if (!EncodeListItem(context, encode, list.substr(itemStart, i - itemStart), address, result)) return fail();
      itemStart = i + 1;
    }
  }
  const bool hasFinalItem = list.empty() || list.back() != ',';
  if (hasFinalItem && !EncodeListItem(context, encode, list.substr(itemStart), address, result)) {
    return fail();
  }
  location =
      static_cast<AssemblyLocation>(static_cast<uint32_t>(location) + static_cast<uint32_t>(result.bytes.size()));
  return result;
}

}  // namespace

ListResult EncodeByteList(const AsmContext& context, std::string_view list, const std::string& sourceName,
                          int32_t lineNumber, AssemblyLocation& location) {
  return EncodeList(context, EncodeByteItem, list, sourceName, lineNumber, location, ": Invalid byte parameter(s).");
}

ListResult EncodeWordList(const AsmContext& context, std::string_view list, const std::string& sourceName,
                          int32_t lineNumber, AssemblyLocation& location) {
  return EncodeList(context, EncodeWordItem, list, sourceName, lineNumber, location, ": Invalid word parameter(s).");
}

std::string ErrorMessage(const std::string& sourceName, int32_t lineNumber, std::string_view text) {
  std::string message = "[Error] " + sourceName + ", line " + std::to_string(lineNumber);
  message += text;
  return message;
}

LineStatus Report(const AsmContext& context, const std::string& sourceName, int32_t lineNumber,
                  std::string_view text, LineStatus status) {
  context.sink(ErrorMessage(sourceName, lineNumber, text));
  return status;
}

std::string TableErrorMessage(const std::string& sourceName, int32_t lineNumber) {
  return "[CPU Table Error] " + sourceName + ", line " + std::to_string(lineNumber) +
         ": Instruction for relative jump should only have 1 parameter byte.";
}

}  // namespace qf::assembler
