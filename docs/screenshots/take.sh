#!/bin/sh
# Takes the README's screenshots again: docs/screenshots/take.sh [path/to/floorshot]
# Every run is headless on a fresh (or prepared) store with a fixed seed, so the pictures come out the same
# each time (as long as the game plays the same). Each picture is taken on an event (--screenshot-on: a
# panel or object shown, a log line) plus a short delay, so a change of timing cannot move it.
set -e
bin=${1:-build/floorshot}
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

command -v sqlite3 >/dev/null || { echo "take.sh: the screenshots need sqlite3 (apt-get install sqlite3)" >&2; exit 1; }
# A store past the first run (whose tutorial holds the enemies back until its hint is answered).
returning() {  # directory
  "$bin" --headless --frames 2 --data-dir "$1" 2>/dev/null
  sqlite3 "$1/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('PREF_IS_FIRST_PLAY', 'int', 0)"
}
# A floor with an enemy coming and the laser sight on its head: play, then hold the left shot button.
returning "$tmp/a"
printf '0.2 click btnPlay\n1.0 down btnLeftShot\n' > "$tmp/hold-left.txt"
"$bin" --headless --seed 1 --seconds 4 --data-dir "$tmp/a" --input "$tmp/hold-left.txt" \
  --screenshot "$here/floor-laser.png" --screenshot-on "shown:Menu_Game@1.3" 2>/dev/null
# The bot playing: a killing headshot with its text and coins, the boss banner.
"$bin" --headless --autoplay --seed 1 --seconds 90 --data-dir "$tmp/b" --screenshot "$here/headshot.png" \
  --screenshot-on "shown:EffectHeadshot (Clone)@0.2" 2>/dev/null
"$bin" --headless --autoplay --seed 3 --seconds 90 --data-dir "$tmp/c" --screenshot "$here/boss-banner.png" \
  --screenshot-on "shown:BossComes@0.35" 2>/dev/null
# The end panel of a lost run, with a best score from earlier runs: nobody shoots.
returning "$tmp/d"
sqlite3 "$tmp/d/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('PREF_HIGHSCORE', 'int', 250)"
printf '0.3 click btnPlay\n' > "$tmp/d.txt"
"$bin" --headless --seed 1 --seconds 60 --data-dir "$tmp/d" --input "$tmp/d.txt" --screenshot "$here/end-panel.png" \
  --screenshot-on "shown:Menu_End@1" 2>/dev/null

# The markets, on a store the bot has shopped in for 600 game seconds, with gold added (sqlite3 writes
# it into the store file) so the unlock is within reach. The clock is fixed, so the daily gift is the
# same each time; it is closed first.
clock="2026-12-24 10:00:00"
"$bin" --headless --autoplay --seed 5 --seconds 600 --data-dir "$tmp/m" --clock "$clock" 2>/dev/null
sqlite3 "$tmp/m/prefs.sqlite" "UPDATE prefs SET value = 1240 WHERE key = 'PREF_GOLD'"
market() {  # name, event of the shot, then the script's lines after the daily gift is closed
  name=$1 on=$2
  shift 2
  rm -rf "$tmp/$name" && cp -r "$tmp/m" "$tmp/$name"
  { echo "0.5 click btnDailyClose"; for line in "$@"; do echo "$line"; done; } > "$tmp/$name.txt"
  "$bin" --headless --seed 1 --seconds 12 --data-dir "$tmp/$name" --clock "$clock" --input "$tmp/$name.txt" \
    --screenshot "$here/$name.png" --screenshot-on "$on" 2>/dev/null
}
market gun-market "shown:Menu_Market@1" "1 click btnMarketGun"
# The equipped gun's info after one upgrade: the row it changed is marked, the next upgrade offered.
market gun-info "shown:GunInfo@1" "1 click btnMarketGun" "2 click btnGunItem$(
  "$bin" --print-prefs --data-dir "$tmp/m" 2>/dev/null | awk -F'\t' '$1 == "SELECTED_GUN" { print $3 }')" \
  "2.5 click btnInfoUpgrade"
market roulette "shown:Menu_Market@1.9" "1 click btnMarketGun" "2 click btnGunUnlock"
market reveal "shown:Reveal@0.6" "1 click btnMarketGun" "2 click btnGunUnlock"
market outfit-market "shown:Menu_Outfit@1" "1 click btnMarketOutfit"
market video "shown:VideoAdPanel@1.5" "1 click btnMarketGun" "2 click btnGunWatchVideo" "2.6 click btnDialog" "5 click btnGunWatchVideo"

# Around the levels, each on a store prepared with sqlite3 and a fixed clock.
# The daily gift on its fourth day: a first start stores the time, three days are marked given, and a
# start a day later opens the panel.
"$bin" --headless --seconds 1 --data-dir "$tmp/g" --clock "$clock" 2>/dev/null
sqlite3 "$tmp/g/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('LAST_DAILY_REWARD_ID', 'int', 3)"
"$bin" --headless --seed 1 --seconds 5 --data-dir "$tmp/g" --clock "2026-12-24 10:01:00" \
  --screenshot "$here/daily-gift.png" --screenshot-on "shown:Menu_Daily@1" 2>/dev/null
# The dead list of the second gang with its first three bosses dead (last level 9).
"$bin" --headless --frames 2 --data-dir "$tmp/l" --clock "$clock" 2>/dev/null
sqlite3 "$tmp/l/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('LAST_LEVEL', 'int', 9)"
printf '0.5 click btnDeadlist\n' > "$tmp/l.txt"
"$bin" --headless --seed 1 --seconds 5 --data-dir "$tmp/l" --clock "$clock" --input "$tmp/l.txt" \
  --screenshot "$here/dead-list.png" --screenshot-on "shown:Menu_Deadlist@1" 2>/dev/null
# The settings with the music switched off.
printf '0.5 click btnSettings\n0.8 click btnMusic\n' > "$tmp/s.txt"
"$bin" --headless --seed 1 --seconds 5 --data-dir "$tmp/s" --clock "$clock" --input "$tmp/s.txt" \
  --screenshot "$here/settings.png" --screenshot-on "shown:Menu_Settings@1" 2>/dev/null
# The leaderboard: earlier results in the store's table, automatic sign-in on, a new high score that the
# button submits before the board opens.
"$bin" --headless --frames 2 --data-dir "$tmp/lb" --clock "$clock" 2>/dev/null
sqlite3 "$tmp/lb/prefs.sqlite" "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY AUTOINCREMENT,
  board TEXT NOT NULL, score INTEGER NOT NULL, level INTEGER NOT NULL, date TEXT NOT NULL);
  INSERT INTO scores (board, score, level, date) VALUES
  ('floorshot.highscore', 184, 2, '2026-12-17 19:02:11'), ('floorshot.highscore', 412, 3, '2026-12-18 20:15:40'),
  ('floorshot.highscore', 655, 5, '2026-12-20 18:44:02'), ('floorshot.highscore', 903, 6, '2026-12-21 21:30:18'),
  ('floorshot.highscore', 1290, 8, '2026-12-22 17:05:51'), ('floorshot.highscore', 1764, 10, '2026-12-23 22:12:09');
  INSERT OR REPLACE INTO prefs VALUES ('AUTO_LOG_IN', 'int', 1), ('PREF_HIGHSCORE', 'int', 2135),
  ('LAST_LEVEL', 'int', 11)"
printf '1 click btnLeaderboard\n' > "$tmp/lb.txt"
"$bin" --headless --seed 1 --seconds 5 --data-dir "$tmp/lb" --clock "$clock" --input "$tmp/lb.txt" \
  --screenshot "$here/leaderboard.png" --screenshot-on "shown:LeaderboardPanel@0.5" 2>/dev/null
# The tutorial's first hint, 2 s into the first run.
printf '0.3 click btnPlay\n' > "$tmp/t.txt"
"$bin" --headless --seed 1 --seconds 8 --data-dir "$tmp/t" --clock "$clock" --input "$tmp/t.txt" \
  --screenshot "$here/tutorial-hint.png" --screenshot-on "shown:TutorialRight@0.6" 2>/dev/null
