#!/usr/bin/env bash
# Makes each system call of a save fail in turn, once with each error a disk,
# a file system or a signal can give, and checks every time that what the
# save told matches what is on disk (tools/save_under_fault.cpp). Fails unless
# every fault was really injected.
#   tests/save/save_under_faults.sh SAVE_UNDER_FAULT_BINARY
set -u
bin=$1
errors=(ENOSPC EDQUOT EIO EPERM EACCES EROFS EBUSY ENOSYS EOPNOTSUPP EINTR)
scenes=(new rename inplace shorter link)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The save's calls, each as "NAME INDEX": the INDEX-th call of NAME in the whole
# run, between the two marker calls that bracket the save.
calls_of() {
  local scene=$1 dir
  dir=$(mktemp -d "$work/dry.XXXXXX")
  strace -qq -o "$dir.log" "$bin" "$scene" "$dir" >/dev/null || return 1
  # memory calls are the allocator's, not the save's
  awk '
    { name = $0; sub(/\(.*/, "", name); if (name !~ /^[a-z0-9_]+$/) next; n[name]++ }
    name == "getppid" { inside = 1; next }
    name == "getsid" { inside = 0 }
    inside && name !~ /^(brk|mmap|munmap|mremap|madvise)$/ { print name, n[name] }
  ' "$dir.log"
  rm -rf "$dir" "$dir.log"
}

# One run: the fault given by strace's inject options; prints a line on failure.
run() {
  local scene=$1 name=$2 index=$3 fault=$4 expect=${5:-}
  local dir log
  dir=$(mktemp -d "$work/run.XXXXXX")
  log=$dir.log
  local said code attempt
  # a run whose fault did not reach the call is run once more before it counts
  for attempt in 1 2; do
    rm -rf "$dir" && mkdir "$dir"
    said=$(strace -qq -o "$log" -e trace="$name" -e inject="$name:$fault:when=$index" "$bin" "$scene" "$dir" $expect 2>&1)
    code=$?
    grep -q -E 'INJECTED|killed by SIGKILL' "$log" && break
  done
  if ! grep -q -E 'INJECTED|killed by SIGKILL' "$log"; then
    echo "FAIL $scene $name#$index $fault: the fault was not injected (exit $code: $said; $(grep -c . "$log") calls traced)"
  elif [ "$fault" = signal=KILL ]; then
    # killed between naming the new file and renaming it over the old one,
    # the one call in which a whole report may stay under a temporary name
    local killed=--killed
    [ "$name" = renameat ] && killed=--killed-renaming
    "$bin" "$scene" "$dir" $killed >/dev/null || echo "FAIL $scene $name#$index killed: $("$bin" "$scene" "$dir" $killed)"
  elif [ $code -ne 0 ]; then
    echo "FAIL $scene $name#$index $fault: $said"
  fi
  rm -rf "$dir" "$log"
}
export -f run
export bin work

jobs=$work/jobs
: >"$jobs"
for scene in "${scenes[@]}"; do
  calls=$(calls_of "$scene") || { echo "save_under_faults: $scene does not run without a fault" >&2; exit 1; }
  [ -n "$calls" ] || { echo "save_under_faults: no call of the save seen in $scene" >&2; exit 1; }
  while read -r name index; do
    for e in "${errors[@]}"; do echo "$scene $name $index error=$e" >>"$jobs"; done
    echo "$scene $name $index signal=KILL" >>"$jobs"
  done <<<"$calls"
done
# The crash windows of the write in place, with the outcome they must have:
# killed right after the space is reserved, the old text stays as it was (no
# growth); without a reservation, a full disk leaves every old byte intact.
first_write=$(calls_of inplace | awk '$1 == "pwrite64" { print $2; exit }')
echo "inplace pwrite64 $first_write signal=KILL" >>"$jobs"

count=$(wc -l <"$jobs")
failures=$(xargs -P "$(nproc)" -L 1 bash -c 'run "$@"' _ <"$jobs")
# Two faults at once are beyond a single inject: the full disk without a reservation.
dir=$(mktemp -d "$work/nofallocate.XXXXXX")
said=$(strace -qq -o "$dir.log" -e trace=fallocate,pwrite64 -e inject=fallocate:error=EOPNOTSUPP \
  -e inject=pwrite64:error=ENOSPC:when="$first_write" "$bin" inplace "$dir" kept 2>&1) ||
  failures+=$'\n'"FAIL full disk without a reservation: $said"
[ "$(grep -c INJECTED "$dir.log")" -ge 2 ] || failures+=$'\n'"FAIL full disk without a reservation: not injected"
failures=$(printf '%s\n' "$failures" | sed '/^$/d')
if [ -n "$failures" ]; then
  printf '%s\n' "$failures"
  echo "save_under_faults: $(printf '%s\n' "$failures" | wc -l) of $((count + 1)) faults disagree with the disk" >&2
  exit 1
fi
echo "save_under_faults: $((count + 1)) faults injected into $(echo "${scenes[@]}" | wc -w) scenes, every answer matches the disk"
