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
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Assemb.h"
#include "Cli.h"
#include "Commands.h"
#include "MarrowUtils.h"

namespace qf::cli {
namespace {

struct AssembleArguments {
  std::string source;
  std::string output;
};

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

int RunAssemble(const AssembleArguments& parsed, std::ostream& err) {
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
      assembler::RunAssembly(SplitLines(text), code, 0, assembler::SharedInstructionTable(), labels, sink, parsed.source);
  if (!assembled.succeeded()) return kExitFailed;

  const Outcome written = WriteFileAtomically(
      parsed.output, std::span<const uint8_t>(code.data(), static_cast<size_t>(assembled.codeLength)));
  if (!written.ok()) {
    err << "quillframe: " << written.error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

Command AddAssembleCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand("assemble", "Assemble a Z80 source file into raw code");
  command->footer(
      "Assembles a Z80 source file and writes the code bytes to OUT.bin. Every assembler message is printed to "
      "standard error. OUT.bin is written only when the assembly completes without error.\n\n"
      "Exit status: 0 assembled, 1 the source has errors or OUT.bin could not be written, 2 bad usage or an "
      "unreadable source file.");
  auto parsed = std::make_shared<AssembleArguments>();
  command->add_option("SOURCE.asm", parsed->source, "The Z80 source file")->type_name("")->required();
  command->add_option("-o,--output", parsed->output, "The file to write the code to")->type_name("OUT.bin")->required();
  return {command, [parsed](std::ostream&, std::ostream& err) { return RunAssemble(*parsed, err); }};
}

}  // namespace qf::cli
