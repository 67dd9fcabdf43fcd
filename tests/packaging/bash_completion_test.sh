#!/usr/bin/env bash
# The bash completion offers what the programs' --help texts list: the
# commands, each command's options, and the timing models a command takes.
# Usage: bash_completion_test.sh QUILLFRAME COMPLETION_FILE
set -uo pipefail
source "$(dirname "$0")/HelpOptions.sh"
cli="$1" completion="$2"

source /usr/share/bash-completion/bash_completion
source "$completion"

# The words offered for a command line whose last word is being typed.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  local function_name
  function_name="$(complete -p "$1" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')"
  "$function_name" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort -u
}

failed=0
expect_offered() {
  local what="$1" expected="$2" got="$3" word
  for word in $expected; do
    if ! grep -qxF -- "$word" <<<"$got"; then
      echo "$what: '$word' is not offered (offered: $(echo $got))" >&2
      failed=1
    fi
  done
}
expect_not_offered() {
  local what="$1" word="$2" got="$3"
  if grep -qxF -- "$word" <<<"$got"; then
    echo "$what: '$word' is offered but refused by the program" >&2
    failed=1
  fi
}

commands="$("$cli" --help | help_commands)"
[ -n "$commands" ] || { echo "found no commands in 'quillframe --help'" >&2; exit 1; }
expect_offered "quillframe <TAB>" "$commands" "$(offered quillframe '')"
for command in $commands; do
  options="$("$cli" "$command" --help | help_options)"
  expect_offered "quillframe $command -<TAB>" "$options" "$(offered quillframe "$command" -)"
done
expect_offered "quillframe asm --model <TAB>" "48k 128k pentagon sam plus2a" "$(offered quillframe asm --model '')"
expect_not_offered "quillframe tap --model <TAB>" sam "$(offered quillframe tap --model '')"
expect_not_offered "quillframe snap --model <TAB>" sam "$(offered quillframe snap --model '')"
expect_offered "quillframe trd --model <TAB>" pentagon "$(offered quillframe trd --model '')"
expect_offered "Quillframe3000 --<TAB>" "--bottom --help --version" "$(offered Quillframe3000 --)"
exit "$failed"
