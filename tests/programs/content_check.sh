#!/bin/bash
# kdtool check names the file and the line of each kind of fault in sheets and texts.
set -euo pipefail
build=$1
content=$(dirname "$0")/../../content
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# expect_fault CHECK FILE SED_SCRIPT REPORT
expect_fault() {
    source=$content/$2
    [ -f "$source" ] || source=$build/content/$2
    rm -rf "$scratch/content"
    mkdir -p "$(dirname "$scratch/content/$2")"
    sed "$3" "$source" > "$scratch/content/$2"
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
expect_fault tables sheets/Scenario/Scenario_RepeatReward.csv '3s/[0-9]*$/99/' 'RepeatReward.csv:3: Reward/Reward has no row for 99'
expect_fault tables sheets/generated/Weapon/Weapon_Stats_Lv.csv '/^WT_AR1,7,/d' 'Weapon_Attribute.csv:3: .*no row for WT_AR1, 7'
expect_fault tables sheets/generated/Draw/Draw_Display_Data.csv '3s/,[0-9.]*,1$/,50,1/' 'Display_Data.csv:3: the true chance is'
expect_fault tables sheets/Tutorial/InGameTutorialStepList.csv '/^1,1,/d' 'Scenario_Stage.csv:3: Tutorial/InGameTutorialStepList has no row for 1, 1'
expect_fault tables sheets/generated/Character/Character_Grade.csv 's/^CRT_C,8,0,0,/CRT_C,8,0,5,/' 'Attribute.csv:[0-9]+: its rarity has no top grade'
expect_fault texts texts/error/network.yaml 's/, ko: .*/}/' 'network.yaml:1: the text is missing in a language'
expect_fault texts texts/error/network.yaml 's/ko: "/&{0}/' 'network.yaml:1: the text has other parameters'
