# How many jobs a build runs at once: "-j N" (or -jN) among a command's
# arguments, else MORVANE_JOBS, else the machine's processors. Sourced with
# the command's arguments as `. scripts/lib/jobs.sh "$@"; set -- "${args[@]}"`:
# sets jobs, and args to the other arguments; the commands this one runs
# inherit the choice through MORVANE_JOBS.
jobs=${MORVANE_JOBS:-$(nproc)}
args=()
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=${2:-}; shift; [ $# -gt 0 ] && shift ;;
    -j[0-9]*) jobs=${1#-j}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
case $jobs in
  '' | *[!0-9]* | 0) echo "-j takes the number of jobs to run at once, 1 or more" >&2; exit 2 ;;
esac
export MORVANE_JOBS=$jobs
