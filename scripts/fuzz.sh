#!/usr/bin/env bash
# Runs the fuzz targets of build/clang (built by scripts/test.sh) for SECONDS
# each, at most FUZZ_JOBS (default 4) at once and at low priority:
#   scripts/fuzz.sh 600                 every target ten minutes
#   scripts/fuzz.sh 60 prefs_fuzzer     one target a minute
# Each starts from seeds made of the game's real files and keeps what it
# learns in build/clang/fuzz/corpus/<target>; an input that crashes, leaks or
# hangs a target is written to build/clang/fuzz/found/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
build=build/clang
bin="$build/fuzz"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script_fuzzer content_list_fuzzer bundle_fuzzer prefs_fuzzer
                                      save_record_fuzzer table_fuzzer template_fuzzer skeleton_fuzzer)
jobs="${FUZZ_JOBS:-4}"

# Seeds: the built chapter scripts, tables, templates and skeletons as they
# stand, and what fuzz_seeds writes with the game's own writers.
seeds="$bin/seeds"
rm -rf "$seeds"
"$bin/fuzz_seeds" "$seeds"
mkdir -p "$seeds/template" "$seeds/skeleton" "$seeds/table"
find assets/Resources/Prefabs -name '*.json' -exec cp -t "$seeds/template" {} +
find assets/Resources/Spine assets/Resources/Ch -name '*.json' -exec cp -t "$seeds/skeleton" {} +
find content/tables -name '*.json' -exec cp -t "$seeds/table" {} +
seed_dirs() {
  case "$1" in
    script_fuzzer) echo "tools/fuzz/seeds $build/assets/StreamingAssets/Adv/Bin" ;;
    content_list_fuzzer) echo "$seeds/content_list" ;;
    bundle_fuzzer) echo "$seeds/bundle" ;;
    prefs_fuzzer) echo "$seeds/prefs" ;;
    save_record_fuzzer) echo "$seeds/save" ;;
    table_fuzzer) echo "$seeds/table" ;;
    template_fuzzer) echo "$seeds/template" ;;
    skeleton_fuzzer) echo "$seeds/skeleton" ;;
    *) echo "unknown fuzz target $1" >&2; return 1 ;;
  esac
}

mkdir -p "$bin/found" "$bin/logs"
run_one() {
  local t="$1" dirs
  dirs="$(seed_dirs "$t")"
  mkdir -p "$bin/corpus/$t"
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    nice -n 10 "$bin/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$bin/found/$t-" "$bin/corpus/$t" $dirs >"$bin/logs/$t.log" 2>&1
}

failed=0
pids=()
names=()
report() {
  local t="$1" rc="$2" runs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$bin/logs/$t.log" | grep -o '[0-9]*$' || true)"
  if [ "$rc" -eq 0 ]; then
    echo "fuzz: $t: ${runs:-?} executions in ${seconds}s, nothing found"
  else
    echo "fuzz: $t: FOUND something (exit $rc); see $bin/logs/$t.log and $bin/found/"
    failed=1
  fi
}
for t in "${targets[@]}"; do
  seed_dirs "$t" >/dev/null
  while [ ${#pids[@]} -ge "$jobs" ]; do
    rc=0
    wait "${pids[0]}" || rc=$?
    report "${names[0]}" "$rc"
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  done
  run_one "$t" &
  pids+=($!)
  names+=("$t")
done
for i in "${!pids[@]}"; do
  rc=0
  wait "${pids[$i]}" || rc=$?
  report "${names[$i]}" "$rc"
done
exit "$failed"
