#!/bin/sh
# Takes the README's screenshots again: docs/screenshots/take.sh [path/to/floorshot]
# Every run is headless on a fresh store with a fixed seed, so the pictures come out the same each time
# (as long as the game plays the same).
set -e
bin=${1:-build/floorshot}
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A floor with an enemy coming and the laser sight on its head: play, then hold the left shot button.
printf '0.2 click btnPlay\n1.0 down btnLeftShot\n' > "$tmp/hold-left.txt"
"$bin" --headless --seed 1 --seconds 2 --data-dir "$tmp/a" --input "$tmp/hold-left.txt" \
  --screenshot "$here/floor-laser.png@1.5" 2>/dev/null
# The bot playing: a killing headshot with its text and coins, the boss banner, the end panel of a win.
"$bin" --headless --autoplay --seed 1 --seconds 29 --data-dir "$tmp/b" --screenshot "$here/headshot.png@28.25" 2>/dev/null
"$bin" --headless --autoplay --seed 3 --seconds 16 --data-dir "$tmp/c" --screenshot "$here/boss-banner.png@15.85" 2>/dev/null
"$bin" --headless --autoplay --seed 1 --seconds 52 --data-dir "$tmp/d" --screenshot "$here/end-panel.png@51.045" 2>/dev/null
