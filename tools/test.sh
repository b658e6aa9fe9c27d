#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the normal build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time when
# clang is installed. Pass a ctest -L label (unit, gui, fuzz) to run one group only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" --tests
jobs=$(nproc)
label=()
[ $# -gt 0 ] && label=(-L "$1")
# The soak draws a new seed every run and prints it; CI keeps replaying the one it always ran.
if [ "${CI:-}" = true ]; then export SOAK_SEED="${SOAK_SEED:-80}"; fi

# Permission bits do not stop root, so there the tests that need them skip. As root they run once
# more as nobody, from copies of their programs (the build may lie where nobody cannot reach);
# they must pass, not skip.
permission_tests() {
  [ "$(id -u)" -eq 0 ] && [ "${1:-}" != fuzz ] || return 0
  local build=$2 copy program filter status=0
  copy=$(mktemp -d) && chmod 755 "$copy"
  while read -r program filter; do
    cp "$build/bin/$program" "$copy/"
    if ! (cd "$copy" && QT_QPA_PLATFORM=offscreen setpriv --reuid=nobody --regid=nogroup \
            --clear-groups "./$program" --gtest_filter="$filter" >"$program.log" 2>&1) ||
       grep -q '^\[  SKIPPED \]' "$copy/$program.log" ||
       ! grep -q '^\[  PASSED  \] [1-9]' "$copy/$program.log"; then
      cat "$copy/$program.log"
      status=1
    else
      echo "As nobody: $program $filter passed"
    fi
  done <<'EOF'
platform_tests WholeFile.AReadOnlyFileIsRefusedAsItWouldBeInPlace
app_tests FilesTest.AnUnreadableFileIsRefused
hostile_shell_tests Files/OpenRows.*/unreadable:Files/SaveRows.*/read_only_file
EOF
  rm -rf "$copy"
  return $status
}

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" "${label[@]}"
permission_tests "${1:-}" "$root/build"

cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSWEEPDEMO_SANITIZE=ON
cmake --build "$root/build-sanitize" -j "$jobs"
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" "${label[@]}"
  permission_tests "${1:-}" "$root/build-sanitize"
)

# libFuzzer needs clang. Each target starts from a scratch copy of its committed corpus, so the
# inputs it finds stay out of the source tree; a crash is kept in build-fuzz/artifacts/.
if [ ${#label[@]} -eq 0 ] || [ "$1" = fuzz ]; then
  if command -v clang++ >/dev/null; then
    fuzz="$root/build-fuzz"
    # Warnings are the GCC builds' business; clang's own set does not fail this one.
    CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSWEEPDEMO_FUZZ=ON -DSWEEPDEMO_SANITIZE=ON -DSWEEPDEMO_WERROR=OFF
    cmake --build "$fuzz" -j "$jobs" --target fuzzers
    mkdir -p "$fuzz/artifacts"
    for corpus in "$root"/tests/fuzz/corpus/*/; do
      target=$(basename "$corpus")
      work="$fuzz/corpus/$target"
      rm -rf "$work" && mkdir -p "$work" && cp "$corpus"* "$work"/
      echo "Fuzzing $target for ${FUZZ_SECONDS:-20} s"
      QT_QPA_PLATFORM=offscreen \
      LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
        "$fuzz/bin/${target}_fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=1 \
          -artifact_prefix="$fuzz/artifacts/$target-" "$work" 2>"$fuzz/$target.log" ||
        { tail -n 60 "$fuzz/$target.log"; exit 1; }
      grep -E '^stat::number_of_executed_units' "$fuzz/$target.log" || true
    done
  else
    echo "clang++ not found: the fuzz targets ran over their corpus only"
  fi
fi
