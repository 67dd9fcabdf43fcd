# Reads the commands and options that a program's --help texts list; sourced
# by the checks that compare them with the manual page and the completion.

# The options named in a help text: every -x or --word that stands at the
# start of a word (so "self-starting" does not count).
help_options() {
  grep -oE '(^|[][ ,|(])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[][ ,|(]//' | sort -u
}

# The commands listed in `quillframe --help`: the first word of each line
# of its "Commands:" block.
help_commands() {
  sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z0-9-]*\) .*/\1/p'
}
