#!/usr/bin/env bash
# The program's includes point down its layers only. From the bottom: app (scenario in use,
# run options, settings, dialogs, error routes, file commands), input (form and checks),
# reports (which may use input's checks; input never uses reports), views (the graphical
# result views: chart, sensitivity map, what matters most, dashboard; they may use the
# reports' calculation step and CSV writers, the reports never use them), shell (start-up,
# main window). A file may include its own layer or one below it, never one above. Widget code
# lives in the qt/ folders: a qt/ file may include the qt/ folders of its own layer or below,
# and no file outside a qt/ folder includes a qt/ folder or a Qt header, so that the
# windowless core builds and runs without Qt. docs/architecture.md draws the layers.
#
# In the library (corvessa/), where a module is a header and its source of one name
# (owner.h and owner.cpp), the includes between modules form no loop: of two modules, at
# most one depends on the other.
#
#   bash scripts/check_layers.sh      (exit status 1, with each wrong include named, on a fault)
set -euo pipefail
cd "$(dirname "$0")/../tallowin"

rank() {
  case $1 in
    app) echo 0 ;;
    input) echo 1 ;;
    reports) echo 2 ;;
    views) echo 3 ;;
    shell) echo 4 ;;
    *) echo -1 ;;
  esac
}

faults=0
fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

while IFS= read -r file; do
  layer=${file%%/*}
  own=$(rank "$layer")
  in_qt=0
  [[ $file == */qt/* ]] && in_qt=1
  while IFS= read -r found; do
    line=${found%%:*}
    include=${found#*:}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$include")
    if [[ $target == Q* && $in_qt == 0 ]]; then
      fault "$file:$line" "includes the Qt header <$target> outside a qt/ folder"
      continue
    fi
    target_rank=$(rank "${target%%/*}")
    ((target_rank < 0)) && continue
    if ((target_rank > own)); then
      fault "$file:$line" "includes $target, a layer above ${layer}/"
    fi
    if [[ $target == */qt/* && $in_qt == 0 ]]; then
      fault "$file:$line" "includes $target, widget code, outside a qt/ folder"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find app input reports views shell -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# The library's modules: each include of another module of the library is an edge; tsort
# fails on a loop and names the modules on it.
cd ../corvessa
edges=$(
  for file in include/corvessa/*.h src/*.h src/*.cpp; do
    module=$(basename "${file%.*}")
    grep -hE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
      sed -E 's/^[^"]*"([^"]+)".*/\1/' |
      while IFS= read -r target; do
        name=$(basename "${target%.*}")
        if [[ $target == corvessa/* || -e src/$target ]] && [[ $name != "$module" ]]; then
          echo "$module $name"
        fi
      done
  done
)
if ! loop=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n $loop ]]; then
  loop=$(sed -E '/input contains a loop/d; s/^tsort: //' <<<"$loop" | tr '\n' ' ')
  fault "corvessa/" "the includes between these modules form a loop: ${loop% }"
fi

if ((faults > 0)); then
  echo "check_layers: $faults include(s) point up the layers (see docs/architecture.md)" >&2
  exit 1
fi
echo "check_layers: every include points down the layers"
