#!/usr/bin/env bash
# Every command that `quillframe --help` lists, and every option that its
# help and each command's help list, appears in the quillframe(1) page;
# every option of `Quillframe3000 --help` appears in Quillframe3000(1).
# Usage: help_options_in_manual.sh QUILLFRAME PAGE.1.gz QUILLFRAME3000 PAGE.1.gz
set -euo pipefail
source "$(dirname "$0")/HelpOptions.sh"
cli="$1" cli_page="$2" window="$3" window_page="$4"

rendered() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | col -b; }
missing=0
# Looks for a word as a whole word: "-o" is not found inside "--org".
expect_in_page() {
  local text="$1" word="$2" where="$3"
  if ! grep -qE -- "(^|[^A-Za-z0-9-])${word}([^A-Za-z0-9-]|\$)" <<<"$text"; then
    echo "$where lists '$word', but the manual page does not mention it" >&2
    missing=1
  fi
}

page="$(rendered "$cli_page")"
top_help="$("$cli" --help)"
commands="$(help_commands <<<"$top_help")"
if [ -z "$commands" ]; then
  echo "found no commands in 'quillframe --help'" >&2
  exit 1
fi
checked=0
for option in $(help_options <<<"$top_help"); do
  expect_in_page "$page" "$option" "quillframe --help"
  checked=$((checked + 1))
done
for command in $commands; do
  expect_in_page "$page" "$command" "quillframe --help"
  if ! grep -qE "^   ${command}\$" <<<"$page"; then
    echo "the manual page has no subsection for the command '$command'" >&2
    missing=1
  fi
  for option in $(help_options <<<"$("$cli" "$command" --help)"); do
    expect_in_page "$page" "$option" "quillframe $command --help"
    checked=$((checked + 1))
  done
done

page="$(rendered "$window_page")"
for option in $(help_options <<<"$(QT_QPA_PLATFORM=offscreen "$window" --help)"); do
  expect_in_page "$page" "$option" "Quillframe3000 --help"
  checked=$((checked + 1))
done

if [ "$checked" -lt 10 ]; then
  echo "only $checked options found in the help texts: the help format has changed" >&2
  exit 1
fi
echo "checked $checked options of $(wc -w <<<"$commands") commands and the window"
exit "$missing"
