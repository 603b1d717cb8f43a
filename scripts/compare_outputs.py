#!/usr/bin/env python3
"""Runs two builds of the program on the same scenarios and compares every byte they write.

    python3 scripts/compare_outputs.py OLD_TALLOWIN NEW_TALLOWIN [COUNT]

The scenarios: the examples, the test data and COUNT made-up ones (a fixed seed, so the same
files every time; both money sources, both distribution methods, the tax paid from the IRA
or from outside, with years the input checks accept from 2026 to 2060). For each: the silent
reports and the yearly CSV (exit status and standard error too); then a sensitivity map of a
few of them and a batch summary of all the made-up ones. Prints each difference and exits
with 1 when there is one. Meant for restructurings that must not change any output.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)


def money(value):
    return f"{value:,}"


def scenario(rng, index):
    rollover = rng.random() < 0.5
    if rollover:
        first = rng.randint(2009, 2019)
    else:
        first = rng.randint(2026, 2040)
    span = rng.randint(1, 60)
    estate = first + span - 1
    retirement = rng.randint(max(first, 2027), max(first, 2027) + span)
    estate = max(estate, retirement + 1)
    amount = rng.randint(1000, 400000)
    lines = [
        "[General]", "Ver=QVL2011.10", f"Name=Generated {index}",
        "Optional Line=" + rng.choice(["", "A made-up scenario"]),
        "DOB Owner=" + rng.choice(["", f"{rng.randint(1, 12)}/{rng.randint(1, 28)}/{rng.randint(1940, 1990)}"]),
        "DOB Spouse=" + rng.choice(["", f"{rng.randint(1, 12)}/{rng.randint(1, 28)}/{rng.randint(1940, 1990)}"]),
        f"Min Req ROR={rng.choice(['3', '4.5', '5', '6.25', '8'])}",
        "[Contributions]",
        f"ROR={rng.choice(['0', '4', '6.5', '7', '9.75', '12'])}",
        f"Rollover={rollover}",
        f"IRA Funds 4 Tax={rng.random() < 0.5}",
        f"Early W/D Penalty={rng.random() < 0.5}",
        f"Rollover Year={first if rollover else ''}",
        f"Rollover Amt={money(amount) if rollover else 0}",
        f"Spread Tax={rng.random() < 0.5}",
        f"Nondeductible IRA={money(rng.randint(0, amount // 2)) if rollover and rng.random() < 0.5 else 0}",
        f"Yearly Contrib={0 if rollover else money(rng.randint(500, 7000))}",
        f"Start Contrib={'' if rollover else first}",
        f"Stop Contrib={'' if rollover else rng.randint(first - 2, min(first + 33, 2060))}",
        "[Distributions]",
        f"Start Retirement={retirement}",
        f"Dist from Roth={rng.random() < 0.5}",
        f"Dist Yrs={rng.randint(1, 40)}",
        f"Dist Amt={money(rng.randint(1000, 60000))}",
        f"Dist Over Fixed Num of Yrs={rng.random() < 0.5}",
        "[Tax]",
        f"Curr Rate={rng.choice(['0', '15', '25', '28', '33.5', '39.6'])}",
        f"Est Rate={rng.choice(['0', '35', '45', '55'])}",
        f"Retire Rate={rng.choice(['0', '15', '25', '28.38', '35'])}",
        f"Bene Rate={rng.choice(['0', '15', '28', '39.6'])}",
        f"Est Tax Yr={estate}",
    ]
    return "\r\n".join(lines) + "\r\n"


def run(exe, args, cwd):
    done = subprocess.run([exe] + args, cwd=cwd, capture_output=True, timeout=600,
                          env={k: v for k, v in os.environ.items()
                               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")})
    return done.returncode, done.stderr


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    old, new = (os.path.abspath(p) for p in sys.argv[1:3])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 150
    work = tempfile.mkdtemp(prefix="compare_outputs_")
    made = os.path.join(work, "made")
    os.makedirs(made)
    rng = random.Random(2026)
    files = []
    for folder in (os.path.join(TOP, "examples"), os.path.join(TOP, "tests", "data")):
        files += sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".qvl"))
    for i in range(count):
        path = os.path.join(made, f"made_{i:03d}.qvl")
        with open(path, "w", newline="") as f:
            f.write(scenario(rng, i))
        files.append(path)

    differences = 0

    def compare(label, jobs):
        nonlocal differences
        results = []
        for exe, tag in ((old, "old"), (new, "new")):
            folder = os.path.join(work, tag)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            args, outputs = jobs(folder)
            status, err = run(exe, args, folder)
            results.append((status, err.replace(folder.encode(), b"<out>"),
                            [read(os.path.join(folder, o)) for o in outputs]))
        if results[0] != results[1]:
            differences += 1
            print(f"DIFFERENT: {label}: status {results[0][0]} / {results[1][0]}")

    for path in files:
        compare(os.path.basename(path),
                lambda folder, path=path: (["/silent", "/input", path, "/output", "r.txt",
                                            "/csv", "y.csv"], ["r.txt", "y.csv"]))
    for path in files[:3] + files[-3:]:
        compare("map of " + os.path.basename(path),
                lambda folder, path=path: (["/silent", "/input", path, "/sensitivity", "m.csv"],
                                           ["m.csv"]))
    compare("batch of the made-up scenarios",
            lambda folder: (["/silent", "/batch", made, "/csv", "b.csv"], ["b.csv"]))
    print(f"{len(files)} scenarios, {len(files[:3] + files[-3:])} maps, 1 batch: "
          f"{differences} different")
    shutil.rmtree(work, ignore_errors=True)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
