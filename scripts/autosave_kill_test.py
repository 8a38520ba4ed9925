#!/usr/bin/env python3
"""Kills an editing session of the programming scene at random moments and checks what the
next start finds in the autosave.

Each run: `qx5 screenshot --autosave --input SESSION` on a fresh data folder, with an input
script that drags blocks out of the palette into the starting trigger, one every few frames;
killed with SIGKILL at a random moment; then
  - the autosave file must be missing (no change made yet: the next start shows the starting
    trigger) or a whole record: valid JSON whose code is a program, never empty or cut short;
  - its age: the session logs each change it hands to the writer (QX5_AUTOSAVE_TRACE), timed
    here as the lines arrive; a change the file lacks was made `lost` seconds before the kill,
    which must stay under 2 s;
  - the next start (`qx5 screenshot --autosave`) shows that program: as many blocks as the file.

usage: scripts/autosave_kill_test.py [--qx5 build/test/qx5] [--kills 100] [--seed 1]
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# Window pixels of the 1280 x 720 scene, origin bottom-left.
MOTION_CATEGORY = (60, 579)
PALETTE_MOVE = (136, 704)       # inside the palette's "move forward" entry
TRIGGER_BODY = (541, 594)       # the top of the starting trigger's body
FRAMES_PER_EDIT = 14


def session_script(edits):
    """Shows the Motion blocks, then drags one block into the trigger's body per edit."""
    entries = [{"frame": 2, "pointer": list(MOTION_CATEGORY), "press": [0]}, {"frame": 3, "release": [0]}]
    frame = 6
    for _ in range(edits):
        entries.append({"frame": frame, "pointer": list(PALETTE_MOVE), "press": [0]})
        for step in range(1, 9):
            t = step / 8
            x = PALETTE_MOVE[0] + 1 + (TRIGGER_BODY[0] - PALETTE_MOVE[0] - 1) * t
            y = PALETTE_MOVE[1] + (TRIGGER_BODY[1] - PALETTE_MOVE[1]) * t
            entries.append({"frame": frame + step, "pointer": [round(x), round(y)]})
        entries.append({"frame": frame + 9, "release": [0]})
        frame += FRAMES_PER_EDIT
    return entries, frame + 10


def read_changes(stream, changes, start):
    for line in stream:
        text = line.decode("utf-8", "replace")
        if "Autosave: change " in text:
            number = int(text.rsplit(" ", 1)[1])
            changes[number] = time.monotonic() - start


def autosave_path(data):
    return os.path.join(data, "Qexlo", "Autosave", "program.json")


def restored_block_count(qx5, data, work):
    tree = os.path.join(work, "tree.json")
    subprocess.run([qx5, "screenshot", "--autosave", "--frames", "30", "--out", os.path.join(work, "restored.png"),
                    "--tree", tree, "--data-dir", data], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(tree) as file:
        nodes = json.load(file)
    count = 0
    stack = nodes if isinstance(nodes, list) else [nodes]
    while stack:
        node = stack.pop()
        path = node.get("path", "")
        if path.startswith("Canvas/ProgrammingView/") and "/ProgrammingEnv/" in path and node.get("name", "").startswith("Block "):
            count += 1
        stack.extend(node.get("children", []))
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qx5", default=os.path.join(os.path.dirname(__file__), "..", "build", "test", "qx5"))
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--edits", type=int, default=400)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", QX5_HEADLESS="1", QX5_AUTOSAVE_TRACE="1",
               ASAN_OPTIONS="detect_leaks=0")
    os.environ.update(env)
    work = tempfile.mkdtemp(prefix="qx5_kill_")
    entries, frames = session_script(args.edits)
    script = os.path.join(work, "session.json")
    with open(script, "w") as file:
        json.dump(entries, file)

    results = {"missing": 0, "whole": 0, "corrupt": 0, "mismatch": 0}
    lost = []
    saved_blocks = []
    for kill in range(args.kills):
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)
        start = time.monotonic()
        process = subprocess.Popen([args.qx5, "screenshot", "--autosave", "--input", script, "--frames", str(frames),
                                    "--out", os.path.join(work, "s.png"), "--data-dir", data],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        changes = {}
        reader = threading.Thread(target=read_changes, args=(process.stderr, changes, start))
        reader.start()
        time.sleep(rng.uniform(0.3, 6.0))
        process.send_signal(signal.SIGKILL)
        killed_at = time.monotonic() - start
        process.wait()
        reader.join()
        path = autosave_path(data)
        if not os.path.exists(path):
            results["missing"] += 1
            lost.append(killed_at - changes[1] if 1 in changes else 0.0)
            continue
        try:
            with open(path, "rb") as file:
                record = json.loads(file.read().decode("utf-8"))
            code = record["code"]
            assert record["autosave"] == 1 and isinstance(code, str) and code.strip().endswith("#")
        except (ValueError, KeyError, AssertionError):
            results["corrupt"] += 1
            continue
        results["whole"] += 1
        change = record["change"]
        newer = [at for number, at in changes.items() if number > change]
        lost.append(killed_at - min(newer) if newer else 0.0)
        blocks = code.count("<Block")
        saved_blocks.append(blocks)
        if kill % 5 == 0 and restored_block_count(args.qx5, data, work) != blocks:
            results["mismatch"] += 1

    shutil.rmtree(work, ignore_errors=True)
    lost.sort()
    print(f"kills: {args.kills}; autosave whole: {results['whole']}, none yet (no change made): {results['missing']}, "
          f"corrupt or empty: {results['corrupt']}; restored program differs from the file: {results['mismatch']} "
          f"(checked every 5th kill)")
    if saved_blocks:
        print(f"blocks in the saved program: {min(saved_blocks)} to {max(saved_blocks)}")
    print(f"work lost at a kill (seconds since the oldest change the file lacks): median {lost[len(lost) // 2]:.3f}, "
          f"95th percentile {lost[int(len(lost) * 0.95)]:.3f}, max {lost[-1]:.3f}")
    ok = results["corrupt"] == 0 and results["mismatch"] == 0 and lost[-1] <= 2.0
    print("PASS" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
