#!/bin/sh
# Runs clang-tidy (the repository's .clang-tidy) on the given sources, two at a time, with the
# build's compile_commands.json. Fails when any source has a finding.
# usage: run-clang-tidy.sh <clang-tidy> <build dir> <source>...
set -eu
tidy=$1
build=$2
shift 2
printf '%s\n' "$@" | xargs -P 2 -n 4 "$tidy" -p "$build" --quiet
