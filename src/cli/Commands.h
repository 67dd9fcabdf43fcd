#pragma once
// The subcommands of quillframe. Each adds itself and its options to the
// parser and gets back what to run once the whole command line has been read
// into the values its options are bound to. A new subcommand is one more
// Add...Command function and one more line in the table of RunCli.

#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace qf::cli {

// Runs a parsed subcommand; returns its exit status.
using CommandAction = std::function<int(std::ostream& out, std::ostream& err)>;

struct Command {
  CLI::App* parser = nullptr;  // the subcommand inside the parser, to learn whether it was chosen
  CommandAction run;
};

// quillframe assemble SOURCE.asm -o OUT.bin
Command AddAssembleCommand(CLI::App& app);

// quillframe asm|tap|dsk|trd [the document options] -o OUT
Command AddExportCommand(CLI::App& app, const std::string& kind);

// quillframe snap [the document options of tap] -o OUT.z80|OUT.sna|OUT.szx
Command AddSnapCommand(CLI::App& app);

// quillframe preview [the document options] [--frame K] [--scale S] -o FRAME.png | --gif LOOP.gif
Command AddPreviewCommand(CLI::App& app);

// quillframe design --frame TOP.bdr BOTTOM.bdr | --image FRAME.png [--hold N] [--frame ... | --image ...]
//                   [the routine options] -o FILE.qfd
Command AddDesignCommand(CLI::App& app);

}  // namespace qf::cli
