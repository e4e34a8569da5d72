"""Prints the one table of scripts/bench from the files its runs left in a folder.

Each row: a figure, the baseline it is held against in the same run, their ratio, and the goal where there
is one (with "yes" or "NO" after it).
Usage: table.py <folder>
"""
import glob
import json
import math
import os
import sys

VEHICLES = {-1: "on foot", 7: "school bus", 8: "armoured car"}
# Frames of a window run before the measured stretch: the flight from 1.5 s after the launch, the menu
# once its reward dialog is closed and the screen has settled.
WINDOW_SKIP = {"gameplay": 200, "menu": 120}

rows = []


def row(measure, ours, baseline="", ratio=None, goal="", met=None):
    ratio_text = "" if ratio is None else f"{ratio:.2f}x"
    goal_text = goal if met is None else f"{goal} {'yes' if met else 'NO'}"
    rows.append((measure, ours, baseline, ratio_text, goal_text))


def benchmarks(folder, program):
    path = os.path.join(folder, f"bench_{program}.json")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [b for b in json.load(f).get("benchmarks", []) if b.get("run_type") != "aggregate"
                or b.get("aggregate_name") == "mean"]


def by_name(entries, prefix):
    return [b for b in entries if b["name"].startswith(prefix)]


def time_of(b):
    return f"{b['real_time']:.3g} {b['time_unit']}"


def ours_engine(folder):
    for b in benchmarks(folder, "attempt"):
        args = dict(part.split(":") for part in b["name"].split("/")[1:] if ":" in part)
        level, vehicle = int(args["level"]), int(args["vehicle"])
        name = f"headless attempt, level {level}, {VEHICLES.get(vehicle, vehicle)}"
        row(name + ": game s per wall s", f"{b['speed']:.0f}x", "", None, ">= 300x", b["speed"] >= 300)
        row(name + ": frame / Box2D step", f"{b['frame_us']:.1f} us", f"{b['box2d_us']:.1f} us", b["ratio"],
            "<= 3x", b["ratio"] <= 3)
    entries = benchmarks(folder, "gameplay")
    for b in by_name(entries, "BM_GameplayDraw"):
        row(f"gameplay frame drawn, level 7 mid-flight ({b['sprites']:.0f} sprites) / bare SDL",
            f"{b['ours_us']:.0f} us", f"{b['bare_us']:.0f} us", b["ratio"], "<= 1.5x", b["ratio"] <= 1.5)
    for b in by_name(entries, "BM_UiFrame"):
        row("UI frame, shipped menu screens / empty scene", f"{b['menu_us']:.0f} us", f"{b['empty_us']:.2f} us",
            b["ratio"])
    for b in by_name(entries, "BM_Dolls"):
        dolls = b["name"].split("/")[1]
        row(f"frame with {dolls} dolls ({b['bodies']:.0f} bodies): all / Box2D", f"{b['frame_us']:.0f} us",
            f"{b['box2d_us']:.0f} us", b["frame_us"] / b["box2d_us"])
        row(f"frame with {dolls} dolls: the rest per doll", f"{b['rest_us_per_doll']:.1f} us")


def others(folder):
    for b in benchmarks(folder, "physics"):
        row("physics step of 10 chains: our layer / bare Box2D", f"{b['layer_us']:.0f} us",
            f"{b['box2d_us']:.0f} us", b["ratio"])
    for b in benchmarks(folder, "render"):
        row("300 sprites + 50 labels drawn / plain copies", f"{b['ours_us']:.0f} us", f"{b['plain_us']:.0f} us",
            b["ratio"])
    for b in by_name(benchmarks(folder, "replay"), "BM_RecordingCostPerStep"):
        # The ratio is the median over the pairs of runs, so not always the quotient of the two means shown.
        row(f"replay recording per step, level {b['name'].split('/')[1]} / not recording (median pair)",
            f"{b['recorded_us_per_step']:.1f} us", f"{b['bare_us_per_step']:.1f} us", b["ratio"], "<= 1.05x",
            b["ratio"] <= 1.05)
    for b in by_name(benchmarks(folder, "replay"), "BM_NinetySeconds"):
        peak = b.get("finishing_MB", b["recording_MB"])
        row(f"replay of 90 s, level {b['name'].split('/')[1]}: recording's peak size / bound",
            f"{peak:.1f} MB", "64 MB", peak / 64, "<= 1x", peak <= 64)
    pairs = [("scene", "EngineFrame", "PlainLoop", "engine frame of 1,000 objects / plain loop"),
             ("prefs", "writesThroughPrefs", "writesThroughSqlite", "Prefs writes / bare SQLite"),
             ("prefs", "readsThroughPrefs", "readsThroughSqlite", "Prefs reads / bare SQLite"),
             ("owned", "longDamagedList", "freshList", "owned-item tests, 50,000 entries / 2"),
             ("editor_save", "recordByRecord", "batched", "map save per record / batched")]
    for program, ours, base, label in pairs:
        entries = benchmarks(folder, program)
        a, b = by_name(entries, ours), by_name(entries, base)
        if a and b:
            row(label, time_of(a[0]), time_of(b[0]), a[0]["real_time"] / b[0]["real_time"])


def load(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def runs(folder):
    t = load(folder, "startup-headless.json")
    if t:
        row("start-up to the first frame, headless, fresh player", f"{t['startupSeconds']:.3f} s", "", None,
            "<= 0.5 s", t["startupSeconds"] <= 0.5)
    t = load(folder, "attempt-headless.json")
    if t:
        row("peak memory, headless attempt (level 7, armoured car)", f"{t['peakRssMB']:.0f} MB", "", None,
            "<= 150 MB", t["peakRssMB"] <= 150)
    for path in sorted(glob.glob(os.path.join(folder, "window-*.json"))):
        _, screen, size = os.path.basename(path)[:-5].split("-")
        t = load(folder, os.path.basename(path))
        frames = sorted(t["frameMsList"][WINDOW_SKIP[screen]:])
        if not frames:
            continue
        mean = sum(frames) / len(frames)
        p99 = frames[min(len(frames), max(1, math.ceil(0.99 * len(frames)))) - 1]
        what = "gameplay mid-flight" if screen == "gameplay" else "menu with its ride"
        row(f"window {size}, {what}: frame mean", f"{mean:.1f} ms", "", None, "<= 10 ms", mean <= 10)
        row(f"window {size}, {what}: frame p99", f"{p99:.1f} ms", "", None, "<= 16.7 ms", p99 <= 16.7)
        if screen == "gameplay":
            row(f"window {size}: start-up to the first frame", f"{t['startupSeconds']:.3f} s", "", None,
                "<= 0.5 s", t["startupSeconds"] <= 0.5)
            row(f"window {size}: peak memory in gameplay", f"{t['peakRssMB']:.0f} MB", "", None, "<= 150 MB",
                t["peakRssMB"] <= 150)


def main():
    folder = sys.argv[1]
    ours_engine(folder)
    others(folder)
    runs(folder)
    head = ("measure", "ours", "baseline", "ratio", "goal")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    line = lambda r: " | ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(head))
    print("-+-".join("-" * w for w in widths))
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
