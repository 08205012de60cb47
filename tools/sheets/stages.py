"""Every scenario and defense stage with its difficulty, missions and rewards, and the sweep."""

from dataclasses import dataclass
from itertools import zip_longest

import campaign
import quests
import story
from campaign import DEFENSE_BASE, STAGES_PER_AREA, area_of, number_in_area
from frame import curves, tidy
from growth import WEAPONS, through

DEFENSE_AREA_BASE = 100
MISSION_BASE = 10000
TITLES_PER_PLACE = 4
PARTS = ["IT_LvUp_AR", "IT_LvUp_MG", "IT_LvUp_SG"]
CHARACTER_PIECES = ["IT_CharacterPiece_AR1", "IT_CharacterPiece_SG1", "IT_CharacterPiece_MG1", "IT_CharacterPiece_AR0"]
PRIZE_GROUPS = ["WGT_AR", "WGT_MG", "WGT_SG"]  # in the order that the stages first hand them to the player

# Keys in "ui"
FIRST_AREA_NAME, FIRST_STAGE_TITLE, DEFENSE_STAGE_TITLE, SWEEP_FIND_NAME, SWEEP_FIND_TEXT = 2300, 2330, 2360, 2361, 2362

EASY, HARD, VERY_HARD = 1.2, 0.85, 0.6  # of the recommended power
GRENADE_DAMAGE, GAS_DAMAGE = 150, 260  # against zombies of strength 1


@dataclass
class Plan:
    """What the campaign decides about a stage."""
    place: str
    scene: str
    slots: tuple
    is_boss: bool = False
    start_speech: int = 0
    clear_speech: int = 0


def slots_of(stage):
    """The first slot is always a group that the tutorials have equipped; stage 3 teaches the machine gun."""
    first, other = ("WGT_MG", "WGT_AR") if stage % 3 == 0 else ("WGT_AR", "WGT_MG")
    return first, "WGT_SG" if stage > STAGES_PER_AREA and stage % 2 == 0 else other


def plan_of(stage):
    battle = campaign.scenario_stage(stage)
    return Plan(battle.scene.split("_")[0], battle.scene, slots_of(stage), battle.goal == "boss",
                story.speech(stage, "before"), story.speech(stage, "after"))


def title_of(stage, plan):
    """A place goes by another name each time that the campaign comes round to it."""
    return FIRST_STAGE_TITLE + campaign.lap_of(stage) % TITLES_PER_PLACE * len(campaign.PLACES) + campaign.PLACES.index(plan.place)


def add_stage(book, index, curve, number, plan, **columns):
    hp, attack, power = round(curve.zombie_hp(number), 2), round(curve.zombie_attack(number), 2), curve.power(number)
    parts = PARTS[(number - 1) % len(PARTS)]
    book.add("Scenario_Stage", StageIDX=index, StageName=number_in_area(number), BannerImg=f"banner_{plan.place.lower()}",
             Scene=plan.scene, ScenarioPatternIDX=index, StageClearIDX=index,
             RecommendPower=round(power, -1), EasyPower=power * EASY, HardPower=power * HARD,
             VeryHardPower=power * VERY_HARD, WeaponGroupSlot1=plan.slots[0], WeaponGroupSlot2=plan.slots[1],
             ZombieATKRate=attack, ZombieHPRate=hp, BossATKRate=round(curves.stage.boss_attack(number), 2), BossHPRate=round(curves.stage.boss_hp(number), 2),
             NPCHPRate=attack,
             GrenadeDmg=GRENADE_DAMAGE * hp, GasCylinderDmg=GAS_DAMAGE * hp,
             PlayerExp=curve.player_exp(number), CharacterExp=curve.character_exp(number),
             ClearRewardIDX=book.reward(("IT_Money", tidy(curve.money(number))), (parts, curve.parts(number))),
             StartEventSceneIDX=plan.start_speech, ClearEventSceneIDX=plan.clear_speech, **columns)


def missions_of(stage, plan):
    curve = curves.stage
    kills = curve.skilled_kills(stage)
    if plan.is_boss:
        third = quests.clear_within(curve.boss_seconds)
    else:
        third = [quests.head_shots(kills), quests.kills_with(plan.slots[0], kills + 2), quests.combo(2 + kills // 4)][stage % 3]
    return [quests.clear_stage(), quests.keep_hp(curve.kept_hp_percent(stage)), third]


def first_clear_prize(stage):
    """Enough pieces to build a weapon that suits the stages ahead, or a share of a survivor."""
    gift = stage // 5 - 1
    if gift % 4 == 3:
        return CHARACTER_PIECES[gift // 4 % len(CHARACTER_PIECES)], 20
    choices = prize_weapons(min(4, 1 + stage // 45))
    return choices[(gift - gift // 4) % len(choices)].piece, 10


def prize_weapons(rarity):
    """The main guns of that rarity in the order that first clears give them: each group's first, then each one's second, and so on"""
    guns = [[weapon for weapon in WEAPONS if weapon.group == group and weapon.rarity == rarity] for group in PRIZE_GROUPS]
    return [weapon for place in zip_longest(*guns) for weapon in place if weapon]


def write_scenario(book):
    for stage in through(curves.stage.count):
        plan, area, has_prize = plan_of(stage), area_of(stage), stage % 5 == 0
        add_stage(book, stage, curves.stage, stage, plan, AreaIDX=area, StageInfo=title_of(stage, plan),
                  ScenarioStageType="SST_Boss" if plan.is_boss else "SST_Normal", UseFirstClearReward=has_prize)
        rewards = [[("IT_Gold", 10)], [("IT_Gold", 5)], [("IT_Character_Up_Exp", 1 + area // 3)]]
        missions = missions_of(stage, plan)
        if has_prize:
            missions.append(quests.clear_stage())
            rewards.append([first_clear_prize(stage), ("IT_Gold", 50), ("IT_Weapon_Ticket", 2)])
        for order, (mission, reward) in enumerate(zip(missions, rewards)):
            quests.add(book, stage * MISSION_BASE + order, "QCT_StageQuest", mission, *reward)


def write_areas(book):
    for area in through(area_of(curves.stage.count)):
        book.add("Scenario_AreaDisplay", area, FIRST_AREA_NAME + area - 1,
                 f"banner_{plan_of(area * STAGES_PER_AREA).place.lower()}")
        tiers = ([("IT_Money", 3000 * area), ("IT_Grenade_Item", 3)],
                 [("IT_Weapon_Ticket", 3), ("IT_HealKit_Item", 3)],
                 [("IT_Gold", 200), ("IT_Character_Ticket", 3)])
        for tier, reward in enumerate(tiers, 1):
            book.add("Scenario_AreaClearReward", area, tier * STAGES_PER_AREA, book.reward(*reward))


def write_defense(book):
    for number in through(curves.defense.count):
        index = DEFENSE_BASE + number
        add_stage(book, index, curves.defense, number, Plan("Defense", "Defense", ("WGT_MNG", "WGT_AT")),
                  AreaIDX=DEFENSE_AREA_BASE + area_of(number), StageInfo=DEFENSE_STAGE_TITLE, ScenarioStageType="SST_Defense")
        quests.add(book, index + MISSION_BASE - 1, "QCT_DefenseQuset", quests.hold_barricade(),
                   ("IT_Gold", 100 if number % STAGES_PER_AREA == 0 else 30))


def write_sweep(book):
    sweep = curves.sweep
    for level in through(sweep.levels):
        book.add("Sweep_Level", level, sweep.need_stars(level), book.reward(("IT_Money", sweep.money(level))), level, level,
                 "goods_random", SWEEP_FIND_NAME, SWEEP_FIND_TEXT)
        for item in sorted(PARTS):
            book.add("Reward_Custom", level, "", item, sweep.parts(level))
        book.add("Reward_Custom", level, "", "IT_Character_Up_Exp", 1 + level // 2)
        for item, chance in (("IT_Grenade_Item", 0.2), ("IT_HealKit_Item", 0.2), ("IT_Weapon_Ticket", 0.04 + 0.01 * level)):
            book.add("Reward_Random", level, "", item, 1, chance)


def write(book):
    write_scenario(book)
    write_areas(book)
    write_defense(book)
    write_sweep(book)
