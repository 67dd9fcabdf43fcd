#pragma once
// The check of options that take a whole number in a range (--frame,
// --scale, --hold), with the same refusal text everywhere.

namespace CLI {
class Validator;
}

namespace qf::cli {

// A whole decimal number from `low` to `high`. The text is rewritten in
// plain decimal, so "010" stays ten when the parser converts it.
CLI::Validator WholeNumberIn(int low, int high);

}  // namespace qf::cli
