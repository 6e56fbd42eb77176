#!/usr/bin/env bash
# The include rules of docs/architecture.md, read from the sources:
#   only app/ (and the tools and tests of the toolkit) include the toolkit;
#   compute/ includes neither text/, save/ nor app/;
#   text/ includes neither save/ nor app/;
#   save/ includes neither compute/, text/ nor app/;
#   no source file holds a platform #if: the platforms part in file pairs.
# usage: include_rules.sh SOURCE_TREE
set -euo pipefail
cd "$1"
broken=0
refuse() {  # refuse WHAT FOLDER PATTERN: no file of FOLDER may include what PATTERN matches
  local what=$1 folder=$2 pattern=$3 found
  if found=$(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" -r "$folder" --include='*.h' --include='*.cpp'); then
    printf '%s includes %s:\n%s\n' "$folder/" "$what" "$found" >&2
    broken=1
  fi
}
toolkit='fx[a-z0-9]*\.h|FX[A-Za-z0-9]*\.h|fox-1\.6/'
for folder in compute text save; do refuse "the toolkit" "$folder" "$toolkit"; done
refuse "text/, save/ or app/" compute 'text/|save/|app/'
refuse "save/ or app/" text 'save/|app/'
refuse "compute/, text/ or app/" save 'compute/|text/|app/'
if found=$(grep -nE '^[[:space:]]*#[[:space:]]*if(def|ndef)?[[:space:]].*(_WIN32|__linux__|__unix__|WIN32|__MINGW)' -r compute text save app tests tools --include='*.h' --include='*.cpp' --include='*.c'); then
  printf 'a source file chooses a platform:\n%s\n' "$found" >&2
  broken=1
fi
[ "$broken" -eq 0 ] && echo "the include rules hold: the toolkit in app/ only; compute/ under text/ and save/ under app/; no platform #if in a source file"
exit "$broken"
