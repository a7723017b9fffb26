#!/usr/bin/env python3
"""Writes the crane, tractor, dozer and forklift replays (content/replays/vinc_*.json, traktor_*.json, dozer_*.json, forklift_*.json, demo.json); `--try NAME [--frames N]` plays one headless and prints its watches; `--check` only says whether the committed replays are what this script writes."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "replays")


class Script:
    """Timed input built front to back: every step starts where the previous one ended."""

    def __init__(self, scene=None):
        self.scene = scene
        self.at = 0
        self.events = []

    def wait(self, frames):
        self.at += frames
        return self

    def hold(self, keys, frames):
        """Holds one key or a chord for `frames` frames."""
        keys = [keys] if isinstance(keys, str) else keys
        for k in keys:
            self.events.append({"frame": self.at, "key": k, "down": True})
        for k in keys:
            self.events.append({"frame": self.at + frames, "key": k, "down": False})
        self.at += frames + 1
        return self

    def tap(self, key):
        return self.hold(key, 1)

    def click(self, control):
        self.events.append({"frame": self.at, "control": control, "action": "click"})
        self.at += 2
        return self

    def axis(self, name, value, frames):
        """Holds a virtual axis at `value` for `frames` frames, then lets it go back to 0."""
        self.events.append({"frame": self.at, "axis": name, "value": value})
        self.events.append({"frame": self.at + frames, "axis": name, "value": 0.0})
        self.at += frames
        return self

    def press(self, control, frames):
        self.events.append({"frame": self.at, "control": control, "action": "press"})
        self.events.append({"frame": self.at + frames, "control": control, "action": "release"})
        self.at += frames + 1
        return self

    def pad(self, name, value, frames):
        """Holds a controller axis (SDL's name, SDL's signs) at `value`, then lets it go."""
        self.events.append({"frame": self.at, "pad": name, "value": value})
        self.events.append({"frame": self.at + frames, "pad": name, "value": 0.0})
        self.at += frames + 1
        return self

    def pad_tap(self, button):
        self.events.append({"frame": self.at, "pad": button, "down": True})
        self.events.append({"frame": self.at + 1, "pad": button, "down": False})
        self.at += 2
        return self

    def json(self):
        out = {}
        if self.scene:
            out["scene"] = self.scene
        out["dt"] = 0.02
        out["frames"] = self.at + 1
        out["events"] = sorted(self.events, key=lambda e: e["frame"])
        return out


FRAMES_PER_DEGREE = 50 / 12.0  # slew at 12 degrees a second, 50 frames a second
TELESCOPE_M_PER_FRAME = 0.036  # all four boom sections together


def start_engine(s):
    return s.wait(5).click("/Canvas/StartCrane").wait(40)


def drive(s, frames):
    """Full throttle for `frames` frames, then the handbrake until the truck stands."""
    return s.hold("UpArrow", frames).hold("Space", 100).wait(5)


def set_up_crane(s):
    """Work mode, outriggers out and down (the beams all the way, as the load chart wants them),
    hook off its rest."""
    s.tap("V")
    s.press("/Canvas/LegsOut", 120)
    s.press("/Canvas/JacksDown", 100)
    return s.tap("U")


def stow_crane(s):
    """Hook back on its rest, work mode off, outriggers up and in: ready to drive."""
    s.wait(10).tap("U").wait(10).tap("V")
    s.press("/Canvas/JacksUp", 100)
    return s.press("/Canvas/LegsIn", 100)


class Slew:
    """Keeps the slew angle the key presses have reached, so moves are written as targets."""

    def __init__(self, s):
        self.s = s
        self.angle = 0.0

    def to(self, degrees):
        frames = round((degrees - self.angle) * FRAMES_PER_DEGREE)
        if frames > 0:
            self.s.hold("E", frames)  # clockwise seen from above: the right slew
        elif frames < 0:
            self.s.hold("Q", -frames)
        self.angle += frames / FRAMES_PER_DEGREE
        return self.s


def rope(s, frames):
    """Positive: pays the rope out (hook down); negative: winds it in."""
    return s.hold(["G", "Period" if frames > 0 else "Comma"], abs(frames))


def finish(s, settle):
    """Waits out the parking countdown and the finish menu, then continues to the next level."""
    return s.wait(settle).click("/Canvas/FinishMenu/Continue").wait(10)


def vinc_0():
    """Up the road past the bay, across to its line, then straight back into it."""
    s = Script()
    start_engine(s)
    go = s.at
    s.events.append({"frame": go, "key": "UpArrow", "down": True})
    # Past the bay's entrance at z = 48: left for 54 frames, right for 58, to x = -4.5 and straight.
    s.events.append({"frame": go + 350, "key": "LeftArrow", "down": True})
    s.events.append({"frame": go + 404, "key": "LeftArrow", "down": False})
    s.events.append({"frame": go + 404, "key": "RightArrow", "down": True})
    s.events.append({"frame": go + 440, "key": "UpArrow", "down": False})
    s.events.append({"frame": go + 462, "key": "RightArrow", "down": False})
    s.at = go + 441
    s.hold("Space", 100).wait(10)  # stands at z = 69 on the bay's line
    s.hold("DownArrow", 254).hold("Space", 100).wait(5)  # backed in, centred on z = 40
    return finish(s, 250)


VINC_1_BOOM_UP = 90  # frames of boom up: the crate hangs clear over the compound's fence
VINC_1_ROPE_DOWN = 130


def vinc_1():
    s = Script()
    start_engine(s)
    drive(s, 185)  # turntable abreast of the load at z = 16
    set_up_crane(s)
    slew = Slew(s)
    slew.to(90)  # over the load on the right
    rope(s, 100).wait(20).tap("Return").wait(10)
    rope(s, -100)
    s.hold("R", VINC_1_BOOM_UP).wait(50)
    slew.to(270).wait(50)  # round the back and over the fence, above the zone on the left
    rope(s, VINC_1_ROPE_DOWN).wait(20).tap("Return").wait(10)
    rope(s, -VINC_1_ROPE_DOWN - 20)
    s.hold("F", VINC_1_BOOM_UP + 10)
    slew.to(0)
    stow_crane(s)
    drive(s, 250)  # on to the zone the placed load opened, at z = 48
    return finish(s, 250)


def vinc_2():
    s = Script()
    start_engine(s)
    drive(s, 185)  # turntable at z = 16, rocks on the right, cargo zone on the left
    set_up_crane(s)
    s.hold(["T", "Period"], round(1.5 / TELESCOPE_M_PER_FRAME))  # reach 8 m
    slew = Slew(s)
    rocks = (60.3, 90.0, 119.7)  # (7, 20), (8, 16), (7, 12) seen from the turntable
    # 8 m out on the left, inside the cargo zone at (-7, 15), 1.3 m apart.
    drops = (255.0, 264.5, 274.0)
    for rock, drop in zip(rocks, drops):
        slew.to(rock).wait(50)
        rope(s, 100).wait(20).tap("Return").wait(10)
        rope(s, -100)
        s.hold("R", 68)  # boom up 10 degrees: the rock clears the others on its way round
        slew.to(drop).wait(60)
        s.hold("F", 68).wait(60)
        # Set the rock down: it is counted as it reaches the floor, then let go of it.
        rope(s, 100).wait(20).tap("Return").wait(10)
        rope(s, -100)
    return finish(s, 150)  # the third rock finishes the mission


# The timed run, steered by a pure-pursuit driver through the three checkpoint gates and into the
# spot beside the parked car: one code per 10 frames, U throttle, L / R steering, - coasting.
VINC_3_DRIVE = (
    "U U U U U U U U U R R R RU RU RU RU - L - U U U - - - - LU U LU - - - U U - L L LU U U - "
    "- L LU LU LU LU L L L LU LU LU LU L L L U U U - - - RU U U - - R R RU RU RU U L R R RU "
    "RU U U - R R RU RU RU RU R R R RU RU RU RU R R RU RU RU R R - U U LU L L L LU LU LU LU "
    "LU L L L U RU RU LU L L LU LU LU L L LU LU LU L L L LU LU U U - - - - U U U - - - - U U "
    "U - - - - R R - - - U U - - - R RU RU RU R R R RU RU RU R R R RU RU U - - - - - U U - "
)
DRIVE_KEYS = {"U": "UpArrow", "D": "DownArrow", "L": "LeftArrow", "R": "RightArrow"}


def drive_codes(s, codes, frames=6):
    """One code per `frames` frames: U throttle, D reverse, L / R steering, - coasting. Keys are
    held one frame less than the code lasts, so each code starts with fresh presses."""
    for code in codes.split():
        keys = [DRIVE_KEYS[c] for c in code if c != "-"]
        if keys:
            s.hold(keys, frames - 1)
        else:
            s.wait(frames)
    return s


def vinc_3():
    s = Script()
    start_engine(s)
    drive_codes(s, VINC_3_DRIVE, frames=10)
    s.hold("Space", 100)
    return finish(s, 250)


def demo():
    """About forty seconds in the yard: start, drive, set the crane up and work it."""
    s = Script("yard")
    start_engine(s)
    drive(s, 100)
    set_up_crane(s)
    s.hold(["E", "R"], 250)  # slewing and luffing together as the screenshot is taken (frame 600)
    s.hold(["T", "Period"], 100)
    rope(s, 120)
    s.hold("E", 300)
    rope(s, -120)
    s.hold(["T", "Comma"], 100)
    s.hold(["Q", "F"], 250)
    return s.wait(200)


def yard_crane_beside_load1():
    """The yard's crane driven up beside Load1, set on its outriggers, the hook freed and the
    boom slewed round over the load."""
    s = Script("yard")
    s.wait(5).click("/Canvas/StartCrane").wait(38)
    s.axis("Vertical", 1.0, 150).hold("Space", 150).wait(4)
    s.tap("V").wait(1)
    s.press("/Canvas/LegsOut", 100).wait(1)
    s.press("/Canvas/JacksDown", 100).wait(1)
    s.tap("U").wait(1)
    s.hold("E", 102).wait(1)
    return s


def yard_load_swing():
    """The yard's crane lifts Load1 as crane_lift_and_place does, with a rest of five seconds
    before it telescopes, then works the load for a minute: slewing, luffing and telescoping
    with rests of three seconds between. The rope is only touched to reach and lift the load."""
    s = yard_crane_beside_load1()
    s.hold("R", 189).wait(250)  # five seconds: the released hook falls asleep at the tip
    s.hold(["T", "Period"], 130).wait(1)
    rope(s, 254).wait(61)
    s.tap("Return").wait(1)
    rope(s, -120)  # the load hangs clear of the ground
    start = s.at
    moves = (["E"], ["R"], ["T", "Period"], ["Q", "F"], ["T", "Comma"], ["E", "R"], ["Q"], ["F"])
    while s.at - start < 3000 - 400:
        for keys in moves:
            if s.at - start >= 3000 - 400:
                break
            s.wait(150).hold(keys, 100 if "T" in keys else 150)
    return s.wait(3000 - (s.at - start))


SWING_HALF_PERIOD = 124  # frames: Load1 swinging on the 6 m of rope crane_lift_and_place gives it


def crane_lift_and_place():
    """The yard's crane drives up to Load1, sets up, lifts it, slews it round and sets it down
    about three metres from where it stood."""
    s = yard_crane_beside_load1()
    s.hold("R", 189).wait(1)
    s.hold(["T", "Period"], 130).wait(1)
    rope(s, 254).wait(61)
    s.tap("Return").wait(1)
    rope(s, -120).wait(1)  # the load hangs clear of the ground
    # The slew in two halves, half a swing apart: the second catches the swing the first set off
    # (slewed in one go, the load would go on swinging over two metres either way).
    s.hold("E", 38).wait(SWING_HALF_PERIOD - 39)
    s.hold("E", 38).wait(16)
    rope(s, 125).wait(101)
    s.tap("Return")
    return s.wait(100)


def controls_rebind():
    """From the entry menu's settings, the controls page moves slew left from Q to Z (E is tried
    first and refused: slew right has it); then the first crane level, where Z slews the crane
    left and Q no longer does anything."""
    s = Script("giris")
    s.wait(3).click("/Canvas/Main/Settings").click("/Canvas/SettingsPage/Controls")
    s.click("/Canvas/ControlsPage/Next").click("/Canvas/ControlsPage/Next")
    s.click("/Canvas/ControlsPage/Row0").tap("E").wait(2).tap("Z").wait(2)
    s.click("/Canvas/ControlsPage/Back").click("/Canvas/SettingsPage/Back")
    s.click("/Canvas/Main/Play").wait(10)
    s.click("/Canvas/Families/Crane").wait(3).click("/Canvas/CranePage/Level0").wait(30)
    start_engine(s)
    s.tap("V").wait(5).tap("U").wait(5)
    s.hold("Q", 100)  # the old key: nothing
    s.hold("Z", 250)  # about 30 degrees to the left
    return s.wait(10)


def couple(s):
    """Backs the towing truck under the trailer behind it until the coupling points meet, and
    couples."""
    s.wait(5).click("/Canvas/StartTruck").wait(40)
    s.hold("DownArrow", 63).hold("Space", 60).wait(5)
    return s.tap("J").wait(20)


def tow(s, frames):
    """Full throttle with the trailer for `frames` frames, then the handbrake until both stand."""
    return s.hold("UpArrow", frames).hold("Space", 150)


def traktor_0():
    """Couple the semi-trailer and pull truck and trailer into the zone at z = 20."""
    return finish(tow(couple(Script()), 500), 250)


def traktor_1():
    """Coupling in the camera zone opens the gates at z = 0, 25 and 50; the zone waits at 75."""
    return finish(tow(couple(Script()), 740), 250)


def traktor_2():
    """Swap the covered trailer in for the semi-trailer, couple it, open and shut its covers."""
    s = Script()
    s.wait(5).click("/Canvas/StartTruck").wait(40)
    s.click("/Canvas/Trailers").click("/Canvas/Trailer2").wait(20)
    s.hold("DownArrow", 63).hold("Space", 60).wait(5)
    s.tap("J").wait(20).tap("N").wait(100).tap("N").wait(100)
    return finish(tow(s, 500), 250)


def traktor_3():
    """Against the minute: couple and pull into the far zone at z = 60."""
    return finish(tow(couple(Script()), 677), 250)


def gamepad_drive_and_slew():
    """The yard's crane truck on a controller only: the right trigger drives it forward, A holds
    it, Y switches crane work on, X frees the hook, the right stick slews left and raises the
    boom, and the left shoulder winds the rope in."""
    s = Script("yard")
    s.wait(5).click("/Canvas/StartCrane").wait(40)
    s.pad("righttrigger", 1.0, 150)
    s.events.append({"frame": s.at, "pad": "a", "down": True})
    s.events.append({"frame": s.at + 150, "pad": "a", "down": False})
    s.wait(155)
    s.pad_tap("y").wait(5).pad_tap("x").wait(5)
    s.pad("rightx", -1.0, 125)  # 2.5 s at 12 degrees a second
    s.pad("righty", -1.0, 100)
    s.events.append({"frame": s.at, "pad": "leftshoulder", "down": True})
    s.events.append({"frame": s.at + 50, "pad": "leftshoulder", "down": False})
    return s.wait(60)


def garage_upgrade():
    """From the entry menu: the first crane level played to its finish, back to the menu, an
    exhaust and an engine upgrade bought in the garage, then the next level started and driven
    at full throttle for three seconds."""
    s = Script("giris")
    s.wait(3).click("/Canvas/Main/Play").wait(15).click("/Canvas/Families/Crane").wait(3)
    s.click("/Canvas/CranePage/Level0").wait(60)
    level = vinc_0()
    for e in level.events:
        e = dict(e, frame=e["frame"] + s.at)
        if e.get("control") == "/Canvas/FinishMenu/Continue":
            e["control"] = "/Canvas/FinishMenu/Exit"
        s.events.append(e)
    s.at += level.at + 60
    s.click("/Canvas/Main/Garage").wait(60)
    s.click("/Canvas/Exhaust1/Pick").wait(5).click("/Canvas/ShopWindow/Buy").wait(5)
    s.click("/Canvas/EngineUpgrade/Buy").wait(5).click("/Canvas/Back").wait(60)
    s.click("/Canvas/Main/Play").wait(15).click("/Canvas/Families/Crane").wait(3)
    s.click("/Canvas/CranePage/Level1").wait(60)
    start_engine(s)
    return s.hold("UpArrow", GARAGE_UPGRADE_THROTTLE_FRAMES)


GARAGE_UPGRADE_THROTTLE_FRAMES = 150

# --- the dozer family: the backhoe loader drives by its drive train (arrows, Space brakes) and
# works its arms with Left Shift (front) or Left Ctrl (rear) chords.

def dozer_drive(s, frames, brake=120):
    return s.hold("UpArrow", frames).hold("Space", brake).wait(5)


def dozer_0():
    """Up the fenced lane and into the bay."""
    s = Script()
    s.wait(20)
    dozer_drive(s, DOZER_0_FRAMES)
    return finish(s, 250)


DOZER_0_FRAMES = 326


def dozer_1():
    """Front bucket down to the ground, then both rocks pushed ahead into the zone."""
    s = Script()
    s.wait(20).hold(["LeftShift", "F"], 30)
    dozer_drive(s, DOZER_1_FRAMES)
    return finish(s, 150)


DOZER_1_FRAMES = 200


def dozer_2():
    """The bag in the rear bucket: curl, boom up, swing round to the skip on the right, tip."""
    s = Script()
    s.wait(20).hold(["LeftControl", "M"], 38)  # bucket curled 30 degrees
    s.hold(["LeftControl", "I"], 90)  # boom up to its top
    s.hold(["LeftControl", "L"], DOZER_2_SWING)  # swing right
    s.wait(20).hold(["LeftControl", "N"], 150)  # tip the bucket
    return finish(s, 150)


DOZER_2_SWING = 180


def dozer_3():
    """Flat out down the lane to the far bay, against the clock."""
    s = Script()
    s.wait(20)
    dozer_drive(s, DOZER_3_FRAMES, brake=150)
    return finish(s, 250)


DOZER_3_FRAMES = 508


# The forklift levels. The forklift stands at the origin facing +z on every level; its forks'
# car rises 0.45 m a second and the mast's channels 0.4 m a second.
FORK_CAR_FRAMES = round(1.75 / 0.45 * 50)
FORK_CHANNEL_FRAMES = round(1.55 / 0.4 * 50)
FORKLIFT_0_DRIVE = 270
FORKLIFT_1_TO_PALLET = 125
FORKLIFT_1_TO_RACK = 140
FORKLIFT_2_BED = 141
FORKLIFT_2_TO_TRUCK = 160
FORKLIFT_2_TO_ZONE = 300
FORKLIFT_3_TO_ZONE = 326


def forks_up(s, frames):
    return s.hold("R", frames)


def forks_down(s, frames):
    return s.hold("F", frames)


def mast_up(s, frames):
    return s.hold(["T", "Period"], frames)


def mast_down(s, frames):
    return s.hold(["T", "Comma"], frames)


def roll(s, key, frames, brake=60):
    """Throttle (or reverse) for `frames` frames, then the brake until it stands."""
    return s.hold(key, frames).hold("Space", brake).wait(5)






def forklift_0():
    s = Script()
    s.wait(20)
    roll(s, "UpArrow", FORKLIFT_0_DRIVE)
    return finish(s, 250)


def forklift_1():
    """The pallet ahead onto the rack's top beams, straight down the lane."""
    s = Script()
    s.wait(20)
    roll(s, "UpArrow", FORKLIFT_1_TO_PALLET)  # the tines under the deck
    forks_up(s, FORK_CAR_FRAMES)
    mast_up(s, FORK_CHANNEL_FRAMES)
    s.hold("UpArrow", FORKLIFT_1_TO_RACK).wait(250)  # rolls to a stop with the pallet over the beams
    forks_down(s, 60)
    return finish(s, 200)


def forklift_touch():
    """Level 1 again, by on-screen buttons only: what a touch player does."""
    s = Script()
    s.wait(20)
    s.press("/Canvas/Gas", FORKLIFT_1_TO_PALLET).press("/Canvas/Brake", 60).wait(5)
    s.press("/Canvas/ForksUp", FORK_CAR_FRAMES)
    s.press("/Canvas/MastUp", FORK_CHANNEL_FRAMES)
    s.press("/Canvas/Gas", FORKLIFT_1_TO_RACK).wait(250)
    s.press("/Canvas/ForksDown", 60)
    return finish(s, 200)


def forklift_3():
    """The timed run: the pallet carried low down the lane to the zone at the far end."""
    s = Script()
    s.wait(20)
    roll(s, "UpArrow", FORKLIFT_1_TO_PALLET)
    forks_up(s, 40)
    s.hold("UpArrow", FORKLIFT_3_TO_ZONE).wait(220)  # rolls to a stop: braking would throw the pallet off
    forks_down(s, 60)
    return finish(s, 200)


# Level 2's lane changes and lane keeping, found with a pursuit driver on the headless game:
# reversing away from the zone into the next pallet's lane, then forward down that lane.
FORKLIFT_2_LANES = (
    ("DL DL DL DL DL DL DL DL DL DL DL DL D D D D DR D D D D DR D D D D D DR D D D D D D "
     "DR D D D D D D D D DR D D D D D D",
     "UL UL UL UL UL UL UL U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U "
     "U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U U",
     40),
    ("DR DR DR DR DR DR DR DR DR DR DR DR DR DR D D D D D D D D D D D D D D D D D D D D D "
     "D DL D D D D DL D D D D D DL D D D D",
     "UR UR UR UR UR UR UR UR UR UR UR UR U U U U U U U U U U U U U U U U U U U U U U U U "
     "U U U U U U U U U U U U U U U U U U U U U U U U UL UR UR U UL UR UR U UL U UR U UL U "
     "UR UL UL U UR",
     42),
)


def fork_pallet_off_the_bed(s, to_bed):
    """From the lane in front of the truck, forks at bed height: under the pallet, lift it off."""
    roll(s, "UpArrow", to_bed)
    return forks_up(s, 20)


def fork_pallet_into_the_zone(s):
    """Back down the lane to the zone behind, set the pallet down and back out of it."""
    s.hold("DownArrow", FORKLIFT_2_TO_ZONE).wait(200)  # rolls to a stop: braking would throw the pallet off
    forks_down(s, 170)
    return s.hold("DownArrow", 90).wait(100)


def forklift_2():
    """The middle pallet straight off the truck and back into the zone, then the outer two from
    their own lanes."""
    s = Script()
    s.wait(20)
    forks_up(s, FORKLIFT_2_BED)
    fork_pallet_off_the_bed(s, FORKLIFT_2_TO_TRUCK)
    fork_pallet_into_the_zone(s)
    for back, down_the_lane, to_bed in FORKLIFT_2_LANES:
        drive_codes(s, back).wait(150)
        forks_up(s, FORKLIFT_2_BED)
        drive_codes(s, down_the_lane)
        fork_pallet_off_the_bed(s, to_bed)
        fork_pallet_into_the_zone(s)
    return finish(s, 200)


def yard_outriggers_lift():
    """The yard's 2.6 t load 13 m off the left of the crane: on its tyres the chart refuses it and
    it stays on the ground; with the outriggers set it lifts at the chart's limit, with the
    warning, and goes back down."""
    s = Script("yard")
    s.wait(5).click("/Canvas/StartCrane").wait(38)
    s.axis("Vertical", 1.0, 250).hold("Space", 150).wait(4)  # turntable abreast of the load
    s.tap("V").wait(1)
    s.tap("U").wait(1)
    Slew(s).to(-90)  # over the load on the left
    s.hold("R", 176)  # boom up to 28 degrees
    s.hold(["T", "Period"], 239)  # all four sections out
    rope(s, 333).wait(60)
    s.tap("Return").wait(10)
    rope(s, -100).wait(50)  # refused: the load stays on the ground
    s.tap("Return").wait(10)  # untied
    s.press("/Canvas/LegsOut", 120)
    s.press("/Canvas/JacksDown", 100).wait(50)
    rope(s, 40).wait(20)  # slack for the carrier's rise
    s.tap("Return").wait(10)
    rope(s, -200).wait(150)  # lifted clear, at the limit: the warning sounds
    rope(s, 200).wait(60)  # set down
    s.tap("Return").wait(10)
    return s.wait(50)


def yard_limit_lift():
    """The yard's heaviest liftable load, 6.3 t, 7.6 m off the right of the crane: with the
    outriggers set it lifts at 96 % of the chart's rating, the warning sounds, and it is held
    clear of the ground and set down again."""
    s = Script("yard")
    s.wait(5).click("/Canvas/StartCrane").wait(38)
    s.axis("Vertical", 1.0, 327).hold("Space", 150).wait(4)  # turntable abreast of the load
    set_up_crane(s).wait(1)
    Slew(s).to(90)  # over the load on the right
    s.hold(["T", "Period"], 56).wait(30)  # a 10 m boom: the chart's row up to 12.8 m
    s.hold("R", 155).wait(10)  # boom up to a 7.6 m radius, inside the 7-8 m rating
    rope(s, 190).wait(60)
    s.tap("Return").wait(10)
    rope(s, -120).wait(250)  # lifted clear and held: the warning sounds
    rope(s, 120).wait(60)  # set down
    s.tap("Return").wait(10)
    rope(s, -80)  # untied: the hook comes up alone
    return s.wait(50)


REPLAYS = {
    "controls_rebind": controls_rebind,
    "gamepad_drive_and_slew": gamepad_drive_and_slew,
    "vinc_0": vinc_0,
    "vinc_1": vinc_1,
    "vinc_2": vinc_2,
    "vinc_3": vinc_3,
    "traktor_0": traktor_0,
    "traktor_1": traktor_1,
    "traktor_2": traktor_2,
    "traktor_3": traktor_3,
    "dozer_0": dozer_0,
    "dozer_1": dozer_1,
    "dozer_2": dozer_2,
    "dozer_3": dozer_3,
    "forklift_0": forklift_0,
    "forklift_1": forklift_1,
    "forklift_2": forklift_2,
    "forklift_3": forklift_3,
    "forklift_touch": forklift_touch,
    "demo": demo,
    "yard_load_swing": yard_load_swing,
    "crane_lift_and_place": crane_lift_and_place,
    "yard_outriggers_lift": yard_outriggers_lift,
    "yard_limit_lift": yard_limit_lift,
    "garage_upgrade": garage_upgrade,
}

WATCHES = {"vinc": ["/CraneTruck", "/CraneTruck/Hook"], "dozer": ["/Backhoe"],
           "forklift": ["/Forklift", "/Forklift/Mast/ChannelL/LiftCar/Forks"]}


def run(name, frames, level, extra, build):
    script = REPLAYS[name]()
    exe = os.path.join(ROOT, "build", build, "app", "outrigger")
    with tempfile.TemporaryDirectory() as tmp:
        replay = os.path.join(tmp, "r.json")
        report = os.path.join(tmp, "report.json")
        with open(replay, "w") as f:
            json.dump(script.json(), f)
        cmd = [exe, "--headless", "--replay", replay, "--report", report, "--data-dir", tmp,
               "--frames", str(frames or script.at + 1)]
        if level is not None:
            cmd += ["--scene", name.split("_")[0], "--level", str(level)]
        for w in WATCHES.get(name.split("_")[0], WATCHES["vinc"]) + extra:
            cmd += ["--watch", w]
        subprocess.run(cmd, check=False, stderr=subprocess.DEVNULL)
        rep = json.load(open(report))
    print("scene", rep.get("scene"), "frames", rep.get("frames"))
    for path, w in rep.get("watch", {}).items():
        p = w.get("position")
        e = w.get("euler")
        fmt = lambda v: "[" + ", ".join("%.2f" % x for x in v) + "]" if v else v
        print("%-40s active=%s pos=%s euler=%s" % (path, w.get("active"), fmt(p), fmt(e)))
    prefs = rep.get("prefs", {})
    print({k: v for k, v in prefs.items() if "vinc" in k or "Traktor" in k or "Star" in k or "TruckLevel" in k or k in ("TotalPassed", "Coins", "LevelXP", "TotalFailed")})
    for line in rep.get("log", [])[-15:]:
        print("  log:", line)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--try", dest="name")
    ap.add_argument("--frames", type=int)
    ap.add_argument("--level", type=int)
    ap.add_argument("--watch", action="append", default=[])
    ap.add_argument("--build", default="campaign", help="build directory under build/ holding app/outrigger")
    ap.add_argument("--check", action="store_true", help="compare the committed replays with what this script writes")
    a = ap.parse_args()
    if a.name:
        family, _, number = a.name.partition("_")
        level = a.level if a.level is not None else (int(number) if family in ("vinc", "traktor", "dozer", "forklift") else None)
        run(a.name, a.frames, level, a.watch, a.build)
        return
    stale = []
    for name, make in REPLAYS.items():
        path = os.path.join(OUT, name + ".json")
        text = json.dumps(make().json(), indent=1) + "\n"
        if a.check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
    if stale:
        print("not what tools/replays.py writes (run it and commit the result):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
