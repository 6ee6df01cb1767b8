#!/usr/bin/env bash
# Checks the format of every C++ file and every shell script, builds
# everything with warnings as errors and runs every test: the plain build,
# its man pages, completions, desktop entries and metainfo, the Debian
# packages made of it, the same tests under address and undefined-behaviour
# sanitizers, and every fuzzer from a fixed seed for a fixed number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== format and scripts"
tools/check-format.sh

echo "== build and test"
# The packages are made of this build: it installs into /usr, and is
# compiled with Debian's hardening flags.
debian_flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
CFLAGS="$(debian_flags CFLAGS) $(debian_flags CPPFLAGS)" CXXFLAGS="$(debian_flags CXXFLAGS) $(debian_flags CPPFLAGS)" \
  LDFLAGS="$(debian_flags LDFLAGS)" \
  cmake -S . -B build/check -DSTRIXEL_WERROR=ON -DSTRIXEL_BENCHMARKS=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build/check -j"$jobs"
(cd build/check && ctest -j"$jobs" --output-on-failure --timeout 300)

echo "== man pages, completions, desktop entries, metainfo"
tools/check-documents.sh build/check

echo "== Debian packages"
tools/check-packages.sh build/check

echo "== tests under sanitizers"
cmake -S . -B build/sanitize -DSTRIXEL_WERROR=ON -DSTRIXEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/sanitize -j"$jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest -j"$jobs" --output-on-failure --timeout 600)

echo "== fuzzers"
cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSTRIXEL_WERROR=ON \
  -DSTRIXEL_FUZZERS=ON -DSTRIXEL_WINDOWS=OFF -DSTRIXEL_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j"$jobs"
# FUZZ_RUNS_PERCENT scales the fuzzers' numbers of inputs (tools/fuzzers.sh).
tools/run-fuzzers.sh build/fuzz "${FUZZ_RUNS_PERCENT:-100}"
