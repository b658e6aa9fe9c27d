#!/usr/bin/env bash
# Builds the benchmarks in release mode into build-bench/, runs them all, and prints one table:
# each figure beside its baseline from the same run, the ratio, and the mark it must reach with
# "ok" or "MISSED". Exits 1 when a mark is missed.
# Needs what tools/install-deps.sh --tests installs; Xvfb and valgrind rows are left out without
# them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
bin=$build/bin
startup_runs=${STARTUP_RUNS:-41}

echo "Building the benchmarks (Release) in $build ..." >&2
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSWEEPDEMO_BENCH=ON \
  -DSWEEPDEMO_TESTS=OFF >/dev/null
cmake --build "$build" --target view_bench print_bench document_bench simulator_bench \
  first_frame empty_window trace_memory cli_bench cli_reference log_size sweepdemo-cli \
  host_bench >/dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# The program keeps settings and a recent-file list; keep the benchmark's away from the user's.
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen

run_bench() {  # table, binary, filter, options: Google Benchmark CSV into $work/table.csv, the
  # context (machine, custom context) into $work/table.log
  echo "Running $2 ($1) ..." >&2
  "$bin/$2" --benchmark_filter="$3" --benchmark_format=csv "${@:4}" >"$work/$1.csv" 2>"$work/$1.log"
}
# The CSV output needs the same counters in every row: one table per kind of view benchmark.
run_bench view_turns view_bench '^Turns/'
# The first COUNT processors this process may run on, as a list for taskset; empty when it may run
# on fewer.
first_cpus() {
  local allowed list=() part
  allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
  for part in ${allowed//,/ }; do
    if [[ $part == *-* ]]; then
      mapfile -t -O "${#list[@]}" list < <(seq "${part%-*}" "${part#*-}")
    else
      list+=("$part")
    fi
  done
  ((${#list[@]} >= $1)) || return 0
  local IFS=,
  echo "${list[*]:0:$1}"
}
# The same paints, the program and its baselines, on one and on two processors: a laptop's cores.
for cpus in 1 2; do
  pinned=$(first_cpus "$cpus")
  if [[ -n $pinned ]] && command -v taskset >/dev/null; then
    echo "Running view_bench (view_turns_on_$cpus, pinned to processors $pinned) ..." >&2
    taskset -c "$pinned" "$bin/view_bench" --benchmark_filter='^Turns/' --benchmark_format=csv \
      >"$work/view_turns_on_$cpus.csv" 2>"$work/view_turns_on_$cpus.log"
  else
    echo "Not pinned to $cpus processor(s): taskset or the processors are missing." >&2
  fi
done
run_bench view_repaints view_bench '^Repaints/'
run_bench view_every_line view_bench '^EveryLine/'
run_bench print_bench print_bench '.'
# Sweeps differ by a few percent: compare medians of repeated runs.
run_bench document_bench document_bench '.' --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
# The simulator's figures and their FFTs in random turns, medians of seven; the brute-force sweep
# once.
run_bench simulator_bench simulator_bench '^(SlowSweepPreset|FastSweepFullBand|FastSweepFullBandFfts|IQPacket|IQPacketFfts)$' \
  --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
run_bench simulator_brute simulator_bench '^FastSweepFullBandBruteForce$'
run_bench cli_bench cli_bench '.' --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
run_bench host_bench host_bench '.' --benchmark_repetitions=7 --benchmark_report_aggregates_only=true

# field TABLE NAME COLUMN: a benchmark's column; times come in milliseconds.
field() {
  awk -F, -v name="$2" -v column="$3" '
    /^name,/ { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); index_of[h] = i }; next }
    index_of["name"] {
      n = $1; gsub(/"/, "", n); sub(/\/iterations:[0-9]+$/, "", n)
      if (n != name) next
      v = $(index_of[column])
      if (column == "real_time") {
        unit = $(index_of["time_unit"])
        scale = unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
        v *= scale
      }
      print v; exit
    }' "$work/$1.csv"
}

# Whole-process wall time of one run in microseconds (the shell's own clock: no process forked).
wall_us() {
  local t0=${EPOCHREALTIME/./}
  "$@" >/dev/null 2>&1
  echo $((${EPOCHREALTIME/./} - t0))
}
median_ms() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }

# The program's start-up and its two baselines (the window with the same menu and status bar, and
# a bare QMainWindow), given the same arguments, run in turns so that a busy spell of the machine
# falls on all three: "program menus bare", medians in milliseconds.
median_starts() {
  local app=() menus=() bare=()
  for ((r = 0; r < startup_runs; ++r)); do
    app+=("$(wall_us "$bin/first_frame" "$@")")
    menus+=("$(wall_us "$bin/empty_window" "$@")")
    bare+=("$(wall_us "$bin/empty_window" "$@" --bare)")
  done
  echo "$(median_ms "${app[@]}") $(median_ms "${menus[@]}") $(median_ms "${bare[@]}")"
}

echo "Timing start-ups ($startup_runs runs each) ..." >&2
# The table reads these six by name (${!app_var}).
# shellcheck disable=SC2034
read -r start_app_off start_menus_off start_bare_off < <(median_starts -platform offscreen)
# shellcheck disable=SC2034
start_app_x='' start_menus_x='' start_bare_x=''
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  if [[ -s $work/display ]]; then
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
    # shellcheck disable=SC2034
    read -r start_app_x start_menus_x start_bare_x < <(QT_QPA_PLATFORM=xcb median_starts)
  fi
fi

echo "Measuring peak memory ..." >&2
peak_trace=$("$bin/trace_memory" 1000000 2>/dev/null | awk '/^peak_kB/ { print $2 }')
peak_none=$("$bin/trace_memory" 0 2>/dev/null | awk '/^peak_kB/ { print $2 }')

# row WHAT FIGURE BASELINE-NAME BASELINE RATIO MARK
row() { printf '| %-34s | %12s | %-34s | %12s | %9s | %-24s |\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }
ms() { awk -v v="$1" 'BEGIN { if (v == "") print "-"; else printf "%.3f ms", v }'; }

# marked WHAT FIGURE BASELINE-NAME BASELINE RATIO OP LIMIT: a row whose ratio (or figure) must
# be OP LIMIT, OP one of <=, <, >= and "within" (LIMIT "low..high"); a missed mark is counted.
missed=0
marked() {
  local verdict
  verdict=$(awk -v v="${5%x}" -v op="$6" -v limit="$7" 'BEGIN {
    split(limit, range, /\.\./)
    if (v == "" || v == "-") ok = 0
    else if (op == "<=") ok = v + 0 <= limit + 0
    else if (op == "<") ok = v + 0 < limit + 0
    else if (op == ">=") ok = v + 0 >= limit + 0
    else ok = v + 0 >= range[1] + 0 && v + 0 <= range[2] + 0
    print ok ? "ok" : "MISSED" }')
  [[ $verdict == ok ]] || missed=$((missed + 1))
  row "$1" "$2" "$3" "$4" "$5" "$6 $7: $verdict"
}

echo
row "what" "figure" "baseline" "baseline" "ratio" "must be"
row "---" "---" "---" "---" "---" "---"
# The view's paints, each against the baselines timed in turns with it, on the same threads: a
# first paint (a new trace, coming from memory) no slower than the strong peer and near the floor,
# on every processor the bench may use and pinned to one and to two; a repaint near the drawing
# alone. Classic decimation, every line on its own, and the strong peer and the floor on the
# painting thread alone, as reported rows.
scan_threads=$(awk -F': ' '/^scan threads:/ { print $2; exit }' "$work/view_turns.log")
for shape in smooth noisy gappy nanruns; do
  for n in 1000000 4000000 16777216 67108864; do
    turns="Turns/$shape/$n"
    first=$(field view_turns "$turns" first_ms)
    peer=$(field view_turns "$turns" peer_ms) floor=$(field view_turns "$turns" floor_ms)
    classic=$(field view_turns "$turns" classic_ms) draw=$(field view_turns "$turns" draw_ms)
    repaint=$(field view_turns "$turns" repaint_ms)
    marked "first paint $shape $n" "$(ms "$first")" "(a) strong peer, ${scan_threads:-?} threads" "$(ms "$peer")" "$(ratio "$first" "$peer")" "<=" 1.0
    marked "" "" "(b) floor, ${scan_threads:-?} threads" "$(ms "$floor")" "$(ratio "$first" "$floor")" "<=" 1.15
    row "" "" "(c) classic decimation" "$(ms "$classic")" "$(ratio "$first" "$classic")" "reported"
    if [[ $n == 1000000 ]]; then
      every=$(field view_every_line "EveryLine/$shape/$n" real_time)
      if [[ $shape == noisy ]]; then
        marked "" "" "(d) every line" "$(ms "$every")" "$(ratio "$every" "$first")x" ">=" 50
      else
        row "" "" "(d) every line" "$(ms "$every")" "$(ratio "$every" "$first")x" "reported"
      fi
    fi
    peer_one=$(field view_turns "$turns" peer_one_thread_ms)
    floor_one=$(field view_turns "$turns" floor_one_thread_ms)
    row "" "" "(e) strong peer, one thread" "$(ms "$peer_one")" "$(ratio "$first" "$peer_one")" "reported"
    row "" "" "(f) floor, one thread" "$(ms "$floor_one")" "$(ratio "$first" "$floor_one")" "reported"
    for cpus in 1 2; do
      table=view_turns_on_$cpus
      [[ -s $work/$table.csv ]] || { row "first paint on $cpus processor(s)" "not run" "" "" "" ""; continue; }
      first_pinned=$(field "$table" "$turns" first_ms)
      peer_pinned=$(field "$table" "$turns" peer_ms)
      floor_pinned=$(field "$table" "$turns" floor_ms)
      marked "first paint on $cpus processor(s)" "$(ms "$first_pinned")" "strong peer, same processors" "$(ms "$peer_pinned")" \
        "$(ratio "$first_pinned" "$peer_pinned")" "<=" 1.0
      marked "" "" "floor, same processors" "$(ms "$floor_pinned")" "$(ratio "$first_pinned" "$floor_pinned")" "<=" 1.15
    done
    marked "repaint $shape $n" "$(ms "$repaint")" "drawing alone" "$(ms "$draw")" "$(ratio "$repaint" "$draw")" "<=" 2
  done
done
# A repaint reads none of the points: the same cost at any size, taken in turns.
for shape in smooth noisy gappy nanruns; do
  small=$(field view_repaints "Repaints/$shape" repaint_10000_ms)
  for n in 4000000 10000000; do
    big=$(field view_repaints "Repaints/$shape" "repaint_${n}_ms")
    if [[ $shape/$n == noisy/4000000 ]]; then
      marked "repaint $shape $n" "$(ms "$big")" "repaint of 10000 points" "$(ms "$small")" "$(ratio "$big" "$small")" "<=" 1.2
    else
      row "repaint $shape $n" "$(ms "$big")" "repaint of 10000 points" "$(ms "$small")" "$(ratio "$big" "$small")" "reported"
    fi
  done
done
# Linearity: the cost of each further point, as the slope between two sizes, beside the floor's.
slope() {  # shape counter n1 n2: nanoseconds per point from n1 to n2
  awk -v a="$(field view_turns "Turns/$1/$3" "$2")" -v b="$(field view_turns "Turns/$1/$4" "$2")" -v n1="$3" -v n2="$4" \
    'BEGIN { if (a == "" || b == "") print ""; else printf "%.3f", (b - a) * 1e6 / (n2 - n1) }'
}
for span in "1000000 4000000" "4000000 16777216" "16777216 67108864"; do
  read -r n1 n2 <<<"$span"
  program=$(slope noisy first_ms "$n1" "$n2") floor_slope=$(slope noisy floor_ms "$n1" "$n2")
  row "first paint slope $n1 to $n2" "$program ns/pt" "floor's slope" "$floor_slope ns/pt" \
    "$(ratio "$program" "$floor_slope")" "reported"
done
pdf=$(field print_bench Pdf/Merged real_time) pdf_every=$(field print_bench Pdf/EveryLine real_time)
marked "PDF of 1000000 points" "$(ms "$pdf")" "every line" "$(ms "$pdf_every")" "$(ratio "$pdf_every" "$pdf")x" ">=" 50
bytes=$(field print_bench Pdf/Merged bytes) bytes_every=$(field print_bench Pdf/EveryLine bytes)
marked "PDF size" "$(printf '%.0f B' "$bytes")" "every line" "$(printf '%.0f B' "$bytes_every")" "$(ratio "$bytes_every" "$bytes")x" ">=" 50
preview=$(field print_bench Preview/Merged real_time) preview_every=$(field print_bench Preview/EveryLine real_time)
marked "print-preview page repaint" "$(ms "$preview")" "every line" "$(ms "$preview_every")" "$(ratio "$preview_every" "$preview")x" ">=" 50
for display in off x; do
  app_var=start_app_$display menus_var=start_menus_$display bare_var=start_bare_$display
  [[ -n ${!app_var} ]] || continue
  where=$([[ $display == off ]] && echo offscreen || echo Xvfb)
  marked "start-up, $where" "${!app_var} ms" "same menu and status bar" "${!menus_var} ms" \
    "$(ratio "${!app_var}" "${!menus_var}")" "<=" 1.3
  row "" "" "bare QMainWindow" "${!bare_var} ms" "$(ratio "${!app_var}" "${!bare_var}")" "reported"
done
# The command and the library alone, timed in turns within each run; medians of the runs.
for sweep in "SlowSweep Slow Sweep, OK to repaint request" "FastSweepFullBand full-band Fast Sweep, same"; do
  name=${sweep%% *}
  marked "${sweep#* }" "$(ms "$(field document_bench "$name"_median command_ms)")" "library sweep call alone" \
    "$(ms "$(field document_bench "$name"_median library_ms)")" \
    "$(awk -v v="$(field document_bench "$name"_median ratio)" 'BEGIN { printf "%.2f", v }')" "<" 1.05
done
# The window makes the calls on the instrument thread and waits in a local event loop.
added=$(field document_bench SlowSweepOnInstrumentThread_median added_ms)
row "Slow Sweep, calls on the instrument thread" \
  "$(ms "$(field document_bench SlowSweepOnInstrumentThread_median command_ms)")" \
  "library sweep call alone" "$(ms "$(field document_bench SlowSweepOnInstrumentThread_median library_ms)")" "" ""
marked "  added by the thread and the wait" "$(ms "$added")" "" "" "$added" "<" "1 (ms)"
extra=$((peak_trace - peak_none))
row "peak memory, 1000000 points" "$peak_trace kB" "no trace" "$peak_none kB" "" ""
marked "  difference" "$extra kB" "the points: 8000000 B" "7812.5 kB" "$(ratio "$extra" 7812.5)" within 0.90..1.10
plain=$(field document_bench IQFill/plainloop_median real_time)
for fill in raw fm am; do
  t=$(field document_bench "IQFill/$fill"_median real_time)
  row "I/Q fill, $fill" "$(awk -v v="$t" 'BEGIN { printf "%.2f us", v * 1e3 }')" "plain loop, 512 values" \
    "$(awk -v v="$plain" 'BEGIN { printf "%.2f us", v * 1e3 }')" "$(ratio "$t" "$plain")" "reported"
done
# The simulator against the FFTs it takes (FFTW, the same sizes, planned once).
us() { awk -v v="$1" 'BEGIN { if (v == "") print "-"; else printf "%.2f us", v * 1e3 }'; }
full=$(field simulator_bench FastSweepFullBand_median real_time)
full_ffts=$(field simulator_bench FastSweepFullBandFfts_median real_time)
brute=$(field simulator_brute FastSweepFullBandBruteForce real_time)
marked "simulator full-band fast sweep" "$(ms "$full")" "its FFTs" "$(ms "$full_ffts")" "$(ratio "$full" "$full_ffts")" "<=" 20
row "" "" "every step in time" "$(ms "$brute")" "$(ratio "$brute" "$full")x" "reported"
packet=$(field simulator_bench IQPacket_median real_time) packet_ffts=$(field simulator_bench IQPacketFfts_median real_time)
marked "simulator I/Q packet" "$(us "$packet")" "its two FFTs" "$(us "$packet_ffts")" "$(ratio "$packet" "$packet_ffts")" "<=" 3
# The runner: `sweepdemo-cli slow` end to end against a C program making the same library calls,
# run in turns with the simulator's Initialize at 0; its full-band CSV against the row-by-row
# writer it had.
runner=() reference=()
for ((r = 0; r < startup_runs; ++r)); do
  runner+=("$(XEMBA_SIM_INIT_TIME_S=0 wall_us "$bin/sweepdemo-cli" slow)")
  reference+=("$(XEMBA_SIM_INIT_TIME_S=0 wall_us "$bin/cli_reference")")
done
marked "sweepdemo-cli slow, end to end" "$(median_ms "${runner[@]}") ms" "C program, same calls" \
  "$(median_ms "${reference[@]}") ms" "$(ratio "$(median_ms "${runner[@]}")" "$(median_ms "${reference[@]}")")" "<=" 1.3
csv_now=$(field cli_bench FullBandCsvOneBuffer_median real_time) csv_rows=$(field cli_bench FullBandCsvRowByRow_median real_time)
marked "full-band CSV written" "$(ms "$csv_now")" "row by row, as before" "$(ms "$csv_rows")" "$(ratio "$csv_rows" "$csv_now")x" ">=" 2
# A day of full-band sweeps, one a second, per sweep in each of the runner's stores: the
# database must take at most a quarter of the CSV's room.
echo "Measuring a day-long log's size ..." >&2
read -r log_csv log_db < <(TMPDIR=$work "$bin/log_size" 2>/dev/null |
  awk '/^csv_bytes_per_sweep/ { c = $2 } /^db_bytes_per_sweep/ { d = $2 } END { print c, d }')
kib() { awk -v v="$1" 'BEGIN { if (v == "") print "-"; else printf "%.0f KiB", v / 1024 }'; }
marked "day-long log per sweep, database" "$(kib "$log_db")" "the same as CSV" "$(kib "$log_csv")" \
  "$(ratio "$log_db" "$log_csv")" "<=" 0.25
# The SCPI server (bench/scpi_bench.cpp), each figure timed in turns with its baseline: a *IDN?
# round trip against a minimal line-echo server on the same loopback, sweeps through
# INIT;*OPC?;TRAC? against the runner's logger on the same slow sweep, and a full-band REAL,32
# trace with its sweep against the sweep alone.
cmake --build "$build" --target scpi_bench >/dev/null
run_bench scpi_idn scpi_bench '^IdnRoundTrip' --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
run_bench scpi_sweeps scpi_bench '^SweepThroughput' --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
run_bench scpi_transfer scpi_bench '^FullBandTransfer' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
idn=IdnRoundTrip/iterations:10_median
marked "SCPI *IDN? round trip" "$(field scpi_idn "$idn" idn_us) us" "line-echo server" \
  "$(field scpi_idn "$idn" echo_us) us" "$(awk -v v="$(field scpi_idn "$idn" ratio)" 'BEGIN { printf "%.2f", v }')" "<=" 1.5
sweeps=SweepThroughput/iterations:3_median
marked "SCPI sweeps, INIT;*OPC?;TRAC?" "$(field scpi_sweeps "$sweeps" server_sweeps_per_s) /s" \
  "runner's logger, same sweep" "$(field scpi_sweeps "$sweeps" logger_sweeps_per_s) /s" \
  "$(awk -v v="$(field scpi_sweeps "$sweeps" ratio)" 'BEGIN { printf "%.2f", v }')" ">=" 0.9
transfer=FullBandTransfer/iterations:5_median
marked "SCPI full-band REAL,32 trace" "$(ms "$(field scpi_transfer "$transfer" with_trace_ms)")" \
  "the sweep alone" "$(ms "$(field scpi_transfer "$transfer" sweep_ms)")" \
  "$(awk -v v="$(field scpi_transfer "$transfer" ratio)" 'BEGIN { printf "%.2f", v }')" "<=" 1.2
# The instrument host: a call's round trip adds at most 50 us to the library's own call, and a
# 2^24-point sweep's levels are not copied (what the host adds is under half of one copy).
trip_host=$(field host_bench RoundTripHost_median real_time)
trip_here=$(field host_bench RoundTripInProcess_median real_time)
us() { awk -v v="$1" 'BEGIN { if (v == "") print "-"; else printf "%.2f us", v * 1e3 }'; }
marked "call through the host (added us)" "$(us "$trip_host")" "library in this process" "$(us "$trip_here")" \
  "$(awk -v a="$trip_host" -v b="$trip_here" 'BEGIN { printf "%.1f", (a - b) * 1e3 }')" "<=" 50
sweep_host=$(field host_bench SweepHost_median real_time)
sweep_here=$(field host_bench SweepInProcess_median real_time)
copy=$(field host_bench CopyOfTheSweep_median real_time)
row "2^24-point sweep through the host" "$(ms "$sweep_host")" "library in this process" "$(ms "$sweep_here")" \
  "$(ratio "$sweep_host" "$sweep_here")" "reported"
marked "  added, against one copy" "$(ms "$(awk -v a="$sweep_host" -v b="$sweep_here" 'BEGIN { print a - b }')")" \
  "one copy of the levels" "$(ms "$copy")" \
  "$(awk -v a="$sweep_host" -v b="$sweep_here" -v c="$copy" 'BEGIN { if (c == "" || c == 0) print "-"; else printf "%.2f", (a - b) / c }')" "<" 0.5
echo
if ((missed > 0)); then
  echo "$missed mark(s) missed." >&2
  exit 1
fi
echo "Every mark reached." >&2
