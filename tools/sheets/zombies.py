"""The zombie kinds: which row each is, and the tougher rows made from the base ones."""

from frame import design, rows_of

ZOMBIES = design("zombies")
BASE = ZOMBIES["bosses"] | ZOMBIES["kinds"]
SPECIALS = ZOMBIES["specials"]
TIERS = ZOMBIES["tiers"]


def row_of(kind, tier=0):
    """The ZombieIDX of that kind at that tier; tier 0 is the kind itself."""
    if kind not in BASE:
        raise KeyError(f'"{kind}" is no zombie kind of zombies.yaml')
    if tier and kind not in ZOMBIES["kinds"]:
        raise KeyError(f"a boss has no tougher tier, but {kind} was asked for at tier {tier}")
    return BASE[kind] + (TIERS[tier - 1]["rows"] if tier else 0)


def tougher(base, kind, tier):
    """The columns of the row of `base`, the kind's own row, at that tier."""
    speed = round(base.MoveSpd * tier["speed"], 2)
    columns = dict(vars(base), ZombieIDX=row_of(kind, tier["number"]), Atk=round(base.Atk * tier["attack"]),
                   Hp=round(base.Hp * tier["hp"]), MoveSpd=speed,
                   MoveAniSpd=round(base.MoveAniSpd * speed / base.MoveSpd, 2))
    return columns | tier.get("columns", {}).get(kind, {})


def write(book):
    written = {row.ZombieIDX: row for row in rows_of("Zombie_Attribute", blank=None)}
    for number, tier in enumerate(TIERS, 1):
        for kind, row in sorted(ZOMBIES["kinds"].items(), key=lambda item: item[1]):
            if row_of(kind, number) in written:
                raise ValueError(f"the row of {kind} at tier {number}, {row_of(kind, number)}, is written by hand")
            book.add("Zombie_Attribute", **tougher(written[row], kind, dict(tier, number=number)))
