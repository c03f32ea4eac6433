#!/usr/bin/env bash
# Takes the pictures of docs/screens.md into docs/screens/ from the game as it stands: 500 x 300
# windows (and one upright 300 x 500) under xvfb, each run from a save of its own: new ones, and
# a few seeded with the progress their screen needs. Run it after a change to what a screen shows;
# name runs (hub, won, lost, far, lefty, upright) to take only theirs.
#   scripts/shoot-screens.sh [BUILD_DIR [RUN...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
only=" $* "
game="$PWD/$build/lanefighter"
seed_pref="$PWD/$build/tests/prefs_writer_main"
out="$PWD/docs/screens"
work=$(mktemp -d "${TMPDIR:-/tmp}/lf-screens-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Battles that a shot needs won are fought against five enemies of 1 health a level.
cp -r content "$work/easy"
python3 - "$work/easy/data/levels.json" <<'EOF'
import json, sys
row = {"totalMeleeEnemy": 4, "totalGunEnemy": 1, "enemyDamage": 1, "enemyMeleeHp": 1,
       "enemyGunHp": 1, "bossDamage": 1, "bossSkillDamage": 1, "bossHp": 1}
json.dump({"worlds": [{"levels": [row] * 10} for _ in range(5)]}, open(sys.argv[1], "w"))
EOF

# shoot NAME SIZE [SAVE KEY=VALUE...] [-- GAME FLAGS...] < script: runs the script from a save of
# its own, with its screenshot lines writing into docs/screens/.
shoot() {
  local name=$1 size=$2
  shift 2
  if [ "$only" != "  " ] && [[ "$only" != *" $name "* ]]; then
    cat >/dev/null
    return
  fi
  local data="$work/save-$name" flags=()
  mkdir -p "$data"
  while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then
      shift
      flags=("$@")
      break
    fi
    "$seed_pref" "$data" "${1%%=*}" "${1#*=}" --exit >/dev/null
    shift
  done
  sed "s|^screenshot |screenshot $out/|" >"$work/$name.txt"
  (cd "$work" && xvfb-run -a "$game" --size "$size" --data-dir "$data" --script "$work/$name.txt" \
    "${flags[@]}" 2>&1 | grep -E '^(screenshot|lanefighter:)' | sed "s|$out/||")
}

shoot hub 500x300 <<'EOF'
seed 1
fixed-dt 0.0166667
wait 0.4
screenshot boot.png
wait 2
screenshot home.png
click Canvas/OpenStore
wait 0.4
screenshot store.png
click Canvas/StorePanel/Frame/Pack2/Buy
wait 1.6
screenshot store_sheet.png
click-service store.cancel
click Canvas/OpenTeam
wait 0.4
screenshot team.png
click Canvas/OpenSkill
wait 0.4
screenshot skills.png
click Canvas/OpenUpgrade
wait 0.4
screenshot upgrade.png
click Canvas/UpgradePanel/Frame/Close
click Canvas/Settings
wait 0.4
screenshot settings.png
click Canvas/SettingsPanel/Frame/GameTab
wait 0.1
screenshot settings_game.png
click Canvas/SettingsPanel/Frame/KeyboardTab
wait 0.1
screenshot settings_keyboard.png
click Canvas/SettingsPanel/Frame/KeyboardPage/Jump/Key
wait 0.1
screenshot settings_keyboard_waiting.png
key Escape down
key Escape up
wait 0.1
click Canvas/SettingsPanel/Frame/GamepadTab
wait 0.1
screenshot settings_gamepad.png
click Canvas/SettingsPanel/Frame/TouchTab
wait 0.1
screenshot settings_touch.png
click Canvas/SettingsPanel/Frame/Close
click Canvas/VideoReward
wait 4
screenshot video.png
wait 7
click-service ads.close
click Canvas/InterReward
wait 1
screenshot interstitial.png
wait 3
click-service ads.close
wait 0.5
key Down down
key Down up
wait 0.2
screenshot home_focus.png
click Canvas/MapButton
wait 1
screenshot level_world1.png
click Canvas/World1/Level1
wait 0.2
screenshot loading.png
wait 5
screenshot battle.png
click Canvas/HUD/TopBar/Pause
wait 0.3
screenshot pause.png
quit
EOF

shoot won 500x300 -- --content "$work/easy" <<'EOF'
seed 1
fixed-dt 0.0166667
autoplay fights
level 1
wait 11
screenshot win.png
quit
EOF

shoot lost 500x300 <<'EOF'
seed 1
fixed-dt 0.0166667
level 1
wait 90
screenshot lost.png
click Canvas/LostPanel/Frame/Map
wait 4
click-service ads.close
wait 1
screenshot map.png
quit
EOF

shoot far 500x300 CampaignLevel=45 BOSS_LV=3 <<'EOF'
seed 1
fixed-dt 0.0166667
wait 2.5
screenshot home_bosses.png
click Canvas/MapButton
wait 1
screenshot level_world5.png
click Canvas/Back
wait 0.5
click Canvas/BossChallenge
wait 4
screenshot bosses.png
click Canvas/Play
wait 6
screenshot boss_battle.png
quit
EOF

shoot lefty 500x300 LeftHanded=1 <<'EOF'
seed 1
fixed-dt 0.0166667
level 1
wait 4
screenshot battle_left_handed.png
quit
EOF

shoot upright 300x500 <<'EOF'
fixed-dt 0.0166667
wait 2.5
screenshot portrait.png
quit
EOF
