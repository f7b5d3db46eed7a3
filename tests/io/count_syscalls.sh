#!/usr/bin/env bash
# The system calls of one package lookup, counted under strace, against the
# fewest the sharing rules allow: the loose-file probe, open, the lock, the
# entry, close.
set -euo pipefail
probe=$1 limit=$2
# Only the calls on files: the sanitizers and the allocator make calls of
# their own (memory maps, threads) that say nothing here, and the leak
# checker does not run under a tracer.
files=openat,open,creat,stat,lstat,newfstatat,fstat,statx,access,faccessat,read,pread64,readv,write,pwrite64,lseek,flock,fcntl,dup,close
calls() {
  ASAN_OPTIONS=detect_leaks=0 strace -e trace="$files" -o "trace.$1" "$probe" "$1" >/dev/null 2>&1
  wc -l <"trace.$1"
}
# Between 50 and 100 lookups, so what the start and the end of the program
# call cancels out (the sanitizers' few calls at the end vary a little; a
# whole call more per lookup is 50 more).
none=$(calls 50)
many=$(calls 100)
per=$(( (many - none) / 50 ))
echo "$per system calls per lookup (at most $limit)"
[ "$per" -le "$limit" ]
