#!/usr/bin/env bash
# reproducible-build.sh BUILD FILE... -- CMAKE-ARGUMENT...: builds the
# programs, the zip and the installer again in BUILD/reproduced, a second tree
# configured with the CMAKE-ARGUMENTs, and compares each FILE, named at the
# top of both trees, byte for byte with BUILD's. The second tree keeps its
# objects from run to run, but links and packs anew each time: at another
# time than BUILD did, and in another folder.
set -euo pipefail
build=$1
shift
files=()
while [ "$1" != "--" ]; do
    files+=("$1")
    shift
done
shift
second="$build/reproduced"
cmake -B "$second" "$@" >/dev/null
for file in "${files[@]}"; do rm -f "$second/$file"; done
cmake --build "$second" --parallel 4 --target lorvane_zip lorvane_installer >/dev/null
status=0
for file in "${files[@]}"; do
    if cmp --silent "$build/$file" "$second/$file"; then
        echo "$file: the same $(stat -c %s "$build/$file") bytes"
    else
        echo "$file: $(cmp -l "$build/$file" "$second/$file" 2>/dev/null | wc -l) bytes differ," \
             "$(stat -c %s "$build/$file") and $(stat -c %s "$second/$file") bytes long" >&2
        status=1
    fi
done
exit $status
