#!/bin/bash
# kdtool check names the file and the line of each kind of fault in sheets and texts.
set -euo pipefail
build=$1
content=$(dirname "$0")/../../content
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# expect_fault CHECK FILE SED_SCRIPT REPORT
# A sheet may be written by hand or generated: FILE names it either way, as sheets/Group/Name.csv.
expect_fault() {
    file=$2
    for candidate in "$content/$2" "$build/content/$2" "$content/${2/sheets\//sheets/generated/}" \
        "$build/content/${2/sheets\//sheets/generated/}"; do
        if [ -f "$candidate" ]; then
            source=$candidate
            file=${candidate#"$content/"}
            file=${file#"$build/content/"}
            break
        fi
    done
    rm -rf "$scratch/content"
    mkdir -p "$(dirname "$scratch/content/$file")"
    sed "$3" "$source" > "$scratch/content/$file"
    # A report may take several lines: they are read as one.
    if "$build/kdtool" check --only "$1" --content "$scratch/content" > "$scratch/report" 2>&1 ||
        ! tr '\n' ' ' < "$scratch/report" | grep -qE "$4"; then
        echo "'$3' in $2 was not reported as '$4':"
        cat "$scratch/report"
        exit 1
    fi
}

expect_fault tables sheets/Init/Init_Item.csv '4s/,.*/,many/' "Init_Item.csv</color>  ReadLine : 4 'many' is no value for ItemAmount"
expect_fault tables sheets/Init/Init_Item.csv '$d' 'Init_Item.csv</color> the sheet ends before'
# A row that another table's column names is missing: the column's row is reported, by file, line and column.
expect_fault tables sheets/Zombie/Zombie_Attribute.csv '/^11,/d' \
    'Stage_ZombieScenario.csv:[0-9]+: ZombieIDX: Zombie/Zombie_Attribute has no row for 11'
expect_fault tables sheets/Scenario/Scenario_RepeatReward.csv '3s/[0-9]*$/99/' \
    'RepeatReward.csv:3: RewardIDX: Reward/Reward has no row for 99'
expect_fault tables sheets/Item/Item.csv '/^IT_Gold,/d' 'Reward.csv:3: RewardItem1: Item/Item has no row for IT_Gold'
expect_fault tables sheets/Character/Character_Stats.csv '/^CT_AR0,1,/d' \
    'BotDataList.csv:3: CharacterType, ChracterLv: Character/Character_Stats has no row for CT_AR0, 1'
expect_fault tables sheets/Shop/IAP_List.csv '/^101,/d' 'Shop_Goods.csv:[0-9]+: GoodsIDX: Shop/IAP_List has no row for 101'
expect_fault tables sheets/PVP/PvpMapList.csv 's/^\([0-9]*\),1,/\1,2,/' \
    'PvpLobby.csv:3: PvpMapGroupIDX: PVP/PvpMapList has no row whose PvpMapGroupIDX is 1'
expect_fault tables texts/name/zombies.yaml '/^101:/d' 'Zombie_Attribute.csv:3: ZombieNameStringKey: there is no text name/101'
expect_fault tables sheets/generated/Weapon/Weapon_Stats_Lv.csv '/^WT_AR1,7,/d' 'Weapon_Attribute.csv:3: .*no row for WT_AR1, 7'
expect_fault tables sheets/generated/Draw/Draw_Display_Data.csv '3s/,[0-9.]*,1$/,50,1/' 'Display_Data.csv:3: the true chance is'
expect_fault tables sheets/Tutorial/InGameTutorialStepList.csv '/^1,1,/d' 'Scenario_Stage.csv:3: Tutorial/InGameTutorialStepList has no row for 1, 1'
expect_fault tables sheets/generated/Character/Character_Grade.csv 's/^CRT_C,8,0,0,/CRT_C,8,0,5,/' 'Attribute.csv:[0-9]+: its rarity has no top grade'
# A gun whose model the battle's hands do not hold.
# The last of the main guns left out, whichever it is.
expect_fault table-assets constants/arms.yaml '/^mini_guns:/!s/, [0-9]*]$/]/' \
    'Weapon_Attribute.csv:[0-9]+: WeaponPrefab: [0-9]+ is not among the main guns of arms'
expect_fault table-assets constants/arms.yaml 's/^mini_guns: \[4000, /mini_guns: [/' \
    'Weapon_Attribute.csv:[0-9]+: WeaponPrefab: 4000 is not among the mini-guns of arms'
expect_fault texts texts/error/network.yaml 's/, ko: .*/}/' 'network.yaml:1: the text is missing in a language'
expect_fault texts texts/error/network.yaml 's/ko: "/&{0}/' 'network.yaml:1: the text has other parameters'
# A popup that the lobby cannot find by its name.
expect_fault lobby constants/lobby.yaml 's#lobby/OKPopup#lobby/OKDialog#' 'lobby.yaml:[0-9]+: OKDialog is named for no eUIType'
# A zombie's warning whose text is missing: the battle would show the bare key.
expect_fault tables texts/ui/stages.yaml '/^2630:/d' 'Stage_ZombieScenario.csv:[0-9]+: UseWarningMsg: there is no text ui/2630'
# A text that a template names is missing: the screen would show the bare key.
expect_fault templates texts/ui/battle.yaml '/^1451:/d' 'first_clear_reward.yaml:13: UI/1451 has no text'
# A text that code names is missing.
expect_fault code-texts texts/ui/lobby.yaml '/^1106:/d' 'lobby/popups/links.cpp:[0-9]+: NoPageText names ui/1106, which has no text'

# The next free key of a text folder is one above its highest, and a folder that does not exist is refused.
highest=$(cat "$content"/texts/error/*.yaml | grep -oE '^[0-9]+' | sort -n | tail -1)
next=$("$build/kdtool" check --next-key error)
[ "$next" = $((highest + 1)) ] || { echo "the next free key of error is $next, not $((highest + 1))"; exit 1; }
if "$build/kdtool" check --next-key nowhere > /dev/null 2>&1; then
    echo "a text folder that does not exist was given a next free key"
    exit 1
fi
