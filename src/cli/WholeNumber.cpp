#include "WholeNumber.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>

namespace qf::cli {

CLI::Validator WholeNumberIn(int low, int high) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
          return "bad value '" + text + "' (use a whole number from " + range + ")";
        }
        text = std::to_string(value);
        return {};
      },
      range);
}

}  // namespace qf::cli
