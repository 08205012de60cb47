"""The waves that come at the barricade."""

from campaign import DEFENSE_BASE, Group
from frame import curves, design
from growth import through
from paths import Paths
from zombies import row_of

DEFENSE = design("defense")
PACKS = list(DEFENSE["packs"])


def waves_of(number):
    if DEFENSE_BASE + number in DEFENSE["stages"]:
        return DEFENSE["stages"][DEFENSE_BASE + number]
    rotation = DEFENSE["rotation"]
    return [rotation[(number * 2 + wave) % len(rotation)] for wave in range(curves.defense.waves(number) - 1)] + [DEFENSE["finale"]]


def write(book):
    for pack, kinds in DEFENSE["packs"].items():
        for kind in kinds:
            book.add("Zombie_Group_Index", PACKS.index(pack) + 1, row_of(kind))

    paths = Paths()
    paths.add_player_point(DEFENSE["player"])
    paths.add_turret(DEFENSE["turret"])
    gates = {name: paths.spawn_point([x, 0, z]) for name, (x, z) in DEFENSE["gates"].items()}
    for number in through(curves.defense.count):
        pattern = DEFENSE_BASE + number
        book.documents[f"templates/10_Defense_Move_Point_Prefab/{pattern}"] = paths.template()
        book.add("Stage_PlayerScenario", pattern, 0, "DO_NOT_MOVE")
        for wave, name in enumerate(waves_of(number), 1):
            for line in map(Group.parse, DEFENSE["waves"][name]):
                book.add("Defense_Pattern", pattern, wave, PACKS.index(line.kind) + 1, gates[line.spot], line.count,
                         1 + line.delay, curves.defense.seconds_between_zombies(number), line.entrance)
