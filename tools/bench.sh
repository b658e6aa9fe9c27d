#!/usr/bin/env bash
# Builds the benchmarks in release mode into build-bench/, runs them all, and prints one table:
# each figure beside its baseline from the same run, the ratio, and the mark it must reach.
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
  first_frame empty_window trace_memory >/dev/null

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

run_bench() {  # name, filter, options: Google Benchmark CSV into $work/name.csv
  echo "Running $1 ..." >&2
  "$bin/$1" --benchmark_filter="$2" --benchmark_format=csv "${@:3}" >"$work/$1.csv" 2>/dev/null
}
run_bench view_bench '(Merged|EveryLine|Floor)/(smooth|noisy)/'
run_bench print_bench '.'
# Sweeps differ by a few percent: compare medians of repeated runs.
run_bench document_bench '.' --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
run_bench simulator_bench '^(SlowSweepPreset|FastSweepFullBand|IqPacket)$'

# field FILE NAME COLUMN: a benchmark's column; times come in milliseconds.
field() {
  awk -F, -v name="$2" -v column="$3" '
    /^name,/ { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); index_of[h] = i }; next }
    index_of["name"] {
      n = $1; gsub(/"/, "", n)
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

# The program's and the empty window's start-ups, given the same arguments, run in turns so that
# a busy spell of the machine falls on both: "program empty", medians in milliseconds.
median_starts() {
  local app=() empty=()
  for ((r = 0; r < startup_runs; ++r)); do
    app+=($(wall_us "$bin/first_frame" "$@"))
    empty+=($(wall_us "$bin/empty_window" "$@"))
  done
  echo "$(median_ms "${app[@]}") $(median_ms "${empty[@]}")"
}

echo "Timing start-ups ($startup_runs runs each) ..." >&2
read -r start_app_off start_empty_off < <(median_starts -platform offscreen)
start_app_x= start_empty_x=
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  if [[ -s $work/display ]]; then
    export DISPLAY=:$(head -n1 "$work/display")
    read -r start_app_x start_empty_x < <(QT_QPA_PLATFORM=xcb median_starts)
  fi
fi

echo "Measuring peak memory ..." >&2
peak_trace=$("$bin/trace_memory" 1000000 2>/dev/null | awk '/^peak_kB/ { print $2 }')
peak_none=$("$bin/trace_memory" 0 2>/dev/null | awk '/^peak_kB/ { print $2 }')

paint_instructions=
if command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null; then
  echo "Counting instructions of one paint under callgrind ..." >&2
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    --toggle-collect='CSweepDemoView::OnDraw*' "$bin/view_bench" \
    --benchmark_filter='^Merged/noisy/1000000$' --benchmark_min_time=0.000001 >/dev/null 2>&1
  # The paint without its two texts, whose first drawing loads the font.
  paint_instructions=$(callgrind_annotate --inclusive=yes "$work/callgrind.out" 2>/dev/null | awk '
    { gsub(/,/, "", $1) }
    /CSweepDemoView::OnDraw/ { draw = $1 }
    /QtDC::TextOut/ { text = $1 }
    END { if (draw) printf "%.1f", (draw - text) / 1e6 }')
fi

# row WHAT FIGURE BASELINE-NAME BASELINE RATIO MARK
row() { printf '| %-34s | %12s | %-26s | %12s | %9s | %-24s |\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }
ms() { awk -v v="$1" 'BEGIN { if (v == "") print "-"; else printf "%.3f ms", v }'; }

echo
row "what" "figure" "baseline" "baseline" "ratio" "must be"
row "---" "---" "---" "---" "---" "---"
for shape in smooth noisy; do
  for n in 512 10000 100000 1000000 4000000; do
    merged=$(field view_bench "Merged/$shape/$n" real_time)
    every=$(field view_bench "EveryLine/$shape/$n" real_time)
    floor=$(field view_bench "Floor/$shape/$n" real_time)
    row "paint $shape $n" "$(ms "$merged")" "(a) every line" "$(ms "$every")" \
      "$(ratio "$every" "$merged")x" "$([[ $shape/$n == noisy/1000000 ]] && echo '>= 50x faster' || echo 'reported')"
    row "" "" "(b) floor" "$(ms "$floor")" "$(ratio "$merged" "$floor")" \
      "$([[ $n -ge 100000 ]] && echo '<= 1.5' || echo '-')"
  done
done
for n in 100000 1000000 4000000; do
  row "noisy paint per point, $n" "$(awk -v t="$(field view_bench "Merged/noisy/$n" real_time)" -v n=$n 'BEGIN { printf "%.2f ns", t * 1e6 / n }')" "" "" "" "linear in n"
done
if [[ -n $paint_instructions ]]; then
  row "paint noisy 1000000, instructions" "${paint_instructions}M" "callgrind, without texts" "" "" "reported"
fi
pdf=$(field print_bench Pdf/Merged real_time) pdf_every=$(field print_bench Pdf/EveryLine real_time)
row "PDF of 1000000 points" "$(ms "$pdf")" "every line" "$(ms "$pdf_every")" "$(ratio "$pdf_every" "$pdf")x" ">= 50x faster"
bytes=$(field print_bench Pdf/Merged bytes) bytes_every=$(field print_bench Pdf/EveryLine bytes)
row "PDF size" "$(printf '%.0f B' "$bytes")" "every line" "$(printf '%.0f B' "$bytes_every")" "$(ratio "$bytes_every" "$bytes")x" ">= 50x smaller"
preview=$(field print_bench Preview/Merged real_time) preview_every=$(field print_bench Preview/EveryLine real_time)
row "print-preview page repaint" "$(ms "$preview")" "every line" "$(ms "$preview_every")" "$(ratio "$preview_every" "$preview")x" ">= 50x faster"
row "start-up, offscreen" "$start_app_off ms" "empty QMainWindow" "$start_empty_off ms" "$(ratio "$start_app_off" "$start_empty_off")" "<= 1.3"
if [[ -n $start_app_x ]]; then
  row "start-up, Xvfb" "$start_app_x ms" "empty QMainWindow" "$start_empty_x ms" "$(ratio "$start_app_x" "$start_empty_x")" "<= 1.3"
fi
# The command and the library alone, timed in turns within each run; medians of the runs.
for sweep in "SlowSweep Slow Sweep, OK to repaint request" "FastSweepFullBand full-band Fast Sweep, same"; do
  name=${sweep%% *}
  row "${sweep#* }" "$(ms "$(field document_bench "$name"_median command_ms)")" "library sweep call alone" \
    "$(ms "$(field document_bench "$name"_median library_ms)")" \
    "$(awk -v v="$(field document_bench "$name"_median ratio)" 'BEGIN { printf "%.2f", v }')" "< 1.05"
done
extra=$((peak_trace - peak_none))
row "peak memory, 1000000 points" "$peak_trace kB" "no trace" "$peak_none kB" "" ""
row "  difference" "$extra kB" "the points: 8000000 B" "7812.5 kB" "$(ratio "$extra" 7812.5)" "0.90 to 1.10"
plain=$(field document_bench IQFill/plainloop_median real_time)
for fill in raw fm am; do
  t=$(field document_bench "IQFill/$fill"_median real_time)
  row "I/Q fill, $fill" "$(awk -v v="$t" 'BEGIN { printf "%.2f us", v * 1e3 }')" "plain loop, 512 values" \
    "$(awk -v v="$plain" 'BEGIN { printf "%.2f us", v * 1e3 }')" "$(ratio "$t" "$plain")" "reported"
done
packet=$(field simulator_bench IqPacket real_time)
row "simulator I/Q packet" "$(awk -v v="$packet" 'BEGIN { printf "%.2f us", v * 1e3 }')" "plain loop, 512 values" \
  "$(awk -v v="$plain" 'BEGIN { printf "%.2f us", v * 1e3 }')" "$(ratio "$packet" "$plain")" "reported"
