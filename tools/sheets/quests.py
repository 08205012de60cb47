"""Main, daily, event, package and pass quests, and the achievements."""

from collections import namedtuple

from frame import curves, rows_of, tidy
from growth import through

# A goal's description is its `text` in the file "quest", and its title is that plus TITLE_OFFSET.
TITLE_OFFSET, FIRST_ACHIEVEMENT_NAME, FIRST_ACHIEVEMENT_TEXT = 100, 200, 250
FIRST_MAIN, FIRST_DAILY, FIRST_PURCHASE, FIRST_EVENT, FIRST_STEP, FIRST_PASS = 1, 1001, 1100, 2001, 3001, 4001
CHAPTERS = 25

Goal = namedtuple("Goal", "text action icon place count columns")


def goal(text, action, icon, place, count=1, **columns):
    return Goal(text, "UAT_" + action, icon, "NPT_" + place, count, columns)


def in_battle(text, action, count=1, icon="icon_Weapontype_AR", **columns):
    return goal(text, action, icon, "Scenario", count, **columns)


# ---- Missions of a stage

def clear_stage():
    return in_battle(1, "StageClearCount")


def clear_within(seconds):
    return in_battle(2, "StageClearCount", PurposeCount=seconds)


def keep_hp(percent):
    return in_battle(3, "KeepHp_StageClearCount", icon="item_healkit_item", PurposeCount=percent)


def head_shots(count):
    return in_battle(4, "ZombieKillCount", count, "icon_bullet_AR", KillType="KT_HeadShot")


def kills_with(group, count):
    return in_battle(5, "ZombieKillCount", count, group.replace("WGT", "icon_Weapontype"), WeaponGroupType=group)


def combo(kills):
    return in_battle(6, "MaxComboKillCount", PurposeCount=kills)


def hold_barricade():
    return goal(7, "StageClearCount", "icon_Weapontype_MINI", "Defense")


# ---- Goals across battles

def kills(count):
    return in_battle(8, "ZombieKillCount", count, "icon_bullet_MG")


def clears(count):
    return in_battle(9, "StageClearCount", count)


def reach_stage(stage):
    return in_battle(10, "MaxClearStage", stage, MatchData="RDT_Scenario_MaxClearStage", StageIDX=stage)


def stars(count):
    return in_battle(11, "StageMissionClearCount", count, "item_trophy", MatchData="RDT_StageMissionClearCount")


def player_level(level):
    return in_battle(12, "PlayerLv", level, "face_01", MatchData="RDT_PlayerLv")


def skills(count):
    return in_battle(13, "UseActiveSkill", count, "skill_2")


def grenade_kills(count):
    return in_battle(14, "ZombieKillCount", count, "item_grenade_item", KillType="KT_GrenadeKill")


def sweeps(count):
    return in_battle(15, "StageSweepCount", count, "item_energy")


def weapon_levels(count):
    return goal(16, "WeaponLvupCount", "item_lvup_ar", "WeaponDetail_AR", count)


def weapons_owned(count):
    return goal(17, "GetWeaponCount", "goods_weapon", "WeaponList", count, MatchData="RDT_GetWeaponCount")


def survivor_levels(total):
    return goal(18, "CharacterLv", "item_character_up_exp", "CharacterDetail", total, MatchData="RDT_Character_TotalLv")


def weapon_draws(count, **columns):
    return goal(19, "DrawCount", "item_weapon_ticket", "DrawMenu_Weapon", count, DrawSystemType="DST_Weapon_Draw", **columns)


def online_battles(count):
    return goal(20, "PlayCount", "item_pvpplay_ticket", "PVP", count, ModeType="MT_Battle")


def online_wins(count, **columns):
    return goal(21, "BattleModeWinCount", "item_pvp_coin", "PVP", count, **columns)


def trophies(count):
    return goal(22, "BattleModeMaxTrophy", "item_trophy", "PVP", count, MatchData="RDT_Battle_MaxTrophy")


def spend(item, amount):
    return goal(23, "UseItem", "item_" + item.removeprefix("IT_").lower(), "WeaponDetail_AR", amount, ItemType=item)


LOG_IN = goal(24, "DailyLogin", "goods_gift", "None")
FREE_DRAW = goal(25, "DrawCount", "item_freegift_ticket", "DrawMenu_Free", DrawSystemType="DST_FreeGift_Draw")
PURCHASE = goal(26, "IAPBuyCount", "goods_package", "MainShop_Cash")


def add(book, index, category, goal, *reward):
    book.add("Quest_Attribute", index, category, goal.action, ActionCount=goal.count, NaviPositionType=goal.place,
             RewardIDX=book.reward(*reward), QuestIcon=goal.icon, QuestName=goal.text + TITLE_OFFSET, QuestExplain=goal.text,
             OrderID=index, **goal.columns)


def add_series(book, first, category, steps):
    for index, (goal, *reward) in enumerate(steps, first):
        add(book, index, category, goal, *reward)


def chapter_goals(chapter):
    """The first chapters keep to what the first stages have unlocked."""
    if chapter == 1:
        return [reach_stage(3), kills(20), head_shots(5), weapon_levels(2), player_level(2)]
    stage = 6 if chapter == 2 else min(curves.stage.count, 10 * (chapter - 2) + (chapter - 3) ** 2 // 20)
    growth = [weapon_levels(3 + chapter // 3), weapons_owned(min(30, chapter)), survivor_levels(3 * chapter)][chapter % 3]
    skill = [head_shots(10 * chapter), kills_with("WGT_MG", 15 * chapter), skills(chapter), grenade_kills(chapter)][chapter % 4]
    pastime = weapon_draws(2 * chapter) if chapter < 4 or chapter % 3 == 0 else [online_wins(2), sweeps(3)][chapter % 3 - 1]
    return [reach_stage(stage), stars(2 * stage), growth, skill, pastime]


def write_chapters(book):
    index = FIRST_MAIN
    for chapter in through(CHAPTERS):
        book.add("MainQuest_Chapter", chapter, book.reward(("IT_Gold", 100 + 10 * chapter), ("IT_Weapon_Ticket", 3),
                                                           ("IT_Character_Ticket", 2)))
        rewards = [("IT_Gold", 30), ("IT_Money", 1500 * chapter), ("IT_Character_Up_Exp", 1 + chapter),
                   ("IT_LvUp_AR", 8 * chapter), ("IT_LvUp_MG", 8 * chapter)]
        for goal, reward in zip(chapter_goals(chapter), rewards):
            add(book, index, "QCT_MainQuest", goal, reward)
            book.add("MainQuest_Quest", chapter, index)
            index += 1


def write_daily(book):
    add_series(book, FIRST_DAILY, "QCT_DailyQuest", [
        (LOG_IN, ("IT_Energy", 10)), (clears(3), ("IT_Gold", 15)), (kills(60), ("IT_Money", 3000)),
        (head_shots(20), ("IT_Grenade_Item", 2)), (weapon_levels(2), ("IT_HealKit_Item", 2)),
        (FREE_DRAW, ("IT_Character_Up_Exp", 2)), (online_battles(2), ("IT_Pvp_Coin", 30)),
        (spend("IT_Money", 3000), ("IT_Gold", 15))])
    book.add("DailyQuest_Attribute", "QCT_DailyQuest", 5, book.reward(("IT_Gold", 50), ("IT_Weapon_Ticket", 2)))


def write_events(book):
    """In the order of EventQuest_Attribute. Each event's last step pays the most."""
    events = [[kills(count) for count in (50, 150, 300, 600, 1000, 2000, 3500, 5000)],
              [weapon_draws(count, MatchData="RDT_WeaponDrawCount") for count in (10, 20, 40, 70, 100, 150, 220, 300)],
              [online_wins(count, MatchData="RDT_Battle_WinCount") for count in (2, 5, 10, 20, 35, 50, 75, 100)]]
    rewards = [("IT_Money", 5000), ("IT_Grenade_Item", 5), ("IT_Gold", 100), ("IT_Weapon_Ticket", 5),
               ("IT_Character_Up_Exp", 20), ("IT_Character_Ticket", 5), ("IT_Gold", 500)]
    prizes = ["IT_WeaponPiece_MG9", "IT_WeaponPiece_SG9", "IT_WeaponPiece_AR9"]
    for number, (event, goals, prize) in enumerate(zip(rows_of("EventQuest_Attribute"), events, prizes)):
        add_series(book, FIRST_EVENT + 100 * number, event.QuestCategoryType, zip(goals, rewards + [(prize, 10)]))


def write_paid(book):
    add(book, FIRST_PURCHASE, "QCT_IAP", PURCHASE, ("IT_WeaponPiece_AR7", 10), ("IT_Gold", 300), ("IT_Weapon_Ticket", 10))
    add_series(book, FIRST_STEP, "QCT_StepPackage_1",
               [(player_level(level), ("IT_Gold", 200 + 20 * level)) for level in (2, 5, 10, 15, 20, 30, 40, 50)])
    add_series(book, FIRST_STEP + 100, "QCT_StepPackage_2",
               [(reach_stage(stage), ("IT_Weapon_Ticket", 10), ("IT_Money", 1000 * stage)) for stage in (5, 10, 20, 35, 50, 75, 100, 150)])

    steps = [trophies(curves.online.tier_start(tier)) for tier in range(2, curves.online.tiers + 1)]
    free = [("IT_Money", 2000), ("IT_Pvp_Coin", 30), ("IT_Character_Up_Exp", 2), ("IT_Gold", 20)]
    paid = [("IT_Gold", 100), ("IT_Weapon_Ticket", 3), ("IT_Money", 10000), ("IT_Character_Ticket", 3)]
    for first, category, cycle in ((FIRST_PASS, "QCT_Free_TrophyPass", free), (FIRST_PASS + 100, "QCT_Paid_TrophyPass", paid)):
        rewards = [(item, amount * lap) for lap in through(len(steps)) for item, amount in cycle]
        add_series(book, first, category, zip(steps, rewards))


# Each achievement's counter and the targets of its steps, in the order of their texts.
ACHIEVEMENTS = [
    ("RDT_All_KillCount", (100, 500, 2000, 5000, 15000, 50000)),
    ("RDT_All_HeadKillCount", (30, 150, 600, 2000, 6000)),
    ("RDT_All_GrenadeKillCount", (10, 50, 200, 800)),
    ("RDT_All_ARKillCount", (100, 500, 2500, 10000)),
    ("RDT_All_SGKillCount", (100, 500, 2500, 10000)),
    ("RDT_All_MGKillCount", (100, 500, 2500, 10000)),
    ("RDT_Scenario_MaxClearStage", (10, 30, 60, 100, 170, 250)),
    ("RDT_StageMissionClearCount", (25, 80, 200, 400, 750)),
    ("RDT_PlayerLv", (5, 10, 20, 40, 70, 100)),
    ("RDT_GetWeaponCount", (4, 8, 15, 25, 40)),
    ("RDT_AllWeapon_LvupCount", (10, 50, 150, 400, 900)),
    ("RDT_AllCharacter_LvupCount", (5, 20, 60, 150)),
    ("RDT_Battle_WinCount", (3, 15, 50, 150, 500)),
    ("RDT_Battle_MaxWinStreakCount", (3, 5, 8, 12)),
]


def write_achievements(book):
    for group, (counter, targets) in enumerate(ACHIEVEMENTS, 1):
        book.add("Achievement_Group", group, FIRST_ACHIEVEMENT_NAME + group, FIRST_ACHIEVEMENT_TEXT + group, group)
        for step, target in enumerate(targets, 1):
            book.add("Achievement_Attribute", 100 * group + step, group, step, counter, target,
                     book.reward(("IT_Gold", tidy(20 * step ** 1.4))))


def write(book):
    for part in (write_chapters, write_daily, write_events, write_paid, write_achievements):
        part(book)
