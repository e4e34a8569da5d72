"""Checks how one attempt of the level-pack sweep ended, from the state dumps its launch script wrote.

The attempt must play the level it was asked for, ride its vehicle from the launch, score, and end inside
the level's bounds (or below the kill floor, which ends it), with every body part at a finite position and
within the time limit.
Usage: check-attempt.py <level id> <vehicle id> <work dir>
"""
import json
import math
import sys

TIME_LIMIT = 90.0
SLACK = 0.1    # seconds: the limit is checked on the physics step after it passes
MARGIN = 2.0   # units: a limb may hang over the edge of the outermost scenery

# How each vehicle of the pool starts: whether the doll grips it, whether its engine runs, and what its
# ride must have done by the end. Vehicles not listed are wheeled: gripped, engine running.
RIDES = {
    1: {"grip": True, "running": False, "end": ("score.air", "air time")},            # bouncing ball
    4: {"grip": False, "running": False, "end": ("score.air", "air time")},           # cannon: shoots the doll
    9: {"grip": True, "running": False, "end": ("vehicle.totalBreaks", "a blast")},   # firework rocket
    10: {"grip": True, "running": False, "end": ("score.air", "air time")},           # flying saucer
}
WHEELED = {"grip": True, "running": True, "end": None}


def load(work, name):
    with open(f"{work}/{name}") as f:
        return json.load(f)


def problems(level_id, vehicle_id, ready, launched, end):
    if ready.get("level", {}).get("levelID") != level_id:
        yield f"another level was played: {ready.get('level')}"
    if vehicle_id >= 0:
        vehicle = launched.get("vehicle") or {}
        if vehicle.get("id") != vehicle_id:
            yield f"another vehicle was ridden: {vehicle}"
        ride = RIDES.get(vehicle_id, WHEELED)
        if bool(launched.get("doll", {}).get("holdVehicle")) != ride["grip"]:
            yield "the doll did not grip its vehicle at the launch" if ride["grip"] else "the doll gripped the cannon"
        if ride["running"] and not vehicle.get("running"):
            yield "the vehicle's engine did not start at the launch"
        if ride["end"]:
            path, what = ride["end"]
            section, key = path.split(".")
            if not (end.get(section) or {}).get(key, 0) > 0:
                yield f"the ride ended without {what} ({path})"
    if end.get("game", {}).get("state") != "POSTGAME":
        yield f"the attempt did not end: {end.get('game')}"
    doll = end.get("doll") or {}
    if not doll.get("partsFinite"):
        yield "a body part is at a position that is not finite"
    seconds = doll.get("secondsSinceLaunch")
    if seconds is None or seconds > TIME_LIMIT + SLACK:
        yield f"the attempt ran past the time limit: {seconds} s"
    body, level = doll.get("bounds"), (end.get("level") or {}).get("bounds")
    if not body or not level:
        yield "the dump has no bounds of the doll or the level"
        return
    kill = doll.get("killHeight")
    if kill is not None and body["y"] < kill:
        return  # the kill floor ended it
    timed_out = seconds is not None and seconds >= TIME_LIMIT
    inside = (body["x"] >= level["x"] - MARGIN
              and body["x"] + body["width"] <= level["x"] + level["width"] + MARGIN
              and body["y"] >= level["y"] - MARGIN
              and (timed_out or body["y"] + body["height"] <= level["y"] + level["height"] + MARGIN))
    if not inside or not all(math.isfinite(v) for v in body.values()):
        yield f"the doll ended outside the level: doll {body}, level {level}"


def main():
    level_id, vehicle_id, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    dumps = [load(work, name) for name in ("ready.json", "launched.json", "end.json")]
    found = list(problems(level_id, vehicle_id, *dumps))
    for problem in found:
        print(f"level {level_id}, vehicle {vehicle_id}: {problem} (see {work})")
    if not found:
        print(f"level {level_id}, vehicle {vehicle_id}: score {dumps[2]['score']['total']}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
