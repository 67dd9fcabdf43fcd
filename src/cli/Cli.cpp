#include "Cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

#include "Commands.h"
#include "MarrowUtils.h"

namespace qf::cli {
namespace {

constexpr const char* kExitStatusHelp = "Exit status: 0 success, 1 the work failed, 2 bad usage or unreadable input.";

// The subcommand being read when the parser stopped: the deepest one chosen.
const CLI::App* ChosenCommand(const CLI::App& app) {
  const CLI::App* chosen = &app;
  while (true) {
    const std::vector<const CLI::App*> below = chosen->get_subcommands([](const CLI::App* sub) { return sub->parsed(); });
    if (below.empty()) return chosen;
    chosen = below.front();
  }
}

// "quillframe" or "quillframe tap": the words that start the command.
std::string CommandWords(const CLI::App& command) {
  std::string words = command.get_name();
  for (const CLI::App* parent = command.get_parent(); parent != nullptr; parent = parent->get_parent()) {
    words = parent->get_name() + " " + words;
  }
  return words;
}

// An option that takes one value, given more than once, is refused by the
// parser; this names it as the user typed it ("-o/--output").
std::optional<std::string> RepeatedOption(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options()) {
    // An option that takes a value each time it is given (--frame, --hold) may be repeated.
    if (option->count() < 2 || option->get_expected_max() > 1) continue;
    std::string names = option->get_name(false, true);
    std::replace(names.begin(), names.end(), ',', '/');
    return "option " + names + " given " + std::to_string(option->count()) + " times (it is taken once)";
  }
  return std::nullopt;
}

// The parser's reason in words for this command line.
std::string UsageErrorText(const CLI::App& app, const CLI::App& command, const CLI::ParseError& error) {
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (auto repeated = RepeatedOption(command)) return *repeated;
  }
  if (&command == &app && dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && !app.remaining().empty()) {
    return "unknown command '" + app.remaining().front() + "'";
  }
  std::string text = error.what();
  std::replace(text.begin(), text.end(), '\n', ' ');
  // CLI11 names a flag given a value after "=" without its dashes.
  const std::string_view flagOverride = " was given a disallowed flag override";
  if (text.ends_with(flagOverride)) return "--" + text.substr(0, text.size() - flagOverride.size()) + " takes no value";
  return text;
}

// Help goes to standard output with status 0; a usage error goes to the
// error stream as one line that says what to try, with status 2.
int ReportParseError(const CLI::App& app, const CLI::ParseError& error, std::ostream& out, std::ostream& err) {
  const CLI::App& command = *ChosenCommand(app);
  if (dynamic_cast<const CLI::CallForHelp*>(&error) != nullptr ||
      dynamic_cast<const CLI::CallForAllHelp*>(&error) != nullptr) {
    // A subcommand's usage line starts with the words that lead to it.
    const CLI::App* parent = command.get_parent();
    out << (parent != nullptr ? command.help(CommandWords(*parent)) : command.help());
    return kExitOk;
  }
  if (dynamic_cast<const CLI::CallForVersion*>(&error) != nullptr) {
    out << error.what() << "\n";
    return kExitOk;
  }
  const std::string text = UsageErrorText(app, command, error);
  const std::string words = CommandWords(command);
  err << words << ": " << text << "; try '" << words << " --help'.\n";
  return kExitUsage;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("Makes cycle-counted border routines for the ZX Spectrum and the SAM Coupe from border pictures.",
               "quillframe");
  app.set_version_flag("--version", "quillframe (Quillframe 3000) " + GetVersionText(), "Show the version and exit");
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.require_subcommand(1);
  app.footer(kExitStatusHelp);
  app.get_formatter()->column_width(34);

  const Command commands[] = {
      AddAssembleCommand(app),      AddExportCommand(app, "asm"), AddExportCommand(app, "tap"),
      AddExportCommand(app, "dsk"), AddExportCommand(app, "trd"), AddSnapCommand(app),
      AddPreviewCommand(app),       AddDesignCommand(app),
  };
  for (const Command& command : commands) command.parser->group("Commands");

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return ReportParseError(app, error, out, err);
  } catch (const CLI::Error& error) {
    err << "quillframe: " << error.what() << "; try 'quillframe --help'.\n";
    return kExitUsage;
  }
  for (const Command& command : commands) {
    if (command.parser->parsed()) return command.run(out, err);
  }
  return kExitUsage;  // require_subcommand(1) leaves no way here
}

}  // namespace qf::cli
