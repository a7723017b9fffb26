#!/usr/bin/env python3
"""Writes the screenshots of docs/gallery/ offscreen at 960x540.

Scenes and menus are shot as the player sees them, from a replay where one is shipped (the
orbit camera follows the action). The trucks are shot in the yard from set camera poses: the
script copies the content to a scratch folder and adds "studio" scenes, copies of the yard
whose main camera stands still where the shot needs it and whose on-screen controls are hidden.
Nothing under content/ changes.

  tools/gallery.py [--only NAME] [--binary build/release/app/outrigger]
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "gallery")
SIZE = "960x540"


def look(position, target):
    """Euler angles (degrees) that turn +z from `position` toward `target`."""
    dx, dy, dz = (t - p for t, p in zip(target, position))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


# name: (position, target) around the trucks where the yard parks them.
CRANE = (2.0, 0.95, 0.0)
TOW = (-2.5, 0.9, -14.0)


def at(base, offset):
    return [b + o for b, o in zip(base, offset)]


STUDIO = {
    "crane-front-quarter": (at(CRANE, (9, 3.5, 13)), at(CRANE, (0, 1.2, 1.5)), 55),
    "crane-rear-quarter": (at(CRANE, (-9, 4.5, -10)), at(CRANE, (0, 1.2, -1)), 55),
    "crane-side": (at(CRANE, (-14, 2.5, 1)), at(CRANE, (0, 1.2, 0.5)), 50),
    "crane-cab-close": (at(CRANE, (-3.5, 2.4, 8.5)), at(CRANE, (0, 1.3, 4.5)), 50),
    "crane-wheels": (at(CRANE, (-4.5, 0.6, -2.5)), at(CRANE, (-1.2, 0, -2.2)), 50),
    "tow-front-quarter": (at(TOW, (-8, 3, 9)), at(TOW, (0, 1, 0.5)), 55),
    "tow-rear-quarter": (at(TOW, (7, 3.5, -8)), at(TOW, (0, 1, -1)), 55),
}

# The site props laid out in a row beside the road for one picture.
PROPS_AT = (-16.0, 0.0, 10.0)
PROPS = [
    ("site_container", (0, 0, 0), 0), ("site_office", (0, 0, 9), 90), ("site_fence_panel", (4, 0, -4), 0),
    ("site_fence_panel", (7.6, 0, -4), 0), ("site_steel_beam", (3.5, 0, 2), 0), ("site_steel_beam", (4.1, 0, 2), 0),
    ("site_concrete_pipe", (6, 0, 3), 0), ("site_concrete_block", (8, 0, 0), 0), ("site_pallet_of_bricks", (8, 0, 2), 0),
    ("site_sand_heap", (-6, 0, -2), 0), ("site_gravel_heap", (-6, 0, 8), 0), ("site_street_light", (3, 0, 7), 0),
    ("site_tree", (-3, 0, 16), 0), ("site_conifer", (3, 0, 17), 0),
]
STUDIO["site-props"] = (at(PROPS_AT, (14, 7, -12)), at(PROPS_AT, (0, 1, 4)), 55)
# The construction site round the yard: from above the offices, and over the works compound.
STUDIO["site-overview"] = ([-30, 25, -40], [10, 0, 30], 60)
STUDIO["site-works"] = ([6, 9, 12], [36, 8, 40], 60)

# The cab camera as the player switches to it: C swaps it in for the orbit camera.
CAB_REPLAY = {"scene": "yard", "dt": 0.02, "frames": 80,
              "events": [{"frame": 10, "key": "C", "down": True}, {"frame": 12, "key": "C", "down": False}]}

# name: (scene, replay or None, frame[, level])
PLAYED = {
    "crane-cab-view": ("yard", "gallery_cab.json", 60),
    "yard-orbit": ("yard", None, 60),
    "yard-demo": ("yard", "demo.json", 900),
    "vinc-level-1": ("vinc", "vinc_0.json", 300),
    "vinc-level-4": ("vinc", "vinc_3.json", 600),
    "menu-entry": ("giris", None, 30),
    "menu-main": ("menu", None, 30),
    "menu-garage": ("Garage", None, 30),
    "traktor-level-1": ("traktor", "traktor_0.json", 600, 0),
    "traktor-level-3": ("traktor", "traktor_2.json", 900, 2),
    "dozer-level-2": ("dozer", "dozer_1.json", 250, 1),
    "dozer-level-3": ("dozer", "dozer_2.json", 500, 2),
    "forklift-level-2": ("forklift", "forklift_1.json", 900, 1),
    "forklift-level-3": ("forklift", "forklift_2.json", 1500, 2),
}


def studio_scene(content, name, pose):
    position, target, fov = pose
    with open(os.path.join(content, "scenes", "yard.json")) as f:
        scene = json.load(f)
    for o in scene["objects"]:
        if o.get("prefab") == "orbit_camera":
            o["position"] = position
            o["rotation"] = look(position, target)
            o["overrides"] = {".": {"components": {"Camera": {"fieldOfView": fov, "nearClipPlane": 0.05},
                                                   "CameraOrbitCar": {"enabled": False}}}}
        elif o.get("name") == "Camera-4-Orbit":
            o["position"] = position
            o["rotation"] = look(position, target)
            for c in o["components"]:
                if c["type"] == "Camera":
                    c["fieldOfView"] = fov
                    c["nearClipPlane"] = 0.05
                elif c["type"] == "CameraOrbitCar":
                    c["enabled"] = False
        elif o.get("name") == "Canvas":
            o["active"] = False
    if name == "site-props":
        for i, (prefab, offset, yaw) in enumerate(PROPS):
            scene["objects"].append({"prefab": prefab, "name": "Prop%d" % i, "position": at(PROPS_AT, offset),
                                     "rotation": [0, yaw, 0]})
    with open(os.path.join(content, "scenes", "studio_" + name + ".json"), "w") as f:
        json.dump(scene, f)


def shoot(binary, content, scene, frame, out, replay=None, level=None):
    cmd = [binary, "--content", content, "--scene", scene, "--frames", str(frame + 1), "--size", SIZE,
           "--screenshot", out, "--at-frame", str(frame)]
    if level is not None:
        cmd += ["--level", str(level)]
    if replay:
        cmd[1:1] = ["--replay", os.path.join(content, "replays", replay)]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    r = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if r.returncode != 0 or not os.path.exists(out):
        sys.exit("gallery: %s failed:\n%s%s" % (" ".join(cmd), r.stdout[-2000:], r.stderr[-2000:]))
    print("gallery:", os.path.relpath(out, ROOT))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "outrigger"))
    ap.add_argument("--only", help="one shot by name")
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        shutil.copytree(os.path.join(ROOT, "content"), content)
        with open(os.path.join(content, "replays", "gallery_cab.json"), "w") as f:
            json.dump(CAB_REPLAY, f)
        for name, pose in STUDIO.items():
            if args.only and name != args.only:
                continue
            studio_scene(content, name, pose)
            shoot(args.binary, content, "studio_" + name, 40, os.path.join(OUT, name + ".png"))
        for name, (scene, replay, frame, *level) in PLAYED.items():
            if args.only and name != args.only:
                continue
            shoot(args.binary, content, scene, frame, os.path.join(OUT, name + ".png"), replay, *level)


if __name__ == "__main__":
    main()
