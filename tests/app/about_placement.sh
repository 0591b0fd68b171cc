#!/bin/sh
# Under a window manager on a virtual X display: the about window shown at start-up stands centred
# over the table, which the window manager places only once the table is mapped.
# Usage (inside xvfb-run): about_placement.sh PROGRAM DATA_DIR
program=$1
data=$2
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$program" --data-dir "$data" >/dev/null 2>&1 &
app=$!
centre() {  # the centre of the visible window titled exactly $1, as "x y"
  id=$(xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
  xdotool getwindowgeometry --shell "$id" | awk -F= '
    /^X=/ {x = $2} /^Y=/ {y = $2} /^WIDTH=/ {w = $2} /^HEIGHT=/ {h = $2}
    END {print int(x + w / 2), int(y + h / 2)}'
}
sleep 3
table=$(centre Ravelstone)
about=$(centre "About Ravelstone")
xdotool key Return
sleep 0.5
kill "$app" "$wm" 2>/dev/null
echo "table centre: $table, about centre: $about"
set -- $table $about
dx=$(( $1 - $3 ))
dy=$(( $2 - $4 ))
# Within the height of a title bar.
[ "${dx#-}" -le 30 ] && [ "${dy#-}" -le 30 ]
