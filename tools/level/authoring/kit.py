"""Builds level prefabs from a few calls, so a layout reads as what it is.

World units: the screen shows x -2.81..2.81 and y -5..5; the play area ends at y 3 under the
title bar. A canvas pixel (what reference lines use) is 1/192 unit: px = (x + 2.8125) * 192,
py = (5 - y) * 192.
"""
import copy
import json


def px(x, y):
    return [round((x + 2.8125) * 192.0, 1), round((5.0 - y) * 192.0, 1)]


class Level:
    def __init__(self, name, hint="", bonus=False):
        self.name = name
        self.hint = hint
        self.bonus = bonus
        self.children = []
        self.spawns = []
        self._names = {}

    def _unique(self, base):
        n = self._names.get(base, 0)
        self._names[base] = n + 1
        return base if n == 0 else "%s %d" % (base, n + 1)

    def add(self, node):
        self.children.append(node)
        return node

    # Solid ground: a box from (left, bottom) to (right, top).
    def ground(self, left, right, top, bottom=-5.2, name="Ground"):
        w, h = round(right - left, 3), round(top - bottom, 3)
        cx, cy = round((left + right) / 2, 3), round((top + bottom) / 2, 3)
        return self.add({
            "name": self._unique(name), "tag": "Ground",
            "transform": {"position": [cx, cy]},
            "components": [{"type": "BoxCollider2D", "size": [w, h]}],
            "children": [{"name": "Art", "transform": {"scale": [w, h]},
                          "components": [{"type": "SpriteRenderer", "sprite": "ground",
                                          "sortingOrder": 1}]}]})

    # A red zone no line may be drawn over.
    def no_draw(self, left, right, top, bottom, name="No Draw"):
        w, h = round(right - left, 3), round(top - bottom, 3)
        cx, cy = round((left + right) / 2, 3), round((top + bottom) / 2, 3)
        return self.add({
            "name": self._unique(name), "tag": "Untagged", "layer": "NoDraw",
            "transform": {"position": [cx, cy]},
            "components": [{"type": "BoxCollider2D", "size": [w, h], "isTrigger": True}],
            "children": [{"name": "Art", "transform": {"scale": [w, h]},
                          "components": [{"type": "SpriteRenderer", "sprite": "ground",
                                          "sortingOrder": 3, "color": "#E8505080"}]}]})

    # A car of the player's choice standing on ground whose top is `ground_y`, and its flag on
    # ground whose top is `flag_y`.
    def car(self, x, ground_y, flag_x, flag_y, reverted=False, kind="REDCAR"):
        n = len(self.spawns) + 1
        spawn = "Spawn" if n == 1 else "Spawn %d" % n
        goal = "Goal" if n == 1 else "Goal %d" % n
        self.add({"name": spawn, "transform": {"position": [x, round(ground_y + 0.42, 3)]},
                  "components": [{"type": "SpawnPoint", "carType": kind,
                                  "carDirection": "REVERTED" if reverted else "NORMAL"}]})
        g = copy.deepcopy(GOAL)
        g["name"] = goal
        g["components"][1]["flagSpine"] = goal + "/Flag"
        g["components"][1]["confetties"] = [goal + "/Confetti Left", goal + "/Confetti Right"]
        g["transform"] = {"position": [flag_x, flag_y]}
        self.add(g)
        self.spawns.append({"goal": goal, "spawn": spawn})

    def figure(self, x, ground_y):
        f = copy.deepcopy(FIGURE)
        name = self._unique("Stickman")
        f["name"] = name
        c = f["components"][2]
        c["StickerManBody"] = name + "/Body"
        c["StickerManCollider"] = name + "#BoxCollider2D"
        c["StickerManRiggid"] = name
        c["WhiteSmoke"] = name + "/WhiteSmoke"
        f["transform"] = {"position": [x, ground_y]}
        return self.add(f)

    # A spinning saw blade; `post_to` draws a pole from the blade down (or up) to that height.
    def saw(self, x, y, radius=0.42, post_to=None):
        name = self._unique("Saw")
        if post_to is not None:
            h = abs(y - post_to)
            self.add({"name": name + " Post",
                      "transform": {"position": [x, round((y + post_to) / 2, 3)]},
                      "children": [{"name": "Art", "transform": {"scale": [0.12, round(h, 3)]},
                                    "components": [{"type": "SpriteRenderer", "sprite": "ground",
                                                    "sortingOrder": 1}]}]})
        return self.add({"name": name, "tag": "KILLZONE",
                         "transform": {"position": [x, y], "scale": [radius / 0.42, radius / 0.42]},
                         "components": [{"type": "CircleCollider2D", "isTrigger": True,
                                         "radius": 0.42},
                                        {"type": "SpriteRenderer", "sprite": "saw",
                                         "sortingOrder": 6},
                                        {"type": "TrapSaw", "thisTranform": name,
                                         "timeRot": 0.5}]})

    def to_json(self):
        controller = {"type": "LevelController", "spawnControllers": self.spawns}
        if self.hint:
            controller["customText"] = self.hint
        if self.bonus:
            controller["isLevelBonus"] = True
        return {"name": self.name, "components": [controller], "children": self.children}

    def write(self, path):
        with open(path, "w") as f:
            json.dump(self.to_json(), f, indent=2)
            f.write("\n")


GOAL = {"name": "Goal", "tag": "Goal", "components": [
    {"type": "BoxCollider2D", "isTrigger": True, "size": [0.7, 1.3], "offset": [0.1, 0.65]},
    {"type": "GoalController", "flagSpine": "Goal/Flag",
     "confetties": ["Goal/Confetti Left", "Goal/Confetti Right"]}],
    "children": [
        {"name": "Flag", "components": [{"type": "SkeletonAnimation", "animation": "idle",
                                         "kind": "Flag", "loop": True, "sortingOrder": 5}]},
        {"name": "Confetti Left", "transform": {"position": [-0.2, 1.2]}, "components": [
            {"type": "ParticleSystem", "burstCount": 40, "lifetime": 1.6, "speedMin": 3,
             "speedMax": 6, "direction": 110, "spread": 35, "gravity": 8, "seed": 11,
             "sortingOrder": 40}]},
        {"name": "Confetti Right", "transform": {"position": [0.4, 1.2]}, "components": [
            {"type": "ParticleSystem", "burstCount": 40, "lifetime": 1.6, "speedMin": 3,
             "speedMax": 6, "direction": 70, "spread": 35, "gravity": 8, "seed": 23,
             "sortingOrder": 40}]}]}

FIGURE = {"name": "Stickman", "tag": "Human", "components": [
    {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 0.6, "freezeRotation": True},
    {"type": "BoxCollider2D", "size": [0.34, 0.98], "offset": [0, 0.49], "friction": 0.6},
    {"type": "Stickman", "isRandomAction": False, "actionName": ["idle"], "deadLeftName": "die",
     "deadRightName": "die", "StickerManBody": "Stickman/Body",
     "StickerManCollider": "Stickman#BoxCollider2D", "StickerManRiggid": "Stickman",
     "WhiteSmoke": "Stickman/WhiteSmoke"}],
    "children": [
        {"name": "Body", "components": [{"type": "SkeletonAnimation", "animation": "idle",
                                         "kind": "StickFigure", "loop": True,
                                         "sortingOrder": 12}]},
        {"name": "WhiteSmoke", "transform": {"position": [0, 0.5]}, "components": [
            {"type": "ParticleSystem", "burstCount": 12, "lifetime": 0.8, "speedMin": 0.5,
             "speedMax": 1.5, "spread": 180, "gravity": -1, "colors": ["#FFFFFF", "#E8E8E8"],
             "sortingOrder": 13}]}]}
