#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the project's own sources and fails on any
# warning. Usage:
#   tools/check_tidy.sh [--build DIR] [--changed REV]
# --build DIR    the CMake tree to read compile_commands.json from (default: build); it is
#                configured with CMAKE_EXPORT_COMPILE_COMMANDS=ON when it has none.
# --changed REV  only the sources that differ from REV (a changed header brings in the .cpp
#                beside it); without it, every source.
# INKWAY_JOBS sets how many clang-tidy processes run at once (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=build
changed_since=""
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --changed) changed_since=$2; shift 2 ;;
    *) echo "check_tidy: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
jobs=${INKWAY_JOBS:-3}
own='(engine|platform|sdk|game|app|tools|tests|bench|fuzz)/'

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
# app/build_id.cpp includes a header the build writes.
cmake --build "$build" --target inkway_source_commit >/dev/null

if [ -n "$changed_since" ]; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$changed_since" -- '*.cpp' '*.h' |
    grep -E "^$own" || true)
  files=()
  for f in "${changed[@]}"; do
    case $f in
      *.h) [ -f "${f%.h}.cpp" ] && files+=("${f%.h}.cpp") ;;
      *) files+=("$f") ;;
    esac
  done
  if [ ${#files[@]} -eq 0 ]; then
    echo "check_tidy: no source changed since $changed_since"
    exit 0
  fi
  # run-clang-tidy takes regular expressions: anchor each file's full path.
  patterns=()
  for f in $(printf '%s\n' "${files[@]}" | sort -u); do
    patterns+=("^$root/${f//./\\.}\$")
  done
else
  patterns=("^$root/$own")
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# The build tree may be g++'s: clang does not know its g++-only warning flags, and with
# -Werror (INKWAY_WERROR, as CI builds) that unknown flag is an error in every file.
run-clang-tidy -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
  "${patterns[@]}" >"$log" 2>&1 || status=$?
# Keep the findings and their context lines; drop the per-file command lines and the
# "N warnings generated" counts of system headers.
findings=$(grep -cE '(warning|error):' "$log" || true)
if [ "$findings" -ne 0 ] || [ "$status" -ne 0 ]; then
  grep -vE '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed|Use -header-filter)' \
    "$log" >&2 || true
  echo "check_tidy: $findings finding(s); fix them, or narrow the check with a reason" >&2
  exit 1
fi
echo "check_tidy: no findings"
