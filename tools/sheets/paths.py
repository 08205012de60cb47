"""The template that holds a stage's points: where the player stands and where zombies and civilians go."""

import math

from campaign import POSTS

PLAN_CENTRE_Z = 36
LEDGE_HEIGHT, LEDGE_WALK, LEDGE_EDGE_X = 4, 3, 8
HOP_HEIGHT, LEAP_HEIGHT = 2.2, 1.4
MAUL_DISTANCE = 1.5
FIRST_JUMP_POINT, FIRST_FALL_POINT = 10000, 1000


class Post:
    """A firing position, turned about and mirrored as its stage asks."""

    def __init__(self, name, turned, mirrored):
        self.spots = POSTS[name]
        self.turned, self.mirrored = turned, mirrored
        self.position = self.point([0, 0])
        self.yaw = ((-1 if mirrored else 1) * self.spots["yaw"] + (180 if turned else 0)) % 360

    def point(self, offset, height=0):
        """The place's coordinates of [right, ahead]."""
        (x, z), (right, ahead), yaw = self.spots["at"], offset, math.radians(self.spots["yaw"])
        x, z = x + right * math.cos(yaw) + ahead * math.sin(yaw), z - right * math.sin(yaw) + ahead * math.cos(yaw)
        if self.mirrored:
            x = -x
        if self.turned:
            x, z = -x, 2 * PLAN_CENTRE_Z - z
        return [round(x, 2), height, round(z, 2)]


def _marker(name, position, yaw=0):
    return {"name": name, "position": position, "rotation": [0, yaw, 0]}


def _arc(start, end, height):
    return [start, [round((start[0] + end[0]) / 2, 2), height, round((start[2] + end[2]) / 2, 2)], end]


class Paths:
    def __init__(self):
        self.player, self.points, self.splines, self.jumps, self.falls, self.others = [], [], [], [], [], []

    def add_player_point(self, position, yaw=0):
        self.player.append(_marker(f"Post_{len(self.player)}", position, yaw))

    def spawn_point(self, position):
        """The RespawnPointIDX of a place on the ground."""
        if position not in self.points:
            self.points.append(position)
        return self.points.index(position) + 1

    def _spline(self, points):
        self.splines.append({"name": f"Spline_{len(self.splines)}", "Spline": {"Points": points}})
        return self.splines[-1]["name"]

    def jump_point(self, post, side):
        """The RespawnPointIDX of a route that hops toward the post and ends in the player's face."""
        stops = [post.point([right * side, ahead]) for right, ahead in post.spots["leap"]]
        hops = [self._spline(_arc(start, end, HOP_HEIGHT)) for start, end in zip(stops, stops[1:])]
        leap = self._spline(_arc(stops[-1], post.point([0.3 * side, MAUL_DISTANCE]), LEAP_HEIGHT))
        self.jumps.append({"Jump_Creator": [*hops, leap], "Jump_Atk_Time": 0.4})
        return FIRST_JUMP_POINT + len(self.jumps) - 1

    def fall_point(self, post, ledge):
        """The RespawnPointIDX of a walk from the back of a ledge to its edge."""
        x, y, z = post.point(ledge, LEDGE_HEIGHT)
        if abs(x) != LEDGE_EDGE_X:
            raise ValueError(f"there is no ledge at {x}, {z}")
        self.falls.append({"Fall_Creator": self._spline([[x + math.copysign(LEDGE_WALK, x), y, z], [x, y, z]])})
        return FIRST_FALL_POINT + len(self.falls) - 1

    def add_civilians(self, posts, count):
        names = [[f"Civilian_{civilian}_{step}" for step in range(len(posts))] for civilian in range(count)]
        markers = [_marker(name, post.point(post.spots["civilians"][civilian]), post.yaw)
                   for civilian, row in enumerate(names) for name, post in zip(row, posts)]
        self.others.append({"name": "NPC_MOVE_POINT", "children": markers,
                            "NPC_MOVE_POINT_Script": {"Npc_Move_Point": [{"Npc_Move_Point": row} for row in names]}})

    def add_boss(self, post):
        """Returns the RespawnPointIDX of its entrance."""
        entrance, *retreats = (post.point(offset) for offset in post.spots["boss"])
        markers = [_marker(f"Retreat_{order}", point) for order, point in enumerate(retreats)]
        self.others.append({"name": "BOSS_BERSERK_POS", "children": [_marker("Opening", entrance, post.yaw + 180), *markers],
                            "BOSS_BERSERK_POS_Script": {"Boss_Berserk_Pos": ["Retreat_*"], "Boss_Opening_Pos": "Opening"}})
        return self.spawn_point(entrance)

    def add_gas_cylinders(self, post):
        for offset in post.spots["gas"]:
            cylinder = {"use": "battle/gas_cylinder", "position": post.point(offset)}
            if cylinder not in self.others:
                self.others.append(cylinder)

    def add_turret(self, position):
        self.others.append(_marker("TURRET_POINT", position))

    def template(self):
        points = [{"name": str(number), "position": position} for number, position in enumerate(self.points, 1)]
        routes = {"Jump_Move_Data": self.jumps, "Fall_Move_Data": self.falls}
        return {"children": [
            {"name": "PLAYER_MOVE_POINT", "PLAYER_MOVE_POINT_Script": {"Player_Move_Point": ["Post_*"]}, "children": self.player},
            {"name": "ZOMBIE_MOVE_POINT", "ZOMBIE_MOVE_POINT_Script": {"Walk_Move_Data_OJ": "Points", "Zombie_Move_Data": routes},
             "children": [{"name": "Points", "children": points}, *self.splines]},
            *self.others]}
