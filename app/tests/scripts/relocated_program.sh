#!/bin/sh
# The program folder runs from another place: the program, its libraries,
# the CAD-side module folders and the plug-ins are linked (hard links, so
# nothing is copied) into a folder elsewhere, the program starts there
# offscreen and closes, and no library may come from the original folder.
# Usage: relocated_program.sh <program folder> <scratch folder>
set -eu
bin=$(cd "$1" && pwd)
rm -rf "$2"
mkdir -p "$2/moved" "$2/home"
scratch=$(cd "$2" && pwd)
cd "$bin"
for f in hvacdesk *.so; do cp -l "$f" "$scratch/moved/$f" 2>/dev/null || cp "$f" "$scratch/moved/$f"; done
for d in hostbridge CAD Tools data; do [ -e "$d" ] && cp -a "$d" "$scratch/moved/"; done
# The layout's links must be relative to survive the move.
if find "$scratch/moved/hostbridge" "$scratch/moved/CAD" "$scratch/moved/Tools" -type l -lname '/*' 2>/dev/null | grep -q .; then
  echo "absolute links in the module folders" >&2
  exit 1
fi
printf 'close\n' > "$scratch/script.txt"
status=0
env -i PATH=/usr/bin:/bin HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" \
  XDG_DATA_HOME="$scratch/home/data" TMPDIR="$scratch/home" QT_QPA_PLATFORM=offscreen \
  HVACDESK_UI_SCRIPT="$scratch/script.txt" LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" \
  "$scratch/moved/hvacdesk" > "$scratch/out.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "the moved program ended with $status" >&2
  cat "$scratch/out.txt" >&2
  exit 1
fi
if grep -h "file=$bin/" "$scratch"/ld.* | grep -q .; then
  echo "libraries loaded from the original folder:" >&2
  grep -h "file=$bin/" "$scratch"/ld.* | sort -u >&2
  exit 1
fi
grep -q "file=$scratch/moved/netheating.so" "$scratch"/ld.* || { echo "the plug-ins were not loaded" >&2; exit 1; }
rm -rf "$scratch"
