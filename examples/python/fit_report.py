#!/usr/bin/env python3
"""Prints how every design in a folder fits a schiffli machine's repeat: the
designs that fit, and for the others what the machine would get wrong.

    python3 fit_report.py FOLDER [--repeat 8/4 | --needles rows.npf[:INDEX]]
                                 [--machine profile.json]

For example, which designs of designs/ can run on every second needle:

    python3 fit_report.py designs --repeat 8/4
"""

import argparse
import sys
from pathlib import Path

import schiffli

DESIGNS = {".t15", ".pat", ".dst", ".csv", ".json"}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    row = parser.add_mutually_exclusive_group()
    row.add_argument("--repeat", default="4/4", help="n/4: every n/4-th needle works")
    row.add_argument("--needles", help="a needle pattern, FILE[:INDEX]")
    parser.add_argument("--machine", help="a machine profile (JSON)")
    args = parser.parse_args()
    against = {"needles": args.needles} if args.needles else {"repeat": args.repeat}
    designs = sorted(p for p in args.folder.iterdir() if p.suffix.lower() in DESIGNS)
    fitting = 0
    for design in designs:
        try:
            findings = schiffli.check(design, machine=args.machine, **against)
        except schiffli.Error as error:
            print(f"cannot check: {error}", file=sys.stderr)
            return 2
        # The fit is told of the whole design, without a byte offset.
        misfits = [f for f in findings if f.offset is None and f.level == "problem"]
        fitting += not misfits
        print(f"{design.name}: " + ("fits" if not misfits else "does not fit"))
        for finding in misfits:
            print(f"  {finding.message}")
    print(f"{fitting} of {len(designs)} designs fit "
          f"{args.needles or 'the repeat ' + args.repeat}")
    return 0 if fitting == len(designs) else 1


if __name__ == "__main__":
    sys.exit(main())
