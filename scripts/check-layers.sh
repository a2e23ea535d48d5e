#!/usr/bin/env bash
# Checks the include lines of every program header and source against the table of allowed edges
# below: a file may include its own folder, the folders its row names, res/ and the system.
# tests/ and bench/ may include anything.
# Usage: scripts/check-layers.sh SOURCE_DIR. Exit 1 on a forbidden edge, listing each one.
set -euo pipefail
root="${1:?source folder}"

declare -A uses=(
  [base]=""
  [framework]="base"
  [bitmaps]="base"
  [controls]="framework bitmaps base"
  [engine]="bitmaps base"
  [shellbrowser]="framework base"
  [app]="shellbrowser engine controls bitmaps framework base"
)
folders=(base framework bitmaps controls engine shellbrowser app)

# allowed FROM_FOLDER INCLUDED_PATH: 0 when the table allows the edge.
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
  [ "$to" = "$from" ] && return 0
  [ -n "${uses[$from]+set}" ] || return 1
  local used
  for used in ${uses[$from]}; do
    [ "$used" = "$to" ] && return 0
  done
  return 1
}

# The check must be able to refuse: a few known edges first.
allowed engine app/MainDialog.h && { echo "layers: the check accepts engine -> app"; exit 2; }
allowed engine controls/FlatButton.h && { echo "layers: the check accepts engine -> controls"; exit 2; }
allowed engine framework/Framework.h && { echo "layers: the check accepts engine -> framework"; exit 2; }
allowed bitmaps framework/Window.h && { echo "layers: the check accepts bitmaps -> framework"; exit 2; }
allowed shellbrowser engine/ImageChain.h && { echo "layers: the check accepts shellbrowser -> engine"; exit 2; }
allowed base framework/Window.h && { echo "layers: the check accepts base -> framework"; exit 2; }
allowed controls engine/ImageChain.h && { echo "layers: the check accepts controls -> engine"; exit 2; }
allowed controls bitmaps/DibSurface.h || { echo "layers: the check refuses controls -> bitmaps"; exit 2; }
allowed app engine/ImageChain.h || { echo "layers: the check refuses app -> engine"; exit 2; }

bad=0
checked=0
# tests/ and bench/ may include anything, so only the program's folders are read: one grep per folder,
# the include taken apart by bash itself (a process per line made the check take minutes).
include_re='^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
for folder in "${folders[@]}"; do
  [ -d "$root/$folder" ] || continue
  files=$(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l)
  checked=$((checked + files))
  while IFS= read -r hit; do
    rel="${hit#"$root"/}"
    file="${rel%%:*}"
    line="${rel#*:}"
    [[ "$line" =~ $include_re ]] || continue
    target="${BASH_REMATCH[1]}"
    if ! allowed "$folder" "$target"; then
      echo "$file:${line%%:*}: includes $target"
      bad=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$folder" || true)
done

# A folder that holds program code but has no row is refused whole.
for dir in "$root"/*/; do
  name="$(basename "$dir")"
  case "$name" in tests|bench|res|help|scripts|build*) continue ;; esac
  if [ -z "${uses[$name]+set}" ] && find "$dir" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | grep -q .; then
    echo "$name/: a folder of code with no row in the table"
    bad=1
  fi
done

[ "$bad" -eq 0 ] && echo "layers: $checked files keep the table"
exit "$bad"
