// quillframe assemble SOURCE.asm -o OUT.bin
//
// Assembles a Z80 source file with the program's own assembler and writes
// the raw code. Every assembler message goes to the error stream, one per
// line. The output file is written only when the assembly completed without
// error, so a file that exists after exit status 0 is always whole; after a
// failed assembly an existing output file is left as it was.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "Assemb.h"
#include "Cli.h"
#include "MarrowUtils.h"

namespace qf::cli {
namespace {

constexpr const char* kAssembleUsage =
    "Usage: quillframe assemble SOURCE.asm -o OUT.bin\n"
    "\n"
    "Assembles a Z80 source file and writes the code bytes to OUT.bin.\n"
    "Every assembler message is printed to standard error. OUT.bin is\n"
    "written only when the assembly completes without error.\n"
    "\n"
    "Exit status: 0 assembled, 1 the source has errors or OUT.bin could not\n"
    "be written, 2 bad usage or an unreadable source file.\n";

struct AssembleArguments {
  std::string source;
  std::string output;
  bool help = false;
};

// Fills arguments, or returns the text of a usage error.
std::string ParseArguments(const std::vector<std::string>& args, AssembleArguments& parsed) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "-o") {
      if (i + 1 >= args.size()) return "option -o needs a file name";
      if (!parsed.output.empty()) return "option -o given twice";
      parsed.output = args[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      return "unknown option '" + arg + "'";
    } else if (parsed.source.empty()) {
      parsed.source = arg;
    } else {
      return "more than one source file ('" + parsed.source + "' and '" + arg + "')";
    }
  }
  if (parsed.help) return {};
  if (parsed.source.empty()) return "no source file given";
  if (parsed.output.empty()) return "no output file given (use -o OUT.bin)";
  return {};
}

// Reads the whole file, or returns the system's reason why not.
std::string ReadSource(const std::string& path, std::string& contents) {
  // fopen would read the file named by the part before a NUL.
  if (path.find('\0') != std::string::npos) return std::strerror(EINVAL);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  contents.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  const int code = errno;
  std::fclose(file);
  return failed ? std::strerror(code != 0 ? code : EIO) : std::string();
}

// LF or CR LF line ends; a last line without an end is still a line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[start + length - 1] == '\r') --length;
    lines.emplace_back(text, start, length);
    start = end + 1;
  }
  return lines;
}

}  // namespace

int RunAssembleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  AssembleArguments parsed;
  const std::string usageError = ParseArguments(args, parsed);
  if (parsed.help && usageError.empty()) {
    out << kAssembleUsage;
    return kExitOk;
  }
  if (!usageError.empty()) {
    err << "quillframe assemble: " << usageError << "; try 'quillframe assemble --help'.\n";
    return kExitUsage;
  }

  std::string text;
  const std::string readError = ReadSource(parsed.source, text);
  if (!readError.empty()) {
    err << "quillframe: cannot read '" << parsed.source << "': " << readError << "\n";
    return kExitUsage;
  }

  assembler::LabelTable labels;
  std::vector<uint8_t> code(assembler::kCodeBufferSize);
  const assembler::MessageSink sink = [&](const std::string& message) { err << message << "\n"; };
  const assembler::AssemblyResult assembled =
      assembler::RunAssembly(SplitLines(text), code, 0, assembler::SharedInstructionTable(), labels, sink);
  if (!assembled.succeeded()) return kExitFailed;

  const Outcome written = WriteFileAtomically(
      parsed.output, std::span<const uint8_t>(code.data(), static_cast<size_t>(assembled.codeLength)));
  if (!written.ok()) {
    err << "quillframe: " << written.error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace qf::cli
