#!/usr/bin/env bash
# Runs a test binary with fsyncs of the system made to fail with EIO,
# through strace's fault injection: "file" fails the first (the report's own
# file), "folder" the second and the fourth (its folder's, after the rename,
# in a test that saves twice). Fails unless the fault was really injected.
#   tests/save/with_failed_sync.sh file|folder TEST_BINARY [ARGS]
set -u
which=$1
shift
case "$which" in
  file) when=1 ;;
  folder) when=2+2 ;;
  *) echo "with_failed_sync: file or folder" >&2; exit 2 ;;
esac
log=$(mktemp)
trap 'rm -f "$log"' EXIT
MORVANE_FAILED_SYNC=$which strace -f -qq -o "$log" -e trace=fsync -e inject=fsync:error=EIO:when=$when "$@"
code=$?
if ! grep -q 'EIO.*INJECTED' "$log"; then
  echo "with_failed_sync: no fsync failed; the test did not run its case" >&2
  exit 1
fi
exit $code
