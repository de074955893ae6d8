#!/usr/bin/env bash
# Exports the work tree's files as git tracks them into each DIR (made if missing):
#   scripts/export-tree.sh DIR...
# HEAD when no tracked file differs from it, as a clean clone has it; otherwise a commit of
# the tracked files as they are now (`git stash create`, on no branch, the work tree left
# alone), so uncommitted changes are exported too. Untracked files never are, so a file that
# was not added is missing here as it would be for someone who clones.
set -euo pipefail
cd "$(dirname "$0")/.."

die() { echo "export-tree: $*" >&2; exit 1; }
[ $# -ge 1 ] || die "usage: $0 DIR..."

# The index may hold stale times for a file touched but not changed, which diff-index would
# take for a change, and for which stash create then records nothing.
git update-index -q --refresh >/dev/null || true
if git diff-index --quiet HEAD --; then
  tree=HEAD
  echo "export-tree: HEAD ($(git rev-parse --short HEAD))"
else
  # The identity is only there because a commit needs one.
  tree=$(git -c user.name=export-tree -c user.email=export-tree@localhost stash create)
  [ -n "$tree" ] || die "the tracked files differ from HEAD, yet git stash create recorded nothing"
  echo "export-tree: the work tree's tracked files (uncommitted changes included)"
fi
for dir in "$@"; do
  mkdir -p "$dir"
  git archive --format=tar "$tree" | tar -x -C "$dir"
done
