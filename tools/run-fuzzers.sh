#!/usr/bin/env bash
# Runs every fuzz harness of a fuzz build for a number of seconds each, at
# most `parallel` at once, and prints per harness the executions, the
# coverage reached (libFuzzer's edges "cov" and features "ft") and whether it
# crashed, timed out or ran out of memory.
#     tools/run-fuzzers.sh <fuzz build folder> <seconds> [parallel] [harness...]
# Each harness starts from its kept corpus (tests/fuzz/corpus/<name>) and
# grows a working corpus in <build>/fuzz-work/<name>/corpus; an input that
# fails lands in <build>/fuzz-work/<name>/ as crash-*, timeout-*, oom-* or
# leak-*. Extra read-only seeds may lie in <build>/fuzz-seeds/<name>/.
# AddressSanitizer keeps freed memory aside (64 MB here) to catch late uses;
# that counts towards the 512 MB limit. Exit status 1 when any harness failed.
set -uo pipefail
build=$1
seconds=$2
parallel=${3:-1}
shift 3 2>/dev/null || shift $#
source_dir=$(cd "$(dirname "$0")/.." && pwd)
harness_dir="$build/fuzz-harnesses"

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
    for program in "$harness_dir"/fuzz_*; do
        [[ -x "$program" ]] && names+=("$(basename "$program" | sed 's/^fuzz_//')")
    done
fi
[[ ${#names[@]} -gt 0 ]] || { echo "no fuzz harnesses in $harness_dir"; exit 1; }

run_one() {
    local name=$1
    local work="$build/fuzz-work/$name"
    mkdir -p "$work/corpus"
    rm -f "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*
    local seeds=("$source_dir/tests/fuzz/corpus/$name")
    [[ -d "$build/fuzz-seeds/$name" ]] && seeds+=("$build/fuzz-seeds/$name")
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=64 \
    LSAN_OPTIONS=suppressions=$source_dir/tools/lsan-suppressions.txt:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    QT_QPA_PLATFORM=offscreen \
        "$harness_dir/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=2 \
        -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "${seeds[@]}" \
        >"$work/log.txt" 2>&1
    echo $? >"$work/status"
}

running=0
for name in "${names[@]}"; do
    run_one "$name" &
    running=$((running + 1))
    if [[ $running -ge $parallel ]]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-22s %12s %8s %8s %8s  %s\n' harness executions cov ft corpus result
for name in "${names[@]}"; do
    work="$build/fuzz-work/$name"
    log="$work/log.txt"
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$')
    [[ -n "$execs" ]] || execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last")
    cov=$(grep -oE 'cov: [0-9]+' <<<"$last" | grep -oE '[0-9]+')
    ft=$(grep -oE 'ft: [0-9]+' <<<"$last" | grep -oE '[0-9]+')
    corpus=$(grep -oE 'corp: [0-9]+' <<<"$last" | grep -oE '[0-9]+')
    artefacts=$(ls "$work" | grep -E '^(crash|timeout|oom|leak|slow-unit)-' | tr '\n' ' ')
    result=ok
    if [[ "$(cat "$work/status")" != 0 || -n "$artefacts" ]]; then
        result="FAILED ${artefacts:-exit $(cat "$work/status")} (see $log)"
        failed=1
    fi
    printf '%-22s %12s %8s %8s %8s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$result"
done
exit $failed
