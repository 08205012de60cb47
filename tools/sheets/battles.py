"""Expands each scenario stage and weapon trial into its path, its zombies, its civilians and its clear rule."""

import math
from collections import Counter

import campaign
from campaign import ENCOUNTERS, ROUTES, Battle, waves_of
from frame import curves, rows_of
from growth import through
from paths import Paths, Post
from zombies import SPECIALS, row_of

WALK_SPEED, CIVILIAN_SPEED, TURN_SPEED, PAUSE_BEFORE_LEAVING = 2.6, 3, 4, 1
SECONDS_BETWEEN_ZOMBIES = 1.2
ATTACK_CIVILIANS = ["walker", "runner", "faller", "faller_run"]  # tall enough to be shot over a civilian
OTHER_SCENES = ["Defense", "Arena_1", "Arena_2"]

# Keys in "ui". A timed goal's text follows the untimed one's.
KILL_GOAL, SURVIVE_GOAL, PROTECT_GOAL, BOSS_GOAL, FIRST_HUNT_GOAL = 2600, 2602, 2603, 2605, 2610
WARNINGS = {kind: 2630 + order for order, kind in enumerate([*SPECIALS, "faller"])}
if FIRST_HUNT_GOAL + 2 * len(SPECIALS) > WARNINGS[SPECIALS[0]]:
    raise ValueError(f"the goals of {len(SPECIALS)} hunted kinds would take the keys of the warnings, from "
                     f"{WARNINGS[SPECIALS[0]]}: there is room for {(WARNINGS[SPECIALS[0]] - FIRST_HUNT_GOAL) // 2}")


class Expansion:
    def __init__(self, book, pattern, battle, stage=0):
        self.book, self.pattern, self.battle, self.stage = book, pattern, battle, stage
        self.posts = [Post(name, battle.turned, battle.mirrored) for name in ROUTES[battle.route]]
        self.paths = Paths()
        self.kinds = Counter()
        self.spot_uses = Counter()
        self.kills_to_leave = {}

    def write(self, clear_index):
        if self.battle.goal == "boss":
            self.add_boss()
        else:
            self.add_encounters()
        self.add_player()
        if self.battle.civilians:
            self.add_civilians()
        self.book.add("Stage_Clear", clear_index, *self.clear_rule())
        self.book.documents[f"templates/9_Scenario_Move_Point_Prefab/{self.pattern}"] = self.paths.template()

    def add_encounters(self):
        per_post, left_over = divmod(len(self.battle.encounters), len(self.posts))
        if left_over:
            raise ValueError(f"stage {self.pattern} needs equally many encounters for each post of {self.battle.route}")
        for order, encounter in enumerate(self.battle.encounters):
            step = order // per_post
            post = self.posts[step]
            # Idlers ahead of a post that the player must turn to face lie off to his side on the way there. Woken by a
            # shot, they would reach him from beyond where he can aim, so there they come out only when he arrives.
            idlers_wait = step == 0 or post.yaw == self.posts[step - 1].yaw
            if ENCOUNTERS[encounter].get("gas") and not self.battle.civilians:
                self.paths.add_gas_cylinders(post)
            for number, wave in enumerate(waves_of(encounter)):
                opens_post = number == 0 and order % per_post == 0
                kills = self.kinds.total() - (0 if opens_post else 1)
                for group in wave:
                    # Only idlers are there before the player: he would walk past anyone who came to meet him.
                    idles = opens_post and idlers_wait and group.entrance == "WANDER"
                    awaits_player = opens_post and order > 0 and not idles
                    condition = ("PLAYER_MOVE_POINT", step) if awaits_player else ("KILL_COUNT", kills)
                    self.add_group(group, post, condition, opens_post, opens_post and idlers_wait)
            self.kills_to_leave[post] = self.kinds.total()

    def add_boss(self):
        post, encounter = self.posts[0], self.battle.encounters[0]
        (boss,), summoned = waves_of(encounter)
        self.boss = row_of(boss.kind)
        self.kinds[boss.kind] += 1
        self.book.add("Stage_ZombieScenario", self.pattern, 0, self.boss, "KILL_COUNT", RespawnPointIDX=self.paths.add_boss(post))
        if ENCOUNTERS[encounter].get("gas"):
            self.paths.add_gas_cylinders(post)
        for group in summoned:
            self.add_group(group, post, ("BOSS_ROAR", 0), False)

    def add_group(self, group, post, condition, opens_post, may_idle=False):
        spot, entrance = group.spot, group.entrance
        # Nobody appears in the open before the player's eyes, and a stage of holding or guarding begins with an attack.
        if entrance == "WANDER" and not may_idle:
            spot, entrance = "far", "WALK"
        elif entrance == "WANDER" and self.battle.goal in ("survive", "protect") and post is self.posts[0]:
            entrance = "WALK"
        at_once = condition[0] == "BOSS_ROAR" or (opens_post and spot == "ahead")
        for number in range(group.count):
            order = self.kinds.total()
            tougher = 0 if group.kind == self.battle.quarry else campaign.toughness(self.stage, order)
            warning = 0 if self.kinds[group.kind] or self.battle.goal == "boss" else WARNINGS.get(group.kind, 0)
            hunts_civilians = self.battle.civilians and group.kind in ATTACK_CIVILIANS and (opens_post or order % 3)
            self.book.add("Stage_ZombieScenario", self.pattern, order, row_of(group.kind, tougher), *condition,
                          RespawnActionType=entrance, RespawnPointIDX=self.next_point(post, spot),
                          RespawnDelayTime=group.delay + (0 if at_once else number * SECONDS_BETWEEN_ZOMBIES),
                          AttackTargetType="NPC" if hunts_civilians else "PLAYER",
                          UseWarningMsg=warning, WarningMsgDelayTime=0.5 if warning else 0)
            self.kinds[group.kind] += 1

    def next_point(self, post, spot):
        """A spot's points are used in turn."""
        turn = self.spot_uses[post, spot]
        self.spot_uses[post, spot] += 1
        if spot == "leap":
            return self.paths.jump_point(post, -1 if turn % 2 else 1)
        offsets = post.spots["ledges" if spot == "ledge" else spot]
        offset = offsets[turn % len(offsets)]
        return self.paths.fall_point(post, offset) if spot == "ledge" else self.paths.spawn_point(post.point(offset))

    def leaving(self, step):
        return ("KILL_COUNT", self.kills_to_leave[self.posts[step]]) if step + 1 < len(self.posts) else ("DO_NOT_MOVE", 0)

    def add_player(self):
        for step, post in enumerate(self.posts):
            self.paths.add_player_point(post.position, post.yaw)
            self.book.add("Stage_PlayerScenario", self.pattern, step, *self.leaving(step), PlayerMovePointIDX=step,
                          MoveDelayTime=PAUSE_BEFORE_LEAVING, MoveSpeed=WALK_SPEED, UseAngleChange=step > 0,
                          Angle_Speed=TURN_SPEED, MovingAngleChange=step > 0)

    def add_civilians(self):
        """The first is armed; the others take cover."""
        people = rows_of("NPC_Attribute")
        self.paths.add_civilians(self.posts, self.battle.civilians)
        for civilian in range(self.battle.civilians):
            self.book.add("Stage_NPC", self.pattern, civilian, people[(self.stage + civilian) % len(people)].NPCIDX)
            for step in range(len(self.posts)):
                self.book.add("Stage_NPCScenario", self.pattern, civilian, step, *self.leaving(step),
                              StandByAni="Hide" if civilian else "Atk", MoveAni="Run" if civilian else "Atk_Run",
                              NPCMovePointIDX=step, MoveSpeed=CIVILIAN_SPEED)

    def holds_out(self):
        return self.battle.goal == "survive" or (self.battle.goal == "protect" and self.battle.timed)

    def time_limit(self):
        if self.holds_out():
            return curves.stage.hold_seconds
        if not self.battle.timed:
            return 0
        walk = sum(math.dist(a.position, b.position) for a, b in zip(self.posts, self.posts[1:])) / WALK_SPEED
        return 10 * math.ceil((walk + curves.stage.race_seconds(self.kinds.total())) / 10)

    def clear_rule(self):
        """The columns of Stage_Clear after its index."""
        battle, everyone, seconds = self.battle, self.kinds.total(), self.time_limit()
        in_time = "InTime" if battle.timed else ""
        match battle.goal:
            case "kill":
                return "SCCT_KillAllZombie" + in_time, 0, everyone, seconds, KILL_GOAL + battle.timed
            case "hunt":
                text = FIRST_HUNT_GOAL + 2 * SPECIALS.index(battle.quarry) + battle.timed
                return "SCCT_KillSpecificZombie" + in_time, row_of(battle.quarry), self.kinds[battle.quarry], seconds, text
            case "protect":
                return "SCCT_ProtectNPC" + in_time, 0, everyone, seconds, PROTECT_GOAL + battle.timed
            case "survive":
                return "SCCT_SurviveInTime", 0, 0, seconds, SURVIVE_GOAL
            case "boss":
                return "SCCT_KillSpecificZombie", self.boss, 1, 0, BOSS_GOAL
        raise ValueError(f"stage {self.pattern} has the unknown goal {battle.goal}")


def write(book):
    for stage in through(curves.stage.count):
        Expansion(book, stage, campaign.scenario_stage(stage), stage).write(stage)
    for pattern, trial in campaign.CAMPAIGN["trials"].items():
        Expansion(book, pattern, Battle(trial["route"], trial["encounters"], trial["goal"])).write(trial["clear"])
    lit_places = [f"{place}_{light}" for place in campaign.PLACES for light in campaign.COMPOSED["lights"]]
    for scene in lit_places + OTHER_SCENES:
        book.documents[f"scenes/{scene}"] = {"children": [{"use": f"places/{scene}"}, {"use": "battle/rig"}]}
