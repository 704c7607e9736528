#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and fuzzes each for a bounded time
# (VELTRANO_FUZZ_SECONDS, 60 unless set), starting from a copy of the corpus
# kept in fuzz/corpus, so the committed corpus does not grow. Inputs that break
# a property are kept in <build>/artifacts. The build folder is build-fuzz
# unless VELTRANO_FUZZ_DIR names another; VELTRANO_WERROR=ON makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir="${VELTRANO_FUZZ_DIR:-build-fuzz}"
seconds="${VELTRANO_FUZZ_SECONDS:-60}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTRANO_FUZZ=ON -DVELTRANO_BUILD_TESTS=OFF -DVELTRANO_WERROR="${VELTRANO_WERROR:-OFF}"
cmake --build "$dir" -j"$(nproc)" --target fuzzers

mapfile -t targets <"$dir/fuzz/targets.txt"
work="$dir/fuzz-work"
rm -rf "$work" && mkdir -p "$work" "$dir/artifacts"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fuzz_one() {
  local target=$1
  mkdir -p "$work/$target"
  cp -r "fuzz/corpus/$target/." "$work/$target/"
  local status=0
  "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=6000 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" "$work/$target" \
    >"$work/$target.log" 2>&1 || status=$?
  echo "$status" >"$work/$target.status"
}

# As many targets at once as there are cores, at most all of them.
parallel=$(nproc)
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  fuzz_one "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
  if [[ "$(cat "$work/$target.status")" == 0 ]]; then
    echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$') runs, no property broken"
  else
    failed+=("$target")
    echo "fuzz_$target: FAILED" && tail -n 40 "$work/$target.log"
  fi
done
echo "fuzzing: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
