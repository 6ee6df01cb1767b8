#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says
# and that every shell script passes shellcheck. Prints what is wrong and
# exits non-zero when anything is.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${sources[@]}"; then
  echo "Not formatted: run clang-format -i on the files named above."
  status=1
fi

mapfile -t scripts < <(git ls-files --cached --others --exclude-standard -- '*.sh' .ci/run)
if ! shellcheck "${scripts[@]}"; then
  status=1
fi

[ $status -eq 0 ] && echo "${#sources[@]} C++ files formatted, ${#scripts[@]} shell scripts clean"
exit $status
