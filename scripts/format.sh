#!/usr/bin/env bash
# Formats the C++ sources with .clang-format: the lines changed since BASE,
# and new files not yet added to git as a whole. BASE is by default the
# commit where this branch left main (on main itself, HEAD: the changes not
# yet committed). The code that came before .clang-format was laid out by
# hand, tables included, and is not reformatted. A change lays out the
# whole statement it touches: a table of test cases laid out by hand keeps
# its layout between "// clang-format off" and "// clang-format on".
#
#   scripts/format.sh [--check] [BASE]
#
# With --check it changes nothing, shows what it would change, and fails
# when that is anything.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${FORMAT_PACKAGES[@]}"
cd "$LORVANE_ROOT"

check=false
if [ "${1:-}" = "--check" ]; then
    check=true
    shift
fi
if [ $# -gt 1 ] || [[ "${1:-}" == -* ]]; then
    echo "Usage: scripts/format.sh [--check] [BASE]" >&2
    exit 2
fi
base=${1:-$(git merge-base HEAD main 2>/dev/null || echo HEAD)}

# The changed lines against BASE, renamed files followed, and the sources
# git does not track yet.
changed_lines() { git diff -U0 -M --no-color "$base" -- '*.cpp' '*.h'; }
mapfile -t new_files < <(git ls-files --others --exclude-standard -- '*.cpp' '*.h')

if ! $check; then
    changed_lines | clang-format-diff -p1 -i -sort-includes
    [ ${#new_files[@]} -eq 0 ] || clang-format -i "${new_files[@]}"
    exit 0
fi

unformatted=false
changes=$(changed_lines | clang-format-diff -p1 -sort-includes)
if [ -n "$changes" ]; then
    echo "$changes"
    unformatted=true
fi
if [ ${#new_files[@]} -gt 0 ] && ! clang-format --dry-run --Werror "${new_files[@]}"; then
    unformatted=true
fi
if $unformatted; then
    echo "Not laid out as .clang-format says: scripts/format.sh${1:+ $1} lays it out." >&2
    exit 1
fi
