#!/bin/sh
# Runs a validator and passes only when it succeeds and says nothing: a
# validator's hints and warnings count as failures too.
output="$("$@" 2>&1)"
status=$?
if [ "$status" -ne 0 ] || [ -n "$output" ]; then
  printf '%s\n' "$output"
  echo "FAILED: $* (exit status $status)" >&2
  exit 1
fi
