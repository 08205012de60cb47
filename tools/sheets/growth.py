"""Levels and grades of the player, the characters and the weapons."""

from frame import curves, rows_of, tidy

RARITIES = ["WRT_D", "WRT_C", "WRT_B", "WRT_A", "WRT_S", "WRT_SS"]
MAIN_GROUPS = ["WGT_AR", "WGT_SG", "WGT_MG"]
ROCKET_TURRET = "WT_AT3"
FIRE_BOTTLE = "CST_SG1_Skill2"

# The length of each "Fire" clip, whose speed the FR column sets.
FIRE_CLIP_SECONDS = {"WGT_AR": 0.1, "WGT_SG": 0.8, "WGT_MG": 0.1, "WGT_MNG": 0.1, "WGT_AT": 0.2}
ROCKET_CLIP_SECONDS = 1.5
ACCURACY_SHOWN = 600  # over the spread of a shot

PASSIVE_EFFECTS = {"CST_AR0_Skill1": "ET_Increase_All_CriDmg_Per", "CST_AR1_Skill1": "ET_Increase_AR_CriDmg_Per",
                   "CST_SG1_Skill1": "ET_Increase_SG_CriDmg_Per", "CST_MG1_Skill1": "ET_Increase_MG_CriDmg_Per"}
ATTACK_BUFF = ("AST_Buff_Atk", "ET_Increase_All_Atk_Per")
BUFFS = {"CST_AR0_Skill2": ATTACK_BUFF, "CST_AR1_Skill2": ATTACK_BUFF,
         "CST_MG1_Skill2": ("AST_Buff_CriChance", "ET_Increase_CriChance_int")}


def through(last):
    return range(1, last + 1)


def write_player(book):
    player = curves.player
    for level in through(player.top_level):
        reward = book.reward(("IT_Gold", player.reward_gold(level)), ("IT_Energy", 10),
                             ("IT_Money", tidy(player.reward_money(level))))
        need = tidy(player.need_exp(level)) if level < player.top_level else 0
        book.add("Player_Lv", level, need, player.max_energy(level), reward)


def character_power(character, level, grade):
    curve = curves.character
    return (curve.level_hp(level) * curve.toughness[character] + curve.grade_hp(grade)) * curve.power_per_hp


def write_characters(book):
    curve = curves.character
    for rarity, top in curve.top_grade.items():
        for grade in through(top):
            costs = (curve.grade_pieces(grade), tidy(curve.grade_money(grade))) if grade < top else (0, 0)
            hp = curve.grade_hp(grade)
            book.add("Character_Grade", rarity, grade, *costs, curve.level_limit(grade), hp, hp * curve.power_per_hp)
        for level in through(curve.level_limit(top)):
            book.add("Character_Lv", rarity, level, tidy(curve.need_exp(level)) if level < curve.level_limit(top) else 0)

    for character in rows_of("Character_Attribute"):
        top = curve.top_grade[character.CharacterRarityType]
        for level in through(curve.level_limit(top)):
            hp = curve.level_hp(level) * curve.toughness[character.CharacterType]
            book.add("Character_Stats", character.CharacterType, level, hp, hp * curve.power_per_hp)
        for skill in rows_of("Character_Skill"):
            if skill.CharacterType == character.CharacterType:
                for grade in through(top):
                    write_skill(book, skill.CharacterSkillType, grade)


def write_skill(book, name, grade):
    skill = curves.skill
    timing = dict(Duration=skill.duration(grade), CoolTime=skill.cool_time(grade))
    if name in PASSIVE_EFFECTS:
        book.add("Skill_Passive", name, grade, PASSIVE_EFFECTS[name], skill.passive(grade))
    elif name == FIRE_BOTTLE:
        blast, burn, online = skill.bottle_blast(grade), skill.bottle_burn(grade), skill.bottle_online_share
        book.add("Skill_Active_Throw", name, grade, "AST_FireBottle", 3.5, blast, round(blast * online, 2), "DT_Burn",
                 burn, round(burn * online, 2), TicCycle=0.5, **timing)
    else:
        book.add("Skill_Active_Buff", name, grade, *BUFFS[name], round(skill.buff[name] * skill.buff_growth(grade), 2),
                 **timing)


class Weapon:
    """One row of Weapon_Attribute, and what the curves make of it."""

    def __init__(self, row, is_second_of_rarity):
        curve = curves.weapon
        self.type, self.group, self.piece = row.WeaponType, row.WeaponGroupType, row.PieceItemType
        self.name, self.pellets = row.WeaponName, row.BeadCount
        self.rarity = RARITIES.index(row.WeaponRarityType)
        self.is_main = self.group in MAIN_GROUPS
        self.top_grade = curve.top_grade(self.rarity) if self.is_main else 1
        self.top_level = curve.level_limit(self.top_grade) if self.is_main else curve.defense_top_level
        edge = curve.second_of_rarity if is_second_of_rarity else 1
        self.strength = edge * curve.by_rarity(self.rarity)
        self.online_strength = edge ** 0.5 * curve.online_by_rarity(self.rarity)
        is_rocket = self.type == ROCKET_TURRET
        self.shot_seconds = curve.rocket_seconds if is_rocket else curve.shot_seconds[self.group]
        self.clip_seconds = ROCKET_CLIP_SECONDS if is_rocket else FIRE_CLIP_SECONDS[self.group]

    def attack_and_power(self, factor, online_factor):
        curve = curves.weapon
        pellet = curve.damage[self.group] * self.shot_seconds / self.pellets
        power = curve.power[self.group]
        single, online = self.strength * factor, self.online_strength * online_factor
        return dict(Atk_PVE=round(pellet * single), Atk_PVP=round(pellet * online),
                    Power_PVE=round(power * single), Power_PVP=round(power * online))

    def at_grade(self, grade):
        curve = curves.weapon
        return dict(self.attack_and_power(curve.by_grade(grade), curve.online_by_grade(grade)),
                    CriChance=curve.critical_chance(self.rarity, grade))

    def at_level(self, level):
        curve = curves.weapon
        handling = curve.handling(self.rarity, level)
        return dict(self.attack_and_power(curve.by_level(level), curve.online_by_level(level)),
                    CriChance=curve.critical_chance(self.rarity, 1),
                    CriDmg=curve.critical_damage(self.rarity, level),
                    FR=self.clip_seconds / self.shot_seconds * handling,
                    ClipSize=round(curve.magazine[self.group] * (handling if self.is_main else 1)),
                    IncreaseAim=curve.spread_per_shot[self.group] / handling,
                    Reload=round(curve.reload_seconds[self.group] / handling, 2))

    def shown_at_level(self, level):
        stats = self.at_level(level)
        return dict(Atk_PVE=stats["Atk_PVE"] * self.pellets, Atk_PVP=stats["Atk_PVP"] * self.pellets,
                    FR=round(60 * stats["FR"] / self.clip_seconds), ClipSize=stats["ClipSize"],
                    IncreaseAim=min(200, round(ACCURACY_SHOWN / stats["IncreaseAim"])), Reload=stats["Reload"],
                    CriDmg=round(100 * stats["CriDmg"], 1))


def read_weapons():
    seen = set()
    for row in rows_of("Weapon_Attribute"):
        kind = (row.WeaponGroupType, row.WeaponRarityType)
        yield Weapon(row, kind in seen)
        seen.add(kind)


WEAPONS = list(read_weapons())


def write_weapon_costs(book, rarity, name):
    curve = curves.weapon
    top = curve.top_grade(rarity)
    for grade in through(top):
        costs = (curve.grade_pieces(rarity, grade), tidy(curve.grade_money(rarity, grade))) if grade < top else (0, 0)
        book.add("Weapon_Grade", name, grade, *costs, curve.level_limit(grade))
    for level in through(curve.level_limit(top)):
        costs = []
        for cost, last in ((curve.level_items, curve.level_limit(top)), (curve.level_money, curve.level_limit(top)),
                           (curve.minigun_money, curve.defense_top_level), (curve.turret_money, curve.defense_top_level)):
            costs.append(tidy(cost(rarity, level)) if level < last else 0)
        book.add("Weapon_Lv", name, level, *costs)


def write(book):
    write_player(book)
    write_characters(book)
    for rarity, name in enumerate(RARITIES):
        write_weapon_costs(book, rarity, name)
    for weapon in WEAPONS:
        for grade in through(weapon.top_grade):
            book.add("Weapon_Stats_Grade", weapon.type, grade, **weapon.at_grade(grade))
        for level in through(weapon.top_level):
            book.add("Weapon_Stats_Lv", weapon.type, level, **weapon.at_level(level))
            book.add("Weapon_Stats_Lv_Display", weapon.type, level, **weapon.shown_at_level(level))
