"""Builds level prefabs from a few calls, so a layout reads as what it is.

World units: the screen shows x -2.81..2.81 and y -5..5; the play area ends at y 3 under the
title bar. A canvas pixel (what reference lines use) is 1/192 unit: px = (x + 2.8125) * 192,
py = (5 - y) * 192.
"""
import copy
import json
import os

PREFABS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "prefabs")


def prefab(path, name):
    """A copy of a shared prefab renamed `name`: references to its root follow the new name."""
    with open(os.path.join(PREFABS, path)) as f:
        node = json.load(f)
    root = node["name"]

    def rename(v):
        if isinstance(v, dict):
            return {k: rename(x) for k, x in v.items()}
        if isinstance(v, list):
            return [rename(x) for x in v]
        if isinstance(v, str) and (v == root or v.startswith(root + "/") or
                                   v.startswith(root + "#")):
            return name + v[len(root):]
        return v

    return rename(node)


def component(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)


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
    # A green car (`kind` "GREENCAR") is the same for every player; the red one is the car
    # bought in the shop. A reverted car faces and drives left.
    def car(self, x, ground_y, flag_x, flag_y, reverted=False, kind="REDCAR"):
        n = len(self.spawns) + 1
        spawn = "Spawn" if n == 1 else "Spawn %d" % n
        goal = "Goal" if n == 1 else "Goal %d" % n
        point = {"type": "SpawnPoint", "carType": kind,
                 "carDirection": "REVERTED" if reverted else "NORMAL"}
        if kind == "GREENCAR":
            point["greenCarPrefab"] = "prefabs/world/green_car.json"
            point["greenCarRevertedPrefab"] = "prefabs/world/green_car_reverted.json"
        self.add({"name": spawn, "transform": {"position": [x, round(ground_y + 0.42, 3)]},
                  "components": [point]})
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

    def _place(self, path, base, x, y, rotation=0):
        node = prefab(path, self._unique(base))
        node["transform"] = {"position": [round(x, 3), round(y, 3)]}
        if rotation:
            node["transform"]["rotation"] = rotation
        return self.add(node)

    # Spikes hanging with their tips down at (x, y); they fall once play starts, or when a
    # button asks (`on_button`), and break on the ground.
    def spikes(self, x, y, on_button=False):
        node = self._place("traps/ceiling_spikes.json", "Spikes", x, y)
        c = component(node, "CellingSpike")
        c["isDropOnTrigger"] = on_button
        c["isDestroyOnTouchGround"] = True
        # The whole row of blades cuts, not only the tips: spikes that land on a line lie
        # in the car's way.
        tips = node["children"][1]["components"][0]
        tips["size"] = [0.94, 0.3]
        tips["offset"] = [0, -0.15]
        return node

    # A cannon standing on (x, ground_y) whose barrel points `angle` degrees from straight
    # up (positive turns it left); it fires once as play starts unless a button fires it.
    def cannon(self, x, ground_y, angle, on_button=False, power=300):
        node = self._place("traps/cannon.json", "Cannon", x, ground_y + 0.41)
        barrel = node["children"][0]
        barrel["transform"] = {"rotation": angle}
        barrel["children"][0]["transform"] = {"rotation": 90}
        c = component(barrel, "CanonBarrel")
        c["isAutoFireAfterDraw"] = not on_button
        c["firePower"] = power
        return node

    # A laser beam standing from (x, bottom) `height` up; a switched one is off until a
    # button turns it on. `rotation` 90 lays it flat, pointing left from (x, bottom).
    def laser(self, x, bottom, height, switched=False, rotation=0):
        node = self._place("traps/laser.json", "Laser", x, bottom, rotation)
        component(node, "LazerTrap")["isTriggerable"] = switched
        top, _, beam = node["children"]
        top["transform"]["position"] = [0, round(height, 3)]
        beam_box = component(beam, "BoxCollider2D")
        beam_box["size"] = [0.1, round(height - 0.3, 3)]
        beam_box["offset"] = [0, round(height / 2, 3)]
        return node

    # An explosive barrel standing on `ground_y`: a car touching it, or one within `radius`
    # when it goes off, is destroyed. `drop` lets a button drop it; it explodes on the ground.
    def tnt(self, x, ground_y, radius=1.6, drop=False):
        node = self._place("traps/tnt_barrel.json", "TNT", x, ground_y + 0.34)
        c = component(node, "TNTBarrelBomb")
        c["radius"] = radius
        c["isDetonateOnDrop"] = drop
        return node

    # A button on (x, ground_y) with a low block under it; pressing it (a car or a line on it)
    # calls `actions`, a list of (object name, method). It feels what comes within `reach`.
    def button(self, x, ground_y, actions, tap=False, reach=0.5):
        self.ground(x - 0.35, x + 0.35, ground_y + 0.12, ground_y - 0.13, name="Button Block")
        node = self._place("traps/pressure_button.json", "Button", x, ground_y + 0.05)
        sensor = component(node, "BoxCollider2D")
        sensor["size"] = [0.6, reach]
        sensor["offset"] = [0, round(reach / 2, 3)]
        c = component(node, "PressureButton")
        c["tapAndPush"] = tap
        c["onPressPush"] = [{"target": t, "method": m} for t, m in actions]
        return node

    # A bar standing upright at (x, ground_y) as a gate `height` tall; `lift` raises it by
    # that much when a button calls DoLift.
    def gate(self, x, ground_y, height=1.9, lift=1.8):
        node = self._place("traps/push_bar.json", "Gate", x, ground_y)
        up, down, bar = node["children"]
        up["transform"] = {"position": [0, round(height / 2 + lift, 3)]}
        down["transform"] = {"position": [0, round(height / 2, 3)]}
        component(bar, "BoxCollider2D")["size"] = [round(height, 3), 0.26]
        bar["transform"] = {"position": [0, round(height / 2, 3)], "rotation": 90}
        return node

    # A grey car that destroys the player's cars it touches; it drives left, or right when
    # `reverted` is False and it should chase.
    def destroyer(self, x, ground_y, left=True):
        path = "world/destroyer_car_reverted.json" if left else "world/destroyer_car.json"
        return self._place(path, "Destroyer", x, ground_y + 0.42)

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
