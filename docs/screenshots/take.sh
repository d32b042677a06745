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

# The markets, on a store the bot has shopped in for 900 game seconds, with gold added (sqlite3 writes
# it into the store file) so the unlock is within reach. The clock is fixed, so the daily gift is the
# same each time; it is closed first.
command -v sqlite3 >/dev/null || { echo "take.sh: the market screenshots need sqlite3 (apt-get install sqlite3)" >&2; exit 1; }
clock="2026-12-24 10:00:00"
"$bin" --headless --autoplay --seed 5 --seconds 900 --data-dir "$tmp/m" --clock "$clock" 2>/dev/null
sqlite3 "$tmp/m/prefs.sqlite" "UPDATE prefs SET value = 1240 WHERE key = 'PREF_GOLD'"
market() {  # name, seconds of the shot, then the script's lines after the daily gift is closed
  name=$1 at=$2
  shift 2
  rm -rf "$tmp/$name" && cp -r "$tmp/m" "$tmp/$name"
  { echo "0.5 click btnDailyClose"; for line in "$@"; do echo "$line"; done; } > "$tmp/$name.txt"
  "$bin" --headless --seed 1 --seconds "$at" --data-dir "$tmp/$name" --clock "$clock" --input "$tmp/$name.txt" \
    --screenshot "$here/$name.png@$at" 2>/dev/null
}
market gun-market 2.5 "1 click btnMarketGun"
market gun-info 2.6 "1 click btnMarketGun" "2 click btnGunItem$(
  "$bin" --print-prefs --data-dir "$tmp/m" 2>/dev/null | awk -F'\t' '$1 == "SELECTED_GUN" { print $3 }')"
market roulette 3.4 "1 click btnMarketGun" "2 click btnGunUnlock"
market outfit-market 2.5 "1 click btnMarketOutfit"
market video 7 "1 click btnMarketGun" "2 click btnGunWatchVideo" "2.6 click btnDialog" "5 click btnGunWatchVideo"
