"""The odds of every draw level, and the list of them that the player is shown."""

from collections import namedtuple

from frame import curves, rows_of
from growth import RARITIES, WEAPONS

# Keys in "name". An item's name is FIRST_ITEM_NAME plus its number.
WEAPON_PIECES, CHARACTER_PIECES, SUPPLIES, FIRST_ITEM_NAME = 190, 191, 192, 200

Prize = namedtuple("Prize", "item count weight name")
Group = namedtuple("Group", "reward_type item_group rarity effect badge heading prizes")

ITEM_NAMES = {item.ItemType: FIRST_ITEM_NAME + item.ItemName for item in rows_of("Item")}


def pieces(item, name):
    return [Prize(item, count, weight, name) for count, weight in curves.draw.piece_counts.items()]


def weapon_group(rarity):
    letters = RARITIES[rarity].removeprefix("WRT_")
    prizes = [prize for weapon in WEAPONS if weapon.is_main and weapon.rarity == rarity
              for prize in pieces(weapon.piece, weapon.name)]
    return Group(f"DSRT_{letters}_Weapon", "IGT_WeaponPiece", RARITIES[rarity], "EDT_" + letters.replace("D", "C"),
                 f"icon_{letters}", WEAPON_PIECES, prizes)


def character_group():
    prizes = [prize for row in rows_of("Character_Attribute") for prize in pieces(row.PieceItemType, row.CharacterNameStringKey)]
    return Group("DSRT_Character", "IGT_CharacterPiece", "WRT_None", "EDT_Character", "goods_character", CHARACTER_PIECES,
                 prizes)


def item_group(*items):
    prizes = [Prize(item, count, weight, ITEM_NAMES[item]) for item, count, weight in items]
    return Group("DSRT_Item", "IGT_ETC", "WRT_None", "EDT_C", "goods_supplies", SUPPLIES, prizes)


def write_level(book, draw, level, draws_needed, percents):
    """`percents` pairs each group with its chance."""
    odds = len(book.lines.get("Draw_Level", [])) + 1
    book.add("Draw_Level", draw, level, draws_needed, odds)
    outcome = 0
    for group, percent in percents:
        if percent == 0:
            continue
        book.add("DrawSystem_GroupRate", odds, group.reward_type, group.item_group, group.rarity, percent)
        weights = sum(prize.weight for prize in group.prizes)
        for prize in group.prizes:
            outcome += 1
            is_find = group.heading != SUPPLIES and prize.count == max(curves.draw.piece_counts)
            book.add("DrawSystem_DetailRate", odds, group.reward_type, prize.item, prize.count, prize.weight, group.effect,
                     is_find, odds * 1000 + outcome)
            book.add("Draw_Display_Data", odds, group.badge, 0, prize.name, prize.count, group.heading,
                     round(percent * prize.weight / weights, 4), outcome)


def write(book):
    draw = curves.draw
    best_first = [weapon_group(rarity) for rarity in reversed(range(len(RARITIES)))]
    for level, (needed, odds) in enumerate(zip(draw.weapon_level_draws, draw.weapon_odds), 1):
        write_level(book, "DST_Weapon_Draw", level, needed, zip(best_first, odds))

    training = item_group(("IT_Character_Up_Exp", 3, 55), ("IT_Character_Up_Exp", 8, 25), ("IT_Money", 5000, 20))
    for level, (needed, percent) in enumerate(zip(draw.character_level_draws, draw.character_percent), 1):
        write_level(book, "DST_Character_Draw", level, needed, [(character_group(), percent), (training, 100 - percent)])

    daily = item_group(("IT_Gold", 20, 30), ("IT_Money", 3000, 40), ("IT_Weapon_Ticket", 1, 20), ("IT_Character_Ticket", 1, 10))
    write_level(book, "DST_DailyGift_Draw", 1, 0,
                [(weapon_group(2), 8), (weapon_group(1), 22), (character_group(), 15), (daily, 55)])
    free = item_group(("IT_Money", 1000, 30), ("IT_LvUp_AR", 5, 15), ("IT_LvUp_SG", 5, 15), ("IT_LvUp_MG", 5, 15),
                      ("IT_Grenade_Item", 1, 10), ("IT_HealKit_Item", 1, 10), ("IT_Energy", 5, 5))
    write_level(book, "DST_FreeGift_Draw", 1, 0, [(weapon_group(1), 6), (weapon_group(0), 19), (free, 75)])
