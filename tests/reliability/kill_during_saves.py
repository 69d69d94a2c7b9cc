#!/usr/bin/env python3
"""Kills the game at random moments while it saves, and checks the save file after every kill.

Usage: kill_during_saves.py PRISMORY_BINARY WORK_DIR [RUNS]

All runs share one data folder, so each run loads what the killed run before it left behind.
The input script keeps dragging pieces between the tray and the board, and a Relax drop saves the
whole record, so the kills land before, during and after writes; every write is slowed down so
that many kills land inside one. The game runs with --trace-saves, which logs the size and CRC-32
of each save before and after it is written, and the board as each release left it. After every
kill:
- the file must be byte for byte the last save the run completed or the one it was writing when
  it died (never an older one, never a torn one);
- the boards that file stores must be the boards as the drops before that save left them;
- no unfinished temporary file of an earlier run may be left once the run has started;
- and the next launch (the next run, or a last clean one) must resume each stored board cell by
  cell, or deal afresh exactly when none is stored.
The kill delays and the scripts are seeded, so a failing run can be repeated exactly.
"""

import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
import zlib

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


SAVE_LINE = re.compile(r"save-trace: (writing|written|failed) size=(\d+) crc32=([0-9a-f]{8})")
BOARD_LINE = re.compile(r"save-trace: board (resumed|dealt|placed|completed)(?: cells=(\S*))? key=(.*)$")
TEMP_FILE = re.compile(r"\.tmp-(\d+)-\d+$")
# Long enough that a kill often lands between the blocks of one write, short enough that a run
# still makes dozens of drops before its kill.
SLOW_WRITES_MS = "15"


def cells_of(text):
    """'3:5,4:4' -> {3: 5, 4: 4}"""
    cells = {}
    for pair in filter(None, text.split(",")):
        holder, piece = pair.split(":")
        cells[int(holder)] = int(piece)
    return cells


def stored_boards(record):
    """Level key -> {holder: piece} of every board the record stores."""
    boards = {}
    for state in record["_LevelStates"]:
        if isinstance(state, dict):
            boards[state.get("Key")] = {c["HolderID"]: c["PieceID"]
                                        for c in state.get("_BoardConfigurations", [])}
    return boards


def read_trace(path):
    """The save-trace events of one run's output, in order: (kind, ...) tuples."""
    events = []
    with open(path, "rb") as f:
        for raw in f.read().decode("utf-8", "replace").splitlines():
            m = SAVE_LINE.search(raw)
            if m:
                events.append((m.group(1), (int(m.group(2)), m.group(3))))
                continue
            m = BOARD_LINE.search(raw)
            if m:
                events.append((m.group(1), m.group(3), cells_of(m.group(2) or "")))
    return events


def check_resume(events, before):
    """Problem text when the run did not start from the boards `before` stored, else None.
    Returns (problem, checked): checked is how many level starts were compared."""
    for event in events:
        if event[0] not in ("resumed", "dealt"):
            continue
        kind, key, cells = event
        stored = before.get(key)
        if kind == "dealt" and stored is not None:
            return (f"the relaunch dealt {key!r} afresh although the file stores its board "
                    f"{sorted(stored.items())}", 1)
        if kind == "resumed" and stored is None:
            return f"the relaunch resumed {key!r}, which the file does not store", 1
        if kind == "resumed" and cells != stored:
            return (f"the relaunch resumed {key!r} as {sorted(cells.items())}, but the file stores "
                    f"{sorted(stored.items())}", 1)
        # Only the first level of a run starts from the file; later ones start from this run.
        return None, 1
    return None, 0


def check_saved_file(events, identity, before, previous_identity):
    """Problem text when the file left by a killed run is not what its saves promise, else None.
    `identity` is (size, crc32) of the file, `before` the boards the file held at launch."""
    expected = dict(before)  # the boards as the game holds them, event by event
    completed = previous_identity
    completed_expected = dict(before)
    pending = None  # (identity, boards) of a save begun but not finished
    for event in events:
        kind = event[0]
        if kind == "writing":
            pending = (event[1], dict(expected))
        elif kind == "written":
            if pending is None or pending[0] != event[1]:
                return "the trace shows a save completed that was never begun"
            completed, completed_expected = pending
            pending = None
        elif kind == "failed":
            pending = None
        elif kind in ("resumed", "placed"):
            expected[event[1]] = event[2]
        elif kind == "dealt":
            expected.pop(event[1], None)
        elif kind == "completed" and event[1] in expected:
            # The unlock is saved before the finished board is removed and saved again.
            expected[event[1]] = Leaving(expected[event[1]])
    if identity == completed:
        boards = completed_expected
    elif pending is not None and identity == pending[0]:
        boards = pending[1]
    else:
        problem = (f"the file ({identity[0]} bytes, crc32 {identity[1]}) is not the last completed save "
                   f"({completed[0]} bytes, crc32 {completed[1]})")
        if pending is not None:
            problem += f" nor the one being written ({pending[0][0]} bytes, crc32 {pending[0][1]})"
        return problem
    return boards


def writing_when_killed(events):
    """True when the run's last save was begun and never finished."""
    saves = [e[0] for e in events if e[0] in ("writing", "written", "failed")]
    return bool(saves) and saves[-1] == "writing"


class Leaving(dict):
    """The board of a completed level: stored as it was, or already removed."""


def boards_match(stored, expected):
    """True when the boards a file stores are the ones expected (see Leaving)."""
    for key, cells in expected.items():
        if isinstance(cells, Leaving):
            if key in stored and stored[key] != dict(cells):
                return False
        elif stored.get(key) != cells:
            return False
    return all(key in expected for key in stored)


def file_identity(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(data), f"{zlib.crc32(data) & 0xFFFFFFFF:08x}"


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
    traced = ["--trace-saves", "--slow-writes", SLOW_WRITES_MS, "--data-dir", data_dir]

    # One clean run first, so there is a save file that every later kill must leave intact.
    with open(log_path, "wb") as log:
        first = subprocess.run([binary, "--headless", "--frames", "1"] + traced,
                               stdout=log, stderr=subprocess.STDOUT, timeout=120)
    if first.returncode != 0 or not os.path.isfile(save_path):
        print(f"FAIL: the first clean run exited with {first.returncode} and left "
              f"{'a' if os.path.isfile(save_path) else 'no'} save file", file=sys.stderr)
        return 1
    try:
        previous = read_record(save_path)
    except ValueError as e:
        print(f"FAIL: the first clean run left a bad save file: {e}", file=sys.stderr)
        return 1
    identity = file_identity(save_path)
    first_saves = [e[1] for e in read_trace(log_path) if e[0] == "written"]
    if not first_saves or first_saves[-1] != identity:
        print("FAIL: the first clean run did not trace the save it left behind; is --trace-saves "
              "still logged?", file=sys.stderr)
        return 1

    rng = random.Random(6)
    failures = []
    intact = 0
    exited_early = 0
    boards_seen = 0
    killed_mid_write = 0
    resumes_checked = 0

    def keep_evidence(run):
        if os.path.isfile(save_path):
            shutil.copy(save_path, os.path.join(work, f"failed-run-{run}.dat"))
        shutil.copy(log_path, os.path.join(work, f"failed-run-{run}-output.txt"))

    for run in range(runs + 1):
        last = run == runs  # a clean relaunch that only checks the resume of the last kill
        before_boards = stored_boards(previous)
        with open(script_path, "w") as f:
            f.write(input_script(random.Random(run), 1500))
        delay = rng.uniform(0.05, 1.5)
        command = [binary, "--headless", "--seed", str(run)] + traced
        command += ["--frames", "240"] if last else ["--script", script_path]
        with open(log_path, "wb") as log:
            game = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT)
            try:
                code = game.wait(timeout=120 if last else delay)
                if not last:
                    exited_early += 1
                if code != 0:
                    failures.append(f"run {run}: the game exited with {code}"
                                    f"{'' if last else ' before its kill'}")
                    keep_evidence(run)
                    break
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                game.wait()

        events = read_trace(log_path)
        problem, checked = check_resume(events, before_boards)
        resumes_checked += checked
        record = None
        if problem is None and events:
            # The run got as far as loading, which clears what earlier runs left half-written.
            stale = [name for name in os.listdir(data_dir) if TEMP_FILE.search(name)
                     and int(TEMP_FILE.search(name).group(1)) != game.pid]
            if stale:
                problem = f"unfinished temporary files of earlier runs were left behind: {stale}"
        if problem is None:
            damaged = [name for name in os.listdir(data_dir) if ".damaged-" in name]
            if not os.path.isfile(save_path):
                problem = "MySaveData.dat is missing"
            elif damaged:
                problem = f"the game set a damaged save file aside: {damaged}"
        if problem is None:
            current = file_identity(save_path)
            boards = check_saved_file(events, current, before_boards, identity)
            if isinstance(boards, str):
                problem = boards
            else:
                if writing_when_killed(events):
                    killed_mid_write += 1
                try:
                    record = read_record(save_path)
                except ValueError as e:
                    problem = str(e)
                if record is not None and not boards_match(stored_boards(record), boards):
                    problem = (f"the file stores the boards {stored_boards(record)}, but the drops before "
                               f"that save left {boards}")
                identity = current
        if problem:
            failures.append(f"run {run} ({'clean relaunch' if last else f'kill due after {delay:.2f} s'})"
                            f": {problem}")
            # Keep the evidence and stop: later runs would only report the same loss again.
            keep_evidence(run)
            break
        intact += 1
        boards_seen = max(boards_seen, sum(len(state.get("_BoardConfigurations", []))
                                           for state in record["_LevelStates"]))
        previous = record

    elapsed = time.monotonic() - started
    print(f"{intact} of {runs + 1} runs left the save they promised ({exited_early} ended before their "
          f"kill, {killed_mid_write} killed inside a write, {resumes_checked} relaunches compared cell by "
          f"cell, at most {boards_seen} stored board entries, {elapsed:.0f} s)")
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    if exited_early > runs // 2:
        # Most runs finished their script, so the kills mostly missed the saves.
        print(f"FAIL: only {runs - exited_early} of {runs} runs were killed; lengthen the input script")
        return 1
    if boards_seen == 0:
        # The runs never stored a board, so the kills never met a board save.
        print("FAIL: no run stored a board; the input script no longer reaches the pieces")
        return 1
    if runs >= 20 and (killed_mid_write == 0 or resumes_checked < runs // 2):
        # Without kills inside writes and compared relaunches the check above proves little.
        print("FAIL: too few kills landed inside a write or too few relaunches were compared")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
