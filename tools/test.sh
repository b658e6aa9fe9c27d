#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the normal build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time when
# clang is installed, then the README's two commands in a fresh clone. Pass a ctest -L label
# (unit, gui, fuzz) to run one group only. The last line counts what passed, failed and skipped
# over all stages; the status is 0 only when nothing failed.
#
# The tests build in folders of their own (build-test/, build-sanitize/, build-fuzz/), so
# tools/run.sh's build/ never changes what they run. They run hermetically: a home and settings
# folders of their own, none of the user's XEMBA_SIM_* or SWEEPDEMO_* variables, and a private
# CUPS scheduler for the tests of a real print queue.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! "$root/tools/install-deps.sh" --tests; then
  echo "FAILED: installing the packages the tests need"
  echo "0 passed, 1 failed"
  exit 1
fi
jobs=$(nproc)
# LeakSanitizer's options for the sanitized tests and the fuzz targets alike.
lsan_options=suppressions="$root/tests/lsan.supp":print_suppressions=0
group=${1:-}
label=()
[ -n "$group" ] && label=(-L "$group")
# The soak draws a new seed every run and prints it; CI keeps replaying the one it always ran.
if [ "${CI:-}" = true ]; then export SOAK_SEED="${SOAK_SEED:-80}"; fi

passed=0 failed=0 skipped=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# Everything the run makes outside the build folders lives here, and goes when it ends. Others
# (nobody, the print system's filters) pass through it to the folders they are given.
scratch=$(mktemp -d) && chmod 711 "$scratch" || exit 1
print_server_pid=""
cleanup() {
  stop_print_server
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -m 700 "$scratch/home" "$scratch/runtime"
# The tests' temporary files too, whatever a test or a program it starts leaves there; as /tmp,
# open to nobody's runs as well.
mkdir -m 1777 "$scratch/tmp"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_CACHE_HOME="$scratch/home/.cache" XDG_DATA_HOME="$scratch/home/.local/share" \
  XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
# The fresh-clone stage runs this script again without the sanitizer build, which adds nothing
# to what it checks there and costs as much as the rest.
sanitizer_stage=${SWEEPDEMO_TEST_SANITIZER:-on}
while read -r name; do unset "$name"; done < <(compgen -e | grep -E '^(XEMBA_SIM_|SWEEPDEMO_)')
unset PRINTER LPDEST CUPS_SERVER CUPS_USER CUPS_SERVERROOT

# A CUPS scheduler of the run's own: its configuration, spool, logs and socket in one folder, a
# cups-pdf queue as its default and a queue that refuses every job. The cups-pdf backend reads
# its settings from one fixed file in /etc/cups, so the scheduler runs in a mount namespace of
# its own in which that file is the run's. The tests find the folder in SWEEPDEMO_PRINT_SERVER.
start_print_server() {
  local dir="$scratch/print-server" queue why="" ready=""
  if [ "$(id -u)" -ne 0 ]; then why="it needs root"
  elif ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    why="cups or printer-driver-cups-pdf is not installed"
  fi
  if [ -z "$why" ]; then
    mkdir -p "$dir"/{conf/ppd,spool/tmp,cache,state,log,out} && chmod 755 "$dir"
    cat >"$dir/conf/cupsd.conf" <<EOF
Listen $dir/cups.sock
Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
EOF
    cat >"$dir/conf/cups-pdf.conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/spool/cups-pdf
Log $dir/log
Grp root
EOF
    for queue in sweepdemo-pdf sweepdemo-refusing; do
      cp /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd "$dir/conf/ppd/$queue.ppd"
    done
    cat >"$dir/conf/printers.conf" <<EOF
<DefaultPrinter sweepdemo-pdf>
DeviceURI cups-pdf:/
State Idle
Accepting Yes
Shared No
</DefaultPrinter>
<Printer sweepdemo-refusing>
DeviceURI cups-pdf:/
State Idle
Accepting No
Shared No
</Printer>
EOF
    # shellcheck disable=SC2016 # the inner shell expands "$1", the folder given to it
    unshare --mount --propagation private sh -c \
      'mount --bind "$1/conf/cups-pdf.conf" /etc/cups/cups-pdf.conf &&
       exec cupsd -f -c "$1/conf/cupsd.conf" -s "$1/conf/cups-files.conf"' sh "$dir" \
      </dev/null >"$dir/log/cupsd.out" 2>&1 &
    print_server_pid=$!
    for _ in $(seq 100); do
      if CUPS_SERVER="$dir/cups.sock" lpstat -r >/dev/null 2>&1; then ready=yes; break; fi
      kill -0 "$print_server_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$ready" ]; then
      why="cupsd did not start: $(tail -qn 1 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null |
        tail -n 1)"
      stop_print_server
    fi
  fi
  if [ -n "$why" ]; then
    echo "No private print server ($why): the tests of a real print queue skip"
    return
  fi
  export SWEEPDEMO_PRINT_SERVER="$dir"
  echo "Private print server: CUPS at $dir/cups.sock, default queue sweepdemo-pdf"
}

stop_print_server() {
  [ -n "$print_server_pid" ] || return 0
  kill "$print_server_pid" 2>/dev/null
  wait "$print_server_pid" 2>/dev/null
  print_server_pid=""
  unset SWEEPDEMO_PRINT_SERVER
}

# The highest id of the jobs of this user that the machine's own print system knows of (0 for
# none), which no test may add to. Ids only grow, so a job the run sent shows even where another
# client purged the history meanwhile.
machine_print_job_id() {
  env -u CUPS_SERVER -u CUPS_SERVERROOT lpstat -W all -u "$(id -un)" 2>/dev/null |
    awk '{ id = $1; sub(/.*-/, "", id) } id ~ /^[0-9]+$/ && id + 0 > last { last = id + 0 }
         END { print last + 0 }'
}

# Configures and builds one folder with the options given; a failure counts as failed.
build() {
  local folder=$1
  shift
  if cmake -S "$root" -B "$folder" -G Ninja "$@" && cmake --build "$folder" -j "$jobs"; then
    pass
  else
    fail "building $(basename "$folder")"
    return 1
  fi
}

# A count of the report's test suite: its first attribute of that name.
junit_count() {
  grep -o -m 1 "$1=\"[0-9]*\"" "$2" | head -n 1 | tr -dc 0-9
}

# Whether ctest's JUnit report has the test named (as GoogleTest names it) as skipped.
skipped_in_report() {
  [ -f "$1" ] && grep -qF "<testcase name=\"$2\"" <(grep 'status="notrun"' "$1" |
    sed 's/\(<testcase name="[^" ]*\)[^"]*"/\1"/')
}

# Runs the tests of one build folder and counts them from ctest's JUnit report.
run_ctest() {
  local folder=$1 report="$1/ctest-results.xml" status tests failures skips
  rm -f "$report"
  ctest --test-dir "$folder" --output-on-failure --no-tests=error -j "$jobs" \
    --output-junit "$report" "${label[@]}"
  status=$?
  if [ ! -f "$report" ]; then
    fail "ctest in $(basename "$folder") ran no test (status $status)"
    return
  fi
  tests=$(junit_count tests "$report")
  failures=$(junit_count failures "$report")
  skips=$(junit_count skipped "$report")
  passed=$((passed + ${tests:-0} - ${failures:-0} - ${skips:-0}))
  failed=$((failed + ${failures:-0}))
  skipped=$((skipped + ${skips:-0}))
  if [ "$status" -ne 0 ] && [ "${failures:-0}" -eq 0 ]; then
    fail "ctest in $(basename "$folder") ended with status $status"
  fi
}

# Permission bits do not stop root, so there the tests that need them skip. As root they run once
# more as nobody, from copies of their programs (the build may lie where nobody cannot reach);
# they must pass, not skip, and each that passes counts as passed, no longer as skipped.
permission_tests() {
  [ "$(id -u)" -eq 0 ] && [ "$group" != fuzz ] || return 0
  local build=$1 report="$1/ctest-results.xml" copy program filter name
  copy=$(mktemp -d "$scratch/as-nobody.XXXXXX") && chmod 755 "$copy"
  while read -r program filter; do
    cp "$build/bin/$program" "$copy/"
    if ! (cd "$copy" && QT_QPA_PLATFORM=offscreen setpriv --reuid=nobody --regid=nogroup \
            --clear-groups "./$program" --gtest_filter="$filter" >"$program.log" 2>&1) ||
       grep -q '^\[  SKIPPED \]' "$copy/$program.log" ||
       ! grep -q '^\[  PASSED  \] [1-9]' "$copy/$program.log"; then
      cat "$copy/$program.log"
      fail "as nobody: $program $filter"
    else
      echo "As nobody: $program $filter passed"
      while read -r name; do
        passed=$((passed + 1))
        if skipped_in_report "$report" "$name"; then skipped=$((skipped - 1)); fi
      done < <(sed -n 's/^\[       OK \] \([^ ]*\).*/\1/p' "$copy/$program.log")
    fi
  done <<'EOF'
platform_tests WholeFile.AReadOnlyFileIsRefusedAsItWouldBeInPlace
app_tests FilesTest.AnUnreadableFileIsRefused
hostile_shell_tests Files/OpenRows.*/unreadable:Files/SaveRows.*/read_only_file
cli_run_tests Rows/RefusedOutput.*/AFolderThatCannotBeWritten
EOF
  rm -rf "$copy"
}

# libFuzzer needs clang. Each target starts from a scratch copy of its committed corpus, so the
# inputs it finds stay out of the source tree; a crash is kept in build-fuzz/artifacts/.
fuzz_stage() {
  if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: the fuzz targets ran over their corpus only"
    return
  fi
  local fuzz="$root/build-fuzz" seconds=${FUZZ_SECONDS:-20} corpus target work
  # Warnings are the GCC builds' business; clang's own set does not fail this one.
  if ! CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DSWEEPDEMO_TESTS=ON -DSWEEPDEMO_FUZZ=ON -DSWEEPDEMO_SANITIZE=ON -DSWEEPDEMO_WERROR=OFF ||
     ! cmake --build "$fuzz" -j "$jobs" --target fuzzers; then
    fail "building the fuzz targets"
    return
  fi
  pass
  mkdir -p "$fuzz/artifacts"
  for corpus in "$root"/tests/fuzz/corpus/*/; do
    target=$(basename "$corpus")
    work="$fuzz/corpus/$target"
    rm -rf "$work" && mkdir -p "$work" && cp "$corpus"* "$work"/
    if QT_QPA_PLATFORM=offscreen \
       LSAN_OPTIONS="$lsan_options" \
         "$fuzz/bin/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
           -artifact_prefix="$fuzz/artifacts/$target-" "$work" 2>"$fuzz/$target.log"; then
      echo "Fuzzed $target for $seconds s:" \
        "$(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz/$target.log") runs"
      pass
    else
      tail -n 60 "$fuzz/$target.log"
      fail "fuzzing $target"
    fi
  done
}

# The README's commands as a newcomer gives them, in a fresh clone of the committed tree: the
# program, then a group of tests, each in its own build folder.
fresh_clone_stage() {
  local clone="$scratch/clone" log="$scratch/clone.log"
  if ! git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    echo "Not a git checkout: the fresh-clone check skips"
    skipped=$((skipped + 1))
    return
  fi
  if git clone -q "$root" "$clone" >"$log" 2>&1 &&
     bash "$clone/tools/run.sh" --version >>"$log" 2>&1 &&
     SWEEPDEMO_TEST_SANITIZER=off bash "$clone/tools/test.sh" unit >>"$log" 2>&1; then
    echo "Fresh clone: tools/run.sh --version, then tools/test.sh unit: $(tail -n 1 "$log")"
    pass
  else
    tail -n 60 "$log"
    fail "fresh clone: tools/run.sh --version, then tools/test.sh unit"
  fi
  rm -rf "$clone"
}

last_job_before=$(machine_print_job_id)
if [ -z "$group" ] || [ "$group" = gui ]; then start_print_server; fi

# The benchmarks are built here too, so that one that no longer compiles fails the run;
# tools/bench.sh runs them.
if build "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEEPDEMO_TESTS=ON \
     -DSWEEPDEMO_BENCH=ON -DSWEEPDEMO_SANITIZE=OFF -DSWEEPDEMO_FUZZ=OFF; then
  run_ctest "$root/build-test"
  permission_tests "$root/build-test"
fi

if [ "$sanitizer_stage" != off ] &&
   build "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSWEEPDEMO_TESTS=ON \
     -DSWEEPDEMO_SANITIZE=ON -DSWEEPDEMO_FUZZ=OFF; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="$lsan_options"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_ctest "$root/build-sanitize"
  permission_tests "$root/build-sanitize"
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
fi

if [ -z "$group" ] || [ "$group" = fuzz ]; then fuzz_stage; fi
stop_print_server
if [ -z "$group" ]; then fresh_clone_stage; fi

if [ "$(machine_print_job_id)" -gt "$last_job_before" ]; then
  fail "the machine's own print queues got jobs during the run"
fi

summary="$passed passed, $failed failed"
[ "$skipped" -gt 0 ] && summary+=", $skipped skipped"
echo "$summary"
[ "$failed" -eq 0 ]
