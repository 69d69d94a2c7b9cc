#!/usr/bin/env python3
"""Kills the game at random moments while it saves, and checks the save file after every kill.

Usage: kill_during_saves.py PRISMORY_BINARY WORK_DIR [RUNS]

All runs share one data folder, so each run loads what the killed run before it left behind.
The input script keeps dragging pieces between the tray and the board, and a Relax drop saves the
whole record, so the kills land before, during and after writes. After every kill the file must
still be a whole record stream holding valid JSON, and progress must not have gone backwards.
The kill delays and the scripts are seeded, so a failing run can be repeated exactly.
"""

import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

HEADER = bytes.fromhex("00" "01000000" "FFFFFFFF" "01000000" "00000000")
STRING_OBJECT = bytes.fromhex("06" "01000000")
END = 0x0B

# Screen pixels, top-left origin, in the default headless 1080x1920 screen: the first tray slots
# and the board holders of the first level.
TRAY_SLOTS = [(118, 1661), (285, 1661), (452, 1661), (618, 1661), (785, 1661)]
CELLS = [(x, y) for y in (475, 670, 864, 1058, 1253) for x in (248, 443, 637, 832)]
# A dragged piece rides this far above the pointer, so a drop on a cell releases below it.
DROP_BELOW = 115
OFF_BOARD = (540, 1780)


def decode(data):
    """The save text of a record stream, or raises ValueError saying what is wrong."""
    if not data.startswith(HEADER):
        raise ValueError("the stream header is missing or wrong")
    pos = len(HEADER)
    if data[pos:pos + len(STRING_OBJECT)] != STRING_OBJECT:
        raise ValueError("the string record is missing or wrong")
    pos += len(STRING_OBJECT)
    length = 0
    for shift in range(0, 35, 7):
        if pos >= len(data):
            raise ValueError("the length prefix is cut off")
        byte = data[pos]
        pos += 1
        length |= (byte & 0x7F) << shift
        if not byte & 0x80:
            break
    else:
        raise ValueError("the length prefix is longer than 5 bytes")
    if pos + length + 1 != len(data):
        raise ValueError(f"the text length {length} does not fit the file size {len(data)}")
    if data[pos + length] != END:
        raise ValueError("the end record is missing")
    return data[pos:pos + length].decode("utf-8")


def read_record(path):
    """The parsed record, or raises ValueError."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        record = json.loads(decode(data))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        raise ValueError(f"the save text does not parse: {e}") from None
    if not isinstance(record, dict):
        raise ValueError("the record is not an object")
    if not isinstance(record.get("_LevelStates"), list):
        raise ValueError("_LevelStates is not a list")
    if not isinstance(record.get("LevelsUnlocked"), int):
        raise ValueError("LevelsUnlocked is not an integer")
    return record


def input_script(rng, moves):
    """Drags pieces from the tray to the board, between cells and back to the tray."""
    lines = ["wait 0.5"]
    for _ in range(moves):
        kind = rng.random()
        if kind < 0.5:
            start = rng.choice(TRAY_SLOTS)
            x, y = rng.choice(CELLS)
            end = (x, y + DROP_BELOW)
        elif kind < 0.8:
            start = rng.choice(CELLS)
            x, y = rng.choice(CELLS)
            end = (x, y + DROP_BELOW)
        else:
            start = rng.choice(CELLS)
            end = OFF_BOARD
        lines.append(f"move {start[0]} {start[1]}")
        lines.append("frames 1")
        lines.append(f"drag {start[0]} {start[1]} {end[0]} {end[1]} 0.2")
        lines.append("frames 3")
    return "\n".join(lines) + "\n"


def level_keys(record):
    return {state.get("Key") for state in record["_LevelStates"] if isinstance(state, dict)}


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.splitlines()[2].strip(), file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    work = os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 200
    if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
        print(f"FAIL: the game binary {binary} is missing or not executable", file=sys.stderr)
        return 2

    shutil.rmtree(work, ignore_errors=True)
    data_dir = os.path.join(work, "data")
    os.makedirs(data_dir)
    save_path = os.path.join(data_dir, "MySaveData.dat")
    script_path = os.path.join(work, "script.txt")
    log_path = os.path.join(work, "game-output.txt")
    started = time.monotonic()

    # One clean run first, so there is a save file that every later kill must leave intact.
    first = subprocess.run([binary, "--headless", "--frames", "1", "--data-dir", data_dir],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    if first.returncode != 0 or not os.path.isfile(save_path):
        print(f"FAIL: the first clean run exited with {first.returncode} and left "
              f"{'a' if os.path.isfile(save_path) else 'no'} save file", file=sys.stderr)
        return 1
    try:
        previous = read_record(save_path)
    except ValueError as e:
        print(f"FAIL: the first clean run left a bad save file: {e}", file=sys.stderr)
        return 1

    rng = random.Random(6)
    failures = []
    intact = 0
    exited_early = 0
    boards_seen = 0
    for run in range(runs):
        with open(script_path, "w") as f:
            f.write(input_script(random.Random(run), 1500))
        delay = rng.uniform(0.05, 1.5)
        with open(log_path, "wb") as log:
            game = subprocess.Popen([binary, "--headless", "--seed", str(run), "--script", script_path,
                                     "--data-dir", data_dir], stdout=log, stderr=subprocess.STDOUT)
            try:
                code = game.wait(timeout=delay)
                exited_early += 1
                if code != 0:
                    failures.append(f"run {run}: the game exited with {code} before its kill")
                    shutil.copy(log_path, os.path.join(work, f"failed-run-{run}-output.txt"))
                    break
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                game.wait()

        problem = None
        record = None
        damaged = [name for name in os.listdir(data_dir) if ".damaged-" in name]
        if not os.path.isfile(save_path):
            problem = "MySaveData.dat is missing"
        elif damaged:
            problem = f"the game set a damaged save file aside: {damaged}"
        else:
            try:
                record = read_record(save_path)
            except ValueError as e:
                problem = str(e)
        if record is not None:
            unlocked, before = record["LevelsUnlocked"], previous["LevelsUnlocked"]
            lost = level_keys(previous) - level_keys(record)
            if unlocked < before:
                problem = f"LevelsUnlocked went back from {before} to {unlocked}"
            elif lost and unlocked == before:
                # A stored board only goes away when its level is completed, which unlocks the next.
                problem = f"stored boards vanished without a completed level: {sorted(lost)}"
        if problem:
            failures.append(f"run {run} (kill due after {delay:.2f} s): {problem}")
            # Keep the evidence and stop: later runs would only report the same loss again.
            if os.path.isfile(save_path):
                shutil.copy(save_path, os.path.join(work, f"failed-run-{run}.dat"))
            shutil.copy(log_path, os.path.join(work, f"failed-run-{run}-output.txt"))
            break
        intact += 1
        boards_seen = max(boards_seen, sum(len(state.get("_BoardConfigurations", []))
                                           for state in record["_LevelStates"]))
        previous = record

    elapsed = time.monotonic() - started
    print(f"{intact} of {runs} save files intact ({exited_early} runs ended before their kill, "
          f"at most {boards_seen} stored board entries, {elapsed:.0f} s)")
    for failure in failures:
        print("FAIL: " + failure)
    if not failures and exited_early > runs // 2:
        # Most runs finished their script, so the kills mostly missed the saves.
        print(f"FAIL: only {runs - exited_early} of {runs} runs were killed; lengthen the input script")
        return 1
    if not failures and boards_seen == 0:
        # The runs never stored a board, so the kills never met a board save.
        print("FAIL: no run stored a board; the input script no longer reaches the pieces")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
