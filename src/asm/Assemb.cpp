// The assembler's entry operation: pass one over the whole Listing, then,
// when it found no error, pass two packing every line's bytes into the code
// buffer.

#include <algorithm>

#include "AsmPass1.h"
#include "AsmPass2.h"
#include "AsmUtils.h"
#include "Assemb.h"
#include "MarrowUtils.h"

namespace qf::assembler {
namespace {

// The last message of every assembly.
std::string Summary(const AssemblyResult& result) {
  const char* outcome = result.succeeded() ? "Assembly complete - " : "Assembly terminated - ";
  return std::string(outcome) + std::to_string(result.errors) + " error(s), " + std::to_string(result.warnings) +
         " warning(s).";
}

bool IsBlankLine(const std::string& line) { return Trim(line).empty(); }

void RunPassOne(const AsmContext& context, const std::vector<std::string>& listing, const std::string& sourceName,
                AssemblyResult& counts) {
  AssemblyLocation location = 0;
  for (size_t n = 0; n < listing.size(); ++n) {
    if (IsBlankLine(listing[n])) continue;
    counts.Count(PassOneLine(context, listing[n], sourceName, static_cast<int32_t>(n + 1), location));
  }
}

// Returns the number of bytes written. A line whose bytes would run past the
// end of `code` is not copied at all; it ends the pass with an error.
int32_t RunPassTwo(const AsmContext& context, const std::vector<std::string>& listing, const std::string& sourceName,
                   std::span<uint8_t> code, AssemblyResult& counts) {
  AssemblyLocation location = 0;
  size_t written = 0;
  ByteSequence lineBytes;
  for (size_t n = 0; n < listing.size(); ++n) {
    if (IsBlankLine(listing[n])) continue;
    const auto lineNumber = static_cast<int32_t>(n + 1);
    lineBytes.clear();
    counts.Count(PassTwoLine(context, listing[n], sourceName, lineNumber, location, lineBytes));
    if (lineBytes.size() > code.size() - written) {
      context.sink(ErrorMessage(sourceName, lineNumber, ": Code does not fit in the code buffer."));
      counts.Count(lsError);
      break;
    }
    std::copy(lineBytes.begin(), lineBytes.end(), code.begin() + static_cast<std::ptrdiff_t>(written));
    written += lineBytes.size();
  }
  return static_cast<int32_t>(written);
}

}  // namespace

void AssemblyResult::Count(LineStatus status) {
  if (status == lsError) ++errors;
  if (status == lsWarning) ++warnings;
}

AssemblyResult RunAssembly(const std::vector<std::string>& listing, std::span<uint8_t> code, CharMode mode,
                           const InstructionTable& table, LabelTable& labels, const MessageSink& sink,
                           const std::string& sourceName) {
  // A caller without a sink still gets a working assembly.
  const MessageSink report = sink ? sink : MessageSink([](const std::string&) {});
  const AsmContext context{table, labels, report, mode};
  AssemblyResult result;

  report("Assembling file - " + sourceName);
  report("Pass 1...");
  labels.Empty();
  RunPassOne(context, listing, sourceName, result);
  if (!result.succeeded()) {
    report("");
    report(Summary(result));
    return result;
  }

  labels.TrimToCount();
  report("Pass 2...");
  result.codeLength = RunPassTwo(context, listing, sourceName, code, result);
  report("");
  report(Summary(result));
  return result;
}

int32_t AssembleListing(const std::vector<std::string>& listing, std::span<uint8_t> code, CharMode mode,
                        const InstructionTable& table, LabelTable& labels, const MessageSink& sink) {
  return RunAssembly(listing, code, mode, table, labels, sink).codeLength;
}

}  // namespace qf::assembler
