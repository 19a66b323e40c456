#!/usr/bin/env bash
# Runs every libFuzzer program of BIN_DIR for SECONDS each, at most JOBS at a time, each in
# RUN_DIR/<target> (the harnesses write fixed file names into their working directory)
# with its seed corpus CORPUS_DIR/<target>. New inputs go to RUN_DIR/<target>/corpus,
# never into the seed corpus; a failing input to RUN_DIR/<target>/findings/. Prints each
# target's final figures; exits 1 when any target failed, naming its input.
#   run_targets.sh BIN_DIR CORPUS_DIR RUN_DIR SECONDS JOBS
set -uo pipefail
[ $# -eq 5 ] || { echo "usage: $0 BIN_DIR CORPUS_DIR RUN_DIR SECONDS JOBS" >&2; exit 2; }
bin_dir=$(realpath "$1") corpus_dir=$(realpath "$2") run_dir=$3 seconds=$4 jobs=$5
mkdir -p "$run_dir" && run_dir=$(realpath "$run_dir")

# One target: its inputs may be as long as its largest seed (the largest scenario the
# format holds is a seed), and no shorter than libFuzzer's usual 4096 bytes.
fuzz_one() {
    local program=$1 name dir seeds max_len
    name=$(basename "$program" _fuzz)
    dir=$run_dir/$name seeds=$corpus_dir/$name
    if [ ! -d "$seeds" ] || [ -z "$(ls -A "$seeds")" ]; then
        echo "no seed corpus in $seeds" > "$run_dir/$name.log"
        return 1
    fi
    rm -rf "$dir/findings" && mkdir -p "$dir/corpus" "$dir/findings"
    max_len=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -1)
    [ "$max_len" -ge 4096 ] || max_len=4096
    (cd "$dir" && "$program" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
        -artifact_prefix="$dir/findings/" -print_final_stats=1 "$dir/corpus" "$seeds") \
        > "$run_dir/$name.log" 2>&1
}

programs=("$bin_dir"/*_fuzz)
declare -A pid_of
for program in "${programs[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    fuzz_one "$program" &
    pid_of[$program]=$!
done

failed=0
printf '%-18s %12s %8s %7s %7s\n' target execs exec/s cov ft
for program in "${programs[@]}"; do
    name=$(basename "$program" _fuzz) log=$run_dir/$(basename "$program" _fuzz).log
    if ! wait "${pid_of[$program]}"; then
        failed=1
        echo "FAILED: $name (log: $log)"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5
        for input in "$run_dir/$name"/findings/*; do [ -e "$input" ] && echo "  input: $input"; done
        continue
    fi
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)
    printf '%-18s %12s %8s %7s %7s\n' "$name" \
        "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")" \
        "$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")" \
        "$(sed -E -n 's/.* cov: ([0-9]+) .*/\1/p' <<<"$done_line")" \
        "$(sed -E -n 's/.* ft: ([0-9]+) .*/\1/p' <<<"$done_line")"
done
if [ "$failed" -ne 0 ]; then
    echo "A failing input belongs in tests/fuzz/crashes/<target>/ once its fault is mended: the replay test replays it."
fi
exit "$failed"
