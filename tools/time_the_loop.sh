#!/usr/bin/env bash
# How long the build and test loop takes, phase by phase, so that a change
# that slows it shows: the README's first command (to ponddist's output on
# the example) and its second (every test), each in a fresh clone of HEAD;
# .ci/run in another (its sections print their own times); and with
# --fresh-debian, tools/ci_in_fresh_debian.sh (BASE: a debootstrap tree to
# copy, as that script takes it). The commands are the README's own, read
# from it. Machines differ: compare figures of one machine, idle. For the
# figures of a 2-core machine on a larger one, run it under `taskset -c
# 0,1`; for a cold compile cache, with CCACHE_DIR naming an empty folder.
#   tools/time_the_loop.sh [--no-ci] [--fresh-debian [BASE]]
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
run_ci=yes fresh=no base=""
while [ $# -gt 0 ]; do
  case $1 in
    --no-ci) run_ci=no ;;
    --fresh-debian) fresh=yes; base=${2:-}; [ $# -gt 1 ] && shift ;;
    *) echo "usage: $0 [--no-ci] [--fresh-debian [BASE]]" >&2; exit 2 ;;
  esac
  shift
done

# The README's two set-up commands: the indented lines that start with the
# prerequisites' installer, in order.
mapfile -t commands < <(grep -E '^    tools/install_prerequisites\.sh' "$repo/README.md" | sed 's/^    //')
[ ${#commands[@]} -ge 2 ] || { echo "time_the_loop: the README's two commands are not found" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=()
# Run `command` in `folder`, its output in the log; note how long it took.
logOf() { printf '%s/%s.log' "$work" "$(printf '%s' "$1" | tr -c 'A-Za-z0-9' '_')"; }
phase() {
  local name=$1 folder=$2 command=$3 started=$SECONDS
  echo "== $name: $command" >&2
  if ! (cd "$folder" && bash -c "$command") >"$(logOf "$name")" 2>&1; then
    tail -n 30 "$(logOf "$name")" >&2
    echo "time_the_loop: $name failed" >&2
    exit 1
  fi
  results+=("$(printf '%-28s %3d:%02d' "$name" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)))")
}

git clone -q "$repo" "$work/clone"
phase "first command" "$work/clone" "${commands[0]}"
grep -q 'The max distance is: ' "$(logOf "first command")" || { echo "time_the_loop: no ponddist output" >&2; exit 1; }
phase "second command" "$work/clone" "${commands[1]}"
if [ "$run_ci" = yes ]; then
  git clone -q "$repo" "$work/ci"
  # The shared schemas beside the clone, as CI has them beside its own.
  [ -d "$repo/../shared" ] && cp -r "$repo/../shared" "$work/shared"
  phase ".ci/run" "$work/ci" "bash .ci/run"
  grep -E '^== ' "$(logOf ".ci/run")" >&2 || true
fi
if [ "$fresh" = yes ]; then
  phase "fresh Debian check" "$repo" "tools/ci_in_fresh_debian.sh $base"
fi
printf '%s\n' "${results[@]}"
