#!/usr/bin/env bash
# Each manual page renders with man without a single warning from groff
# (every kind of warning turned on), at the usual terminal width, in a UTF-8
# locale and in the C locale.
set -euo pipefail
failed=0
for page in "$@"; do
  for locale in C.UTF-8 C; do
    warnings="$(LC_ALL=$locale MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)"
    if [ -n "$warnings" ]; then
      echo "$page in $locale:" >&2
      echo "$warnings" >&2
      failed=1
    fi
  done
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^EXIT STATUS'; then
    echo "$page: rendered without an EXIT STATUS section" >&2
    failed=1
  fi
done
exit "$failed"
