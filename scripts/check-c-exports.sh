#!/usr/bin/env bash
# The C interface's exports: every function the header declares is exported by the library,
# under the C interface's own version node, and that node holds nothing else.
#   scripts/check-c-exports.sh <library> <node>
set -euo pipefail
library=${1:?usage: $0 <library> <node>}
node=${2:?usage: $0 <library> <node>}
header="$(dirname "$0")/../src/capi/vexlo_c.h"

declared=$(grep -o 'VEXLO_CALL vexlo_[a-z0-9_]*' "$header" | sed 's/^VEXLO_CALL //' | sort)
# objdump -T: ... <version> <name>; the node's own entry (its name in the version column) aside.
in_node=$(objdump -T "$library" | awk -v node="$node" 'NF >= 2 && $(NF-1) == node && $NF != node { print $NF }' | sort)
prefixed=$(objdump -T "$library" | awk 'NF >= 2 && $NF ~ /^vexlo_/ { print $NF }' | sort -u)

status=0
if [ "$declared" != "$in_node" ]; then
  echo "C interface exports differ from the header's declarations (< header, > node $node):" >&2
  diff <(echo "$declared") <(echo "$in_node") >&2 || true
  status=1
fi
if [ "$prefixed" != "$in_node" ]; then
  echo "vexlo_ names outside node $node:" >&2
  diff <(echo "$in_node") <(echo "$prefixed") >&2 || true
  status=1
fi
[ $status -eq 0 ] && echo "C interface exports: $(echo "$declared" | wc -l) functions, all in $node and nothing else there"
exit $status
