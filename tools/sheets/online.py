"""Tiers, lobbies, upgrades, arena patterns and bots of the online battles."""

import random

from frame import curves, rows_of, tidy
from growth import MAIN_GROUPS, WEAPONS, character_power, through
from zombies import row_of

FIRST_TIER_NAME = 300  # in "name"
BOT_WAIT_SECONDS = 6
UPGRADE_COLOURS = ["#a9b0b8", "#63c46a", "#4aa3f0", "#b274f5", "#ffb838", "#ff5a6e"]

# The arenas' points. Each of side B is its twin of side A plus 10.
START_POINTS, JUMP_POINT, CROSSING_POINTS, SIDE_B = [1, 2, 3, 4], 5, [21, 22, 23], 10

# The kind and its tier, the row from which it appears, its weight, its kill points, and whether it crosses to the
# other side.
ARENA_ZOMBIES = [(("walker", 0), 0, 5, 20, True), (("runner", 0), 4, 3, 25, True), (("crawler", 0), 8, 1, 20, False),
                 (("animal", 0), 12, 2, 25, False), (("thrower", 0), 16, 1, 30, False), (("bomber", 0), 20, 1, 30, False),
                 (("bat", 0), 26, 1, 25, False), (("suicider", 0), 32, 1, 35, False), (("jumper", 0), 38, 1, 35, False),
                 (("walker", 1), 30, 3, 35, True), (("runner", 1), 45, 3, 40, True), (("walker", 2), 60, 3, 50, True)]
CROSSING_EVERY = 3
WARNING_EVERY, WAVE_WARNING = 15, 2370  # rows; key in "ui"

# Lower is shot first.
BOT_PRIORITY = ["SUICIDER", "JUMPER", "ANIMAL", "RUNNER", "BAT", "BOMBER", "THROWER", "WALKER", "CRAWLER"]


def write_tiers(book):
    online = curves.online
    for tier in through(online.tiers):
        name = f"BMTT_{tier}"
        book.add("TierDatas", name, FIRST_TIER_NAME + (tier - 1) // 5, f"tier_{tier}", online.tier_start(tier),
                 online.tier_start(tier + 1) - 1)
        book.add("BasicReward", name, online.win_money(tier), online.win_coins(tier), online.win_coins(tier))
        book.add("WinningStreakRepeat", name, 3, 10 + tier)
        book.add("PvpTierZombieCorrectionValue", name, online.zombie_attack(tier), online.zombie_hp(tier))
        for streak in through(5):
            book.add("WinningStreakReward", name, streak, tidy(online.win_money(tier) * 0.1 * (streak - 1)))


def write_upgrades(book):
    online = curves.online
    for done in range(online.upgrades):
        level = done + 1
        colour = UPGRADE_COLOURS[min(done // 2, len(UPGRADE_COLOURS) - 1)]
        book.add("WeaponUpgradeValue", done, online.upgrade_cost(done), colour)
        book.add("WeaponUpgradeChance", level, max(2, 33 - 9 * level))
        book.add("WeaponLevelAtkDamage", level, *[online.upgrade_bonus(level)] * 3, colour)
    for done in range(online.upgrades + 1):
        book.add("PvpGrenadeDmg", done, online.grenade_damage(done))


def write_pattern(book, pattern):
    dice = random.Random(pattern)
    for row in range(curves.online.pattern_rows):
        due = [zombie for zombie in ARENA_ZOMBIES if zombie[1] <= row]
        (kind, tier), _, _, points, crosses = dice.choices(due, [zombie[2] for zombie in due])[0]
        start = JUMP_POINT if kind == "jumper" else START_POINTS[(row * 3 + pattern) % len(START_POINTS)]
        crossing = dice.choice(CROSSING_POINTS)
        book.add("PatternGroup", pattern, row, row_of(kind, tier), curves.online.pattern_kills(row), "WALK", start, start + SIDE_B,
                 RespawnDelayTime=round(dice.uniform(0.3, 2), 1), APingPongPointIDX=crossing,
                 APingPongPointNextIDX=crossing + SIDE_B, BPingPongPointIDX=crossing + SIDE_B,
                 BPingPongPointNextIDX=crossing, IsPingPong=crosses and row % CROSSING_EVERY == 0, KillPoint=points,
                 HeadShotKillPoint=points * 1.5, WarningAlarm=WAVE_WARNING if row and row % WARNING_EVERY == 0 else 0)


def make_bot(index):
    """From a beginner's gear at the first index to the best at the last. Gives its power and its columns."""
    share = (index - 1) / (curves.online.bots - 1)
    character = rows_of("Character_Attribute")[(index - 1) % 4]
    grade = 1 + round(share * 7)
    level = 1 + round(share * (curves.character.level_limit(grade) - 1))
    power = character_power(character.CharacterType, level, grade)
    columns = {}
    for slot, group in enumerate(MAIN_GROUPS, 1):
        choices = [weapon for weapon in WEAPONS if weapon.group == group]
        weapon = choices[round(share * (len(choices) - 1))]
        weapon_grade = 1 + round(share * (weapon.top_grade - 1))
        weapon_level = 1 + round(share * (curves.weapon.level_limit(weapon_grade) - 1))
        bonus = round(share * share, 2)
        power += (weapon.at_level(weapon_level)["Power_PVP"] + weapon.at_grade(weapon_grade)["Power_PVP"]) * (1 + bonus)
        columns |= {f"WeaponSlot{slot}": weapon.type, f"WeaponSlot{slot}Lv": weapon_level,
                    f"WeaponSlot{slot}Grade": weapon_grade, group.removeprefix("WGT_") + "_Atk_Per": bonus}
    return round(power), dict(columns, MainWeaponGroupType=MAIN_GROUPS[(index - 1) % 3], CharacterType=character.CharacterType,
                              ChracterLv=level, ChracterGrade=grade, Grenade_Item=round(share * 3), HealKit_Item=round(share * 2))


def write_bots_and_lobbies(book):
    online = curves.online
    bots = sorted((make_bot(index) for index in through(online.bots)), key=lambda bot: bot[0])
    for index, (power, columns) in enumerate(bots, 1):
        book.add("BotDataList", index, power, **columns)

    def start(lobby):
        return online.tier_start(1 + (lobby - 1) * online.tiers // online.lobbies)

    for lobby in through(online.lobbies):
        middle = (lobby - 1) * len(bots) // online.lobbies
        weakest, strongest = bots[max(0, middle - 6)][0], bots[min(len(bots) - 1, middle + 10)][0]
        book.add("PvpLobby", f"PLT_{lobby}", start(lobby), start(lobby + 1) - 1, BOT_WAIT_SECONDS, 1, weakest, strongest)


def write_bot_skill(book, level):
    name = f"BDT_Lv{level}"
    is_last = level == curves.online.bot_levels
    if level > 1:  # The first is the beginners' bot's own; the others answer a win streak.
        book.add("BotPowerRange", name, level - 2, 9999 if is_last else level - 2, 70 + 5 * level, 85 + 5 * level)
    book.add("BotTrophyDatas", name, 8 * level - 50, 8 * level + 10)
    book.add("BotAimMoveSppeed", name, 5 + 0.8 * level, round(0.65 - 0.05 * level, 2))
    head = 4 * level
    for priority, kind in enumerate(BOT_PRIORITY, 1):
        book.add("BotZombieDifficulty", name, kind, 6 - 0.3 * level, priority, head, 72 - head, 7, 7, 7, 7)


def write(book):
    write_tiers(book)
    write_upgrades(book)
    for pattern in sorted({arena.PvpPatternGroup for arena in rows_of("PvpMapList")}):
        write_pattern(book, pattern)
    write_bots_and_lobbies(book)
    for level in through(curves.online.bot_levels):
        write_bot_skill(book, level)
