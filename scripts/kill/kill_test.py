#!/usr/bin/env python3
"""Kills the game at random moments while it writes the profile, and checks what it left.

    kill_test.py DECKHAND KILLS [--jobs J] [--seed S] [--keep DIR]

First one launch of writes.txt runs to its end: the states it prints after each write ("dump")
are the sequence a profile may be in. Then, KILLS times, a fresh profile gets a launch of
writes.txt killed with SIGKILL at a random moment (see one_kill), and:
  - the files are copied and checked with SQLite's integrity check (a failure: a damaged file);
  - the stored state (coins, the three upgrade levels, the pack's flag) must be the last state
    the launch printed or the next one: an earlier one means a printed write was lost, one that
    is in no state of the sequence is a torn operation (coins paid and no level, a pack paid
    and still on offer);
  - the game is launched again on that profile (relaunch.txt): it must end well, keep the file
    where it is (not moved aside as damaged), and show the stored state unchanged.
Prints one line at the end: kills, damaged files, lost writes, torn operations, failed relaunches;
exits 1 when any of those is not 0.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
WRITES = HERE / "writes.txt"
RELAUNCH = HERE / "relaunch.txt"
KEYS = ["FishCoins", "FishHookUpgradeIndex", "FishRodUpgradeIndex", "FishKnifeUpgradeIndex", "FishPackGetState"]
PROFILE = "profile.sqlite"


def state_of(prefs):
    """The tracked keys; an absent key reads as 0, as the game reads it."""
    return tuple(int(prefs.get(k, 0)) for k in KEYS)


def printed_states(stdout):
    """The states of every complete dump line."""
    states = []
    for line in stdout.splitlines(keepends=True):
        if not line.endswith("\n") or not line.startswith("{"):
            continue
        try:
            dump = json.loads(line)
        except ValueError:
            continue
        if isinstance(dump, dict) and "prefs" in dump:
            states.append(state_of(dump["prefs"]))
    return states


def environment(home):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(home),
               XDG_DATA_HOME=str(home / "data"))
    return env


def launch(deckhand, script, profile_dir, home, timeout=120):
    return subprocess.run([deckhand, "--headless", "--script", str(script), "--profile-dir", str(profile_dir)],
                          env=environment(home), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          errors="replace", timeout=timeout)


def stored_state(profile_dir, check_dir):
    """(integrity ok, state or None, why) from a copy of the profile's files."""
    check_dir.mkdir(parents=True, exist_ok=True)
    files = [p for p in profile_dir.iterdir() if p.name.startswith(PROFILE)]
    for p in files:
        shutil.copy2(p, check_dir / p.name)
    db = check_dir / PROFILE
    if not db.exists():
        return True, state_of({}), "no file yet"
    try:
        con = sqlite3.connect(str(db))
        try:
            result = [r[0] for r in con.execute("PRAGMA integrity_check")]
            if result != ["ok"]:
                return False, None, "integrity check: " + "; ".join(map(str, result[:3]))
            has_table = con.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone()
            prefs = dict(con.execute("SELECT key, value FROM prefs").fetchall()) if has_table else {}
        finally:
            con.close()
    except sqlite3.DatabaseError as e:
        return False, None, "cannot be read: %s" % e
    values = {}
    for k in KEYS:
        if k in prefs:
            try:
                values[k] = int(prefs[k])
            except (TypeError, ValueError):
                return True, None, "%s holds %r" % (k, prefs[k])
    return True, state_of(values), ""


def operation_after(states, index):
    """What the write after states[index] does: "reward", "purchase", "pack" or "none"."""
    if index + 1 >= len(states):
        return "none"
    before, after = states[index], states[index + 1]
    changed = {k for k, a, b in zip(KEYS, before, after) if a != b}
    if "FishPackGetState" in changed:
        return "pack"
    if changed & {"FishHookUpgradeIndex", "FishRodUpgradeIndex", "FishKnifeUpgradeIndex"}:
        return "purchase"
    return "reward" if changed else "none"


def timed_run(deckhand, profile_dir, home):
    """Runs writes.txt to its end: (exit code, stdout, stderr, seconds from the start to each dump
    line, seconds to the end)."""
    started = time.monotonic()
    proc = subprocess.Popen([deckhand, "--headless", "--script", str(WRITES), "--profile-dir", str(profile_dir)],
                            env=environment(home), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            errors="replace")
    lines, times = [], []
    for line in proc.stdout:
        lines.append(line)
        if line.startswith("{"):
            times.append(time.monotonic() - started)
    err = proc.stderr.read()
    proc.wait()
    return proc.returncode, "".join(lines), err, times, time.monotonic() - started


def one_kill(deckhand, sequence, times, seconds, rng_seed, workdir):
    """Kills a launch of writes.txt: one kill in ten at a moment of its start-up, the others after
    a dump chosen at random, within the time the full run took to the next one (or to its end),
    so that every write is hit about as often as the others."""
    rng = random.Random(rng_seed)
    home = workdir / "home"
    profile_dir = workdir / "profile"
    home.mkdir(parents=True)
    profile_dir.mkdir()
    # Under load the launch runs slower than the full run did: the windows are widened a little.
    if rng.random() < 0.1:
        after, delay = 0, rng.uniform(0.0, times[0] * 1.3)
    else:
        after = rng.randrange(1, len(times) + 1)
        end = times[after] if after < len(times) else seconds
        delay = rng.uniform(0.0, (end - times[after - 1]) * 1.3)
    proc = subprocess.Popen([deckhand, "--headless", "--script", str(WRITES), "--profile-dir", str(profile_dir)],
                            env=environment(home), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            errors="replace")
    out = []
    dumps = 0
    while dumps < after:
        line = proc.stdout.readline()
        if not line:
            break
        out.append(line)
        dumps += line.startswith("{")
    time.sleep(delay)
    killed = proc.poll() is None
    if killed:
        proc.send_signal(signal.SIGKILL)
    rest, _ = proc.communicate()
    out = "".join(out) + rest
    printed = printed_states(out)
    outcome = {"delay": delay, "killed": killed, "printed": len(printed), "damaged": None, "lost": None,
               "torn": None, "relaunch": None, "during": "none", "ahead": False}
    if printed != sequence[:len(printed)]:
        outcome["relaunch"] = "the killed launch printed states other than the full run's"
        return outcome

    ok, state, why = stored_state(profile_dir, workdir / "check")
    if not ok:
        outcome["damaged"] = why
        return outcome
    if state is None:
        outcome["torn"] = why
        return outcome
    # The state before the first dump is the fresh profile's.
    states = [state_of({})] + sequence
    last = len(printed)  # index in `states` of the last printed state
    outcome["during"] = operation_after(states, last)
    outcome["ahead"] = last + 1 < len(states) and state == states[last + 1]
    allowed = {states[last]} | ({states[last + 1]} if last + 1 < len(states) else set())
    if state not in allowed:
        if state in states[:last]:
            outcome["lost"] = "stored %s, printed %s last" % (state, states[last])
        else:
            outcome["torn"] = "stored %s, between %s and %s" % (state, states[last], states[min(last + 1, len(states) - 1)])

    again = launch(deckhand, RELAUNCH, profile_dir, home)
    moved = [p.name for p in profile_dir.iterdir() if ".corrupt" in p.name]
    shown = printed_states(again.stdout)
    if again.returncode != 0:
        outcome["relaunch"] = "exit %d: %s" % (again.returncode, again.stderr.strip().splitlines()[-1:] or "")
    elif moved:
        outcome["damaged"] = "the relaunch moved the profile aside (%s)" % ", ".join(moved)
    elif not shown or shown[-1] != state:
        outcome["relaunch"] = "the relaunch shows %s, stored %s" % (shown[-1] if shown else None, state)
    return outcome


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("deckhand")
    ap.add_argument("kills", type=int)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--keep", default=None, help="keep the folders of faulty kills here")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    deckhand = str(pathlib.Path(args.deckhand).resolve())

    with tempfile.TemporaryDirectory(prefix="deckhand-kill-") as tmp:
        tmp = pathlib.Path(tmp)
        # A copy, so that a rebuild during the run does not pull the program away under it.
        shutil.copy2(deckhand, tmp / "deckhand")
        deckhand = str(tmp / "deckhand")
        (tmp / "ref-home").mkdir()
        (tmp / "ref-profile").mkdir()
        rc, out, err, times, seconds = timed_run(deckhand, tmp / "ref-profile", tmp / "ref-home")
        sequence = printed_states(out)
        if rc != 0 or not sequence or len(times) != len(sequence):
            sys.stderr.write("kill_test: the full run of %s failed (exit %d):\n%s\n" %
                             (WRITES, rc, "\n".join(err.splitlines()[-4:])))
            return 2
        ok, state, why = stored_state(tmp / "ref-profile", tmp / "ref-check")
        if not ok or state != sequence[-1]:
            sys.stderr.write("kill_test: the full run stored %s, printed %s last (%s)\n" % (state, sequence[-1], why))
            return 2
        print("kill_test: the full run prints %d states in %.1f s; %d kills (seed %d, %d at a time)" %
              (len(sequence), seconds, args.kills, seed, args.jobs), flush=True)

        counts = {"kills": 0, "finished first": 0, "damaged": 0, "lost": 0, "torn": 0, "relaunch": 0, "ahead": 0}
        during = {"reward": 0, "purchase": 0, "pack": 0, "none": 0}
        rng = random.Random(seed)
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = {}
            for i in range(args.kills):
                work = tmp / ("kill-%05d" % i)
                futures[pool.submit(one_kill, deckhand, sequence, times, seconds, rng.randrange(1 << 30), work)] = (i, work)
            for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
                i, work = futures[future]
                try:
                    outcome = future.result()
                except (OSError, subprocess.SubprocessError) as e:
                    outcome = {"delay": 0.0, "killed": True, "printed": 0, "damaged": None, "lost": None,
                               "torn": None, "relaunch": "the harness could not run it: %s" % e}
                counts["kills"] += 1
                during[outcome.get("during", "none")] += 1
                counts["ahead"] += 1 if outcome.get("ahead") else 0
                if not outcome["killed"]:
                    counts["finished first"] += 1
                bad = False
                for key in ("damaged", "lost", "torn", "relaunch"):
                    if outcome[key]:
                        counts[key] += 1
                        bad = True
                        print("kill_test: kill %d at %.3f s after %d states: %s: %s" %
                              (i, outcome["delay"], outcome["printed"], key, outcome[key]), flush=True)
                if bad and args.keep:
                    shutil.copytree(work, pathlib.Path(args.keep) / work.name, dirs_exist_ok=True)
                shutil.rmtree(work, ignore_errors=True)
                if done % 100 == 0:
                    print("kill_test: %d of %d done" % (done, args.kills), flush=True)

    print("kill_test: kills by the write that came next: %d a reward, %d a purchase, %d the pack (%d found it "
          "stored but not yet printed); %d before the first write or after the last" %
          (during["reward"], during["purchase"], during["pack"], counts["ahead"], during["none"]))
    print("kill_test: %d kills (%d came after the launch had ended), %d damaged files, %d lost writes, "
          "%d torn operations, %d failed relaunches" %
          (counts["kills"], counts["finished first"], counts["damaged"], counts["lost"], counts["torn"],
           counts["relaunch"]))
    return 0 if counts["damaged"] + counts["lost"] + counts["torn"] + counts["relaunch"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
