#!/usr/bin/env bash
# Runs two builds of pendrake-cli over the same inputs and fails on any byte that differs:
# drawings, printed statistics, messages and exit codes of generate, layout, calc and
# template, on the bundled catalogue, the example and the fuzz seeds.
#
#   scripts/compare-outputs.sh OLD_CLI NEW_CLI [CATALOGUE_FOLDER]
#
# Keep a copy of build/bin/pendrake-cli before a change that must not alter any output,
# then compare it with the new build. CATALOGUE_FOLDER holds the built templates
# (default build/bin/temp).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "${1:?usage: compare-outputs.sh OLD_CLI NEW_CLI [CATALOGUE_FOLDER]}")
new=$(realpath "${2:?usage: compare-outputs.sh OLD_CLI NEW_CLI [CATALOGUE_FOLDER]}")
catalogue=$(realpath "${3:-$here/build/bin/temp}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pendrake-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One case: runs the CLI in a folder of its own, so that printed paths are the same for
# both builds, and keeps exit code, stdout, stderr and every file written.
run_case() {
    local cli=$1 out=$2 name=$3
    shift 3
    local dir="$out/$name"
    mkdir -p "$dir/files"
    local rc=0
    (cd "$dir/files" && "$cli" "$@" >"$dir/stdout" 2>"$dir/stderr") || rc=$?
    echo "$rc" >"$dir/rc"
}

# Parameter sets that reach the error paths: every box zero, negative, huge, and the
# breaking sets a pattern's source lists.
value_sets() {
    local src=$1
    echo "zero|$(for i in $(seq 1 20); do printf -- '--set %d=0 ' "$i"; done)"
    echo "neg|$(for i in $(seq 1 20); do printf -- '--set %d=-7 ' "$i"; done)"
    echo "big|$(for i in $(seq 1 20); do printf -- '--set %d=99999 ' "$i"; done)"
    echo "one|$(for i in $(seq 1 20); do printf -- '--set %d=1 ' "$i"; done)"
    if [[ -f $src ]]; then
        grep -E '^#! (breaks|second)' "$src" | while IFS=$'\t' read -r tag rest; do
            local label sets
            if [[ $tag == '#! second' ]]; then label=second; sets=$rest
            else label="breaks${rest%%$'\t'*}"; sets=${rest#*$'\t'}; fi
            local args=""
            for s in $sets; do args+="--set $s "; done
            echo "$label|$args"
        done
    fi
}

collect() {
    local cli=$1 out=$2
    local n=0
    while IFS= read -r -d '' lay; do
        n=$((n + 1))
        local key="lay$n" src="${lay}.txt"
        # Boxes of unused rows are refused; those cases still compare their message.
        for fmt in dxf dxf2000 svg; do
            run_case "$cli" "$out" "$key.gen.$fmt" generate "$lay" -o "out.$fmt" --format "$fmt"
        done
        # The value sets reach the run's checks and messages; their drawings in the
        # system's own form, named, as generate writes the cutting form unless told.
        while IFS='|' read -r label args; do
            # shellcheck disable=SC2086
            run_case "$cli" "$out" "$key.gen.$label" generate "$lay" -o out.dxf --format dxf $args
        done < <(value_sets "$(dirname "$lay")/$(basename "$lay").txt")
        run_case "$cli" "$out" "$key.dump" template dump "$lay"
        run_case "$cli" "$out" "$key.check" template check "$lay"
        [[ -f $src ]] && run_case "$cli" "$out" "$key.build" template build "$src" -o built.lay
        local drawing="$out/$key.gen.dxf/files/out.dxf"
        if [[ -f $drawing ]]; then
            local variants=("plain|" "rot|--rotate" "mir|--mirror" "rotmir|--rotate --mirror --rotate"
                            "rm|--remove-group 1000 --remove-group 1100" "rest|--remove-group 1000 --restore")
            for v in "${variants[@]}"; do
                local label=${v%%|*} args=${v#*|}
                for fmt in dxf dxf2000 svg; do
                    # shellcheck disable=SC2086
                    run_case "$cli" "$out" "$key.lay.$label.$fmt" layout "../../$key.gen.dxf/files/out.dxf" -o "out.$fmt" --format "$fmt" $args
                done
            done
        fi
    done < <(find "$catalogue" "$here/examples" "$here/fuzz/corpus" "$here/tests" -name '*.lay' -type f -print0 | sort -z)
    n=0
    while IFS= read -r -d '' dxf; do
        n=$((n + 1))
        run_case "$cli" "$out" "dxf$n.plain" layout "$dxf" -o out.dxf
        run_case "$cli" "$out" "dxf$n.cut" layout "$dxf" -o out.dxf --format dxf2000 --rotate
    done < <(find "$here/tests" -name '*.dxf' -type f -print0 | sort -z)
    n=0
    local exprs=("1+2*3" "10/0" "0/0" "SQR(-1)" "SQR(2)" "ATN(1)*4" "-5+3" "((1)" "1+" "" "ASN(2)"
                 "2^0.5" "9999999999999999*99" "TAN(90)" "LOG(0)" "EXP(1000)" "1E400" "ABC" "3MOD0")
    for e in "${exprs[@]}"; do
        n=$((n + 1))
        run_case "$cli" "$out" "calc$n" calc -- "$e"
    done
    for seed in "$here"/fuzz/corpus/calc_dealer/*; do
        n=$((n + 1))
        run_case "$cli" "$out" "calc$n" calc -- "$(tr -d '\000' <"$seed")"
    done
}

collect "$old" "$work/old"
collect "$new" "$work/new"
cases=$(find "$work/old" -name rc | wc -l)
if diff -r "$work/old" "$work/new" >"$work/diff.txt"; then
    echo "compare-outputs: $cases cases, every output byte-identical"
else
    head -40 "$work/diff.txt"
    echo "compare-outputs: outputs differ ($(grep -c '^diff\|^Only' "$work/diff.txt") files)" >&2
    exit 1
fi
