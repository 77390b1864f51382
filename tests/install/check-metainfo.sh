#!/usr/bin/env bash
# The game's AppStream metadata as the system's own validator reads it, strictly: a metainfo
# file (validate FILE), or the metadata of an installed tree (validate-tree DIR). Any error,
# warning or remark fails, but these, each by name:
# - url-homepage-missing: the game has no homepage yet (the README says what to fill in then);
# - unknown-tag developer, from an AppStream older than 1.0 (Debian 12's), which predates the
#   element that 1.0 (Debian 13's) asks for in place of developer_name.
# Usage: check-metainfo.sh APPSTREAMCLI validate FILE | validate-tree DIR
set -euo pipefail
appstreamcli=$1
shift
accepted='url-homepage-missing'
version=$("$appstreamcli" --version | awk '{ print $NF }')
[[ $version == 0.* ]] && accepted+='|unknown-tag developer'
status=0
said=$("$appstreamcli" "$@" --no-net --strict 2>&1) || status=$?
echo "$said"
# Each remark is "L: COMPONENT:LINE: TAG [WHAT]", indented under the file's name in a tree.
unaccepted=$(grep -E '^ *[EWIP]: ' <<<"$said" | sed -E 's/^ *[EWIP]: [^ ]+ //' | grep -Evx "($accepted)" || true)
if [[ -n $unaccepted ]] || { ((status)) && ! grep -Eq '^ *[EWIP]: ' <<<"$said"; }; then
  echo "FAIL: the metadata has remarks beyond those accepted ($accepted), or appstreamcli failed (status $status)"
  exit 1
fi
echo "the metadata passes appstreamcli $version but for: ${accepted//|/, }"
