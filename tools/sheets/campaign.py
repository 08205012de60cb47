"""Decides what each stage is made of: the hand-made ones as written, the others composed from the same pieces."""

import random
import re
from dataclasses import dataclass

from frame import design
from zombies import SPECIALS

STAGES_PER_AREA = 10
STAGES_PER_PLACE = 5
DEFENSE_BASE = 1000
ENCOUNTERS_PER_POST = {1: 6, 2: 2}  # by the length of the route; otherwise one

ENTRANCES = {None: "WALK", "wander": "WANDER", "crawl": "CRAWL", "drop": "DIRECT_FALL"}

CAMPAIGN = design("campaign")
COMPOSED = CAMPAIGN["composed"]
PLACES = COMPOSED["places"]
ENCOUNTERS = design("encounters")
POSTS, ROUTES = (design("posts")[key] for key in ("posts", "routes"))


@dataclass
class Group:
    """Some of a kind that come from one spot: "COUNT KIND SPOT [ENTRANCE] [+DELAY]"."""
    count: int
    kind: str
    spot: str
    entrance: str
    delay: float

    @staticmethod
    def parse(text):
        match = re.fullmatch(r"(\d+) (\w+) (\w+)(?: (wander|crawl|drop))?(?: \+([\d.]+))?", text.strip())
        if not match:
            raise ValueError(f'"{text}" is not "COUNT KIND SPOT [wander|crawl|drop] [+DELAY]"')
        return Group(int(match[1]), match[2], match[3], ENTRANCES[match[4]], float(match[5] or 0))


@dataclass
class Battle:
    route: str
    encounters: list
    goal: str
    scene: str = ""
    timed: bool = False
    civilians: int = 0
    quarry: str = ""
    turned: bool = False
    mirrored: bool = False

    @staticmethod
    def parse(boss=None, **written):
        return Battle(goal="boss", encounters=[boss], **written) if boss else Battle(**written)


def area_of(stage):
    return (stage - 1) // STAGES_PER_AREA + 1


def number_in_area(stage):
    return (stage - 1) % STAGES_PER_AREA + 1


def lap_of(stage):
    """How often the campaign has been through all the places before this stage."""
    return (stage - 1) // (STAGES_PER_PLACE * len(PLACES))


def waves_of(encounter):
    return [[Group.parse(text) for text in wave.split(",")] for wave in ENCOUNTERS[encounter]["waves"]]


def _groups_of(encounter):
    return [group for wave in waves_of(encounter) for group in wave]


def _quarries_in(encounter):
    """The last wave's only, so that a hunt does not end long before the stage does."""
    return [group.kind for group in waves_of(encounter)[-1] if group.kind in SPECIALS]


def _fits(encounter, post, stage, goal):
    groups = _groups_of(encounter)
    if ENCOUNTERS[encounter].get("from", stage + 1) > stage:
        return False
    if goal == "protect" and any(group.kind in ("bomber", "suicider") for group in groups):
        return False  # they would have to be shot beside the civilians
    return "ledges" in POSTS[post] or all(group.spot != "ledge" for group in groups)


def _compose(stage):
    dice, area, number = random.Random(stage), area_of(stage), number_in_area(stage)
    place = PLACES[(stage - 1) // STAGES_PER_PLACE % len(PLACES)]
    light = COMPOSED["lights"][((stage - 1) % STAGES_PER_PLACE // 2 + lap_of(stage)) % len(COMPOSED["lights"])]
    setting = {"scene": f"{place}_{light}", "turned": dice.random() < 0.5, "mirrored": dice.random() < 0.5}
    if number == STAGES_PER_AREA:
        boss = COMPOSED["bosses"][(area - 1) % len(COMPOSED["bosses"])]
        return Battle.parse(route=dice.choice(["hold_gate", "hold_junction"]), boss=boss, **setting)

    battle = Battle("", [], **COMPOSED["goals"][(area + number) % len(COMPOSED["goals"])], **setting)
    stands = battle.goal == "survive" or (battle.goal == "protect" and battle.timed)
    routes = COMPOSED["stands" if stands else "marches"]
    battle.route = routes[(stage + area) % len(routes)]
    route = ROUTES[battle.route]
    posts = [post for post in route for _ in range(ENCOUNTERS_PER_POST.get(len(route), 1))]
    for order, post in enumerate(posts, 1):
        choices = [name for name in ENCOUNTERS if name not in battle.encounters and _fits(name, post, stage, battle.goal)]
        if battle.goal == "hunt" and order == len(posts):
            choices = [name for name in choices if _quarries_in(name)]
        battle.encounters.append(dice.choice(choices))
    if battle.goal == "hunt":
        battle.quarry = _quarries_in(battle.encounters[-1])[-1]
    return battle


def scenario_stage(stage):
    return Battle.parse(**CAMPAIGN["scenario"][stage]) if stage in CAMPAIGN["scenario"] else _compose(stage)


def toughness(stage, order):
    """The tier of a stage's zombie of that order, 0 for its kind's own row."""
    return next((tier for first, one_in, tier in COMPOSED["tougher"] if stage >= first and order % one_in == one_in - 1), 0)
