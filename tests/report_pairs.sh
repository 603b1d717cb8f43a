# Reading a report file that silent runs appended to, for tests/kill_silent_runs.sh and
# bench/append_run.sh (sourced by both). A run appends one pair of reports (Detailed Analysis
# + Summary), the same bytes for one scenario each time; a run killed during its one write
# may have left the first part of a pair.
#
#   pairs_know PAIR_FILE      the pair of one whole run (its first report's title once)
#   reports_in FILE FROM      checks that FILE, from byte FROM on, is whole pairs and first
#                             parts of pairs; prints "WHOLE PARTS", or fails (exit 1)

title="ROTH IRA ACTIVITY REPORT"

pairs_know() {
  pair_file=$1
  pair_size=$(stat -c %s "$pair_file")
  [ "$(grep -a -c "$title" "$pair_file")" -eq 1 ] || {
    echo "FAIL: the pair has not one title" >&2
    exit 1
  }
  # Where the titles are, pairs begin, this many bytes before them.
  title_at=$(grep -a -b -o -m1 "$title" "$pair_file" | cut -d: -f1)
}

# Whether LENGTH bytes of FILE from offset AT are the first LENGTH bytes of the pair.
pair_start_at() {
  [ "$3" -le "$pair_size" ] && cmp -s -i "$2:0" -n "$3" "$1" "$pair_file"
}

reports_in() {
  local file=$1 at=$2 size whole=0 parts=0 next len found
  size=$(stat -c %s "$file")
  local starts=()
  while IFS=: read -r found _; do
    [ $((found - title_at)) -ge "$at" ] && starts+=($((found - title_at)))
  done < <(grep -a -b -o "$title" "$file")
  starts+=("$size")
  for next in "${starts[@]}"; do
    if [ "$next" -lt "$at" ]; then
      echo "FAIL: $file: a pair begins inside another" >&2
      exit 1
    fi
    len=$((next - at))
    if [ "$len" -eq 0 ]; then
      continue
    elif [ "$len" -eq "$pair_size" ] && pair_start_at "$file" "$at" "$len"; then
      whole=$((whole + 1))
    elif [ "$len" -lt "$pair_size" ] && pair_start_at "$file" "$at" "$len"; then
      parts=$((parts + 1))
    elif [ "$len" -gt "$pair_size" ] && pair_start_at "$file" "$at" "$pair_size" &&
      pair_start_at "$file" $((at + pair_size)) $((len - pair_size)); then
      # A whole pair, then the first bytes of one cut before its title.
      whole=$((whole + 1))
      parts=$((parts + 1))
    else
      echo "FAIL: $file: the $len bytes from $at are not a pair of reports or its first part" >&2
      exit 1
    fi
    at=$next
  done
  echo "$whole $parts"
}
