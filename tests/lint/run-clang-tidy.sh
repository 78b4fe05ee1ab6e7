#!/bin/sh
# Runs clang-tidy (the repository's .clang-tidy) on the given sources, two at a time, with the
# build's compile_commands.json. Fails when any source has a finding. With METRIVO_LINT_CHANGED=1
# only the sources that differ from main (committed or not, and new files git does not track yet)
# are checked.
# usage: run-clang-tidy.sh <clang-tidy> <build dir> <source>...
set -eu
tidy=$1
build=$2
shift 2
if [ "${METRIVO_LINT_CHANGED:-}" = 1 ]; then
    top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
    changed=$({ git -C "$top" diff --name-only main -- src; git -C "$top" ls-files --others --exclude-standard -- src; } \
        | sed "s|^|$top/|")
    keep=""
    for f in "$@"; do
        case " $(echo $changed) " in *" $f "*) keep="$keep $f" ;; esac
    done
    # shellcheck disable=SC2086
    set -- $keep
    [ $# -gt 0 ] || { echo "no changed logic source"; exit 0; }
fi
printf '%s\n' "$@" | xargs -P 2 -n 4 "$tidy" -p "$build" --quiet
