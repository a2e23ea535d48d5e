#!/usr/bin/env bash
# Checks the include lines of every program source against the layer order
# base -> framework -> controls -> engine -> shellbrowser -> app: a file may include its own folder,
# the folders below it, res/ and the system; controls/ and shellbrowser/ may also include the two
# shared leaves of engine/. Nothing but app/, tests/ and bench/ includes app/.
# Usage: scripts/check-layers.sh SOURCE_DIR. Exit 1 on a forbidden edge, listing each one.
set -euo pipefail
root="${1:?source folder}"

layers=(base framework controls engine shellbrowser app)
rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

# allowed FROM_FOLDER INCLUDED_PATH: 0 when the edge keeps the order.
allowed() {
  local from="$1" target="$2" to
  case "$target" in
    */*) to="${target%%/*}" ;;
    *) return 0 ;; # a bare name lies beside the including file
  esac
  [ "$to" = res ] && return 0
  case "$from" in
    tests|bench) return 0 ;;
  esac
  local rf rt
  rf=$(rank "$from"); rt=$(rank "$to")
  [ "$rt" -lt 0 ] && return 1
  [ "$rt" -le "$rf" ] && return 0
  if [ "$from" = controls ] || [ "$from" = shellbrowser ]; then
    case "$target" in engine/PathHelpers.h|engine/SupportedExtensions.h) return 0 ;; esac
  fi
  return 1
}

# The check must be able to refuse: a few known edges first.
allowed engine app/MainDialog.h && { echo "layers: the check accepts engine -> app"; exit 2; }
allowed framework controls/Thumbnail.h && { echo "layers: the check accepts framework -> controls"; exit 2; }
allowed engine shellbrowser/Pidl.h && { echo "layers: the check accepts engine -> shellbrowser"; exit 2; }
allowed controls engine/PathHelpers.h || { echo "layers: the check refuses a shared leaf"; exit 2; }
allowed app engine/ImageChain.h || { echo "layers: the check refuses app -> engine"; exit 2; }

bad=0
checked=0
for folder in "${layers[@]}" tests bench; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    rel="${file#"$root"/}"
    while IFS= read -r line; do
      target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"${line#*:}")
      if ! allowed "$folder" "$target"; then
        echo "$rel:${line%%:*}: includes $target"
        bad=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

# The shared leaves' headers stand on base/ and the system alone.
for leaf in engine/PathHelpers.h engine/SupportedExtensions.h; do
  [ -f "$root/$leaf" ] || continue
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$leaf" | grep -vE '"(base|res)/' ; then
    echo "$leaf: a shared leaf includes more than base/"
    bad=1
  fi
done

[ "$bad" -eq 0 ] && echo "layers: $checked files keep the order"
exit "$bad"
