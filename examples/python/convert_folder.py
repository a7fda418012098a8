#!/usr/bin/env python3
"""Converts every design in a folder to one format, on all cores, and prints a
summary.

    python3 convert_folder.py FOLDER FORMAT [--out DIR] [--setting KEY=VALUE ...]

For example, every T15, DST and stitch list in designs/ to PAT files in pat/:

    python3 convert_folder.py designs pat --out pat
"""

import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import schiffli

FORMATS = ["t15", "pat", "dst", "csv", "json"]


def setting(text: str):
    key, _, value = text.partition("=")
    return key, int(value)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    parser.add_argument("format", choices=FORMATS)
    parser.add_argument("--out", type=Path, help="where the files go (default: FOLDER)")
    parser.add_argument("--setting", type=setting, action="append", default=[],
                        help="a T15 setting for every file, KEY=VALUE")
    args = parser.parse_args()
    out = args.out or args.folder
    out.mkdir(parents=True, exist_ok=True)
    settings = dict(args.setting)
    sources = sorted(p for p in args.folder.iterdir()
                     if p.suffix[1:].lower() in FORMATS and p.suffix[1:].lower() != args.format)

    def convert(source: Path):
        design = schiffli.read(source, **settings)
        schiffli.write(design, out / f"{source.stem}.{args.format}", **settings)
        return len(design)

    # Reads and writes let go of the GIL, so threads convert in parallel.
    stitches, failures = 0, 0
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for source, future in [(s, pool.submit(convert, s)) for s in sources]:
            try:
                count = future.result()
            except schiffli.Error as error:
                failures += 1
                print(f"failed: {error}", file=sys.stderr)
                continue
            stitches += count
            print(f"{source.name} -> {source.stem}.{args.format}: {count} stitches")
    print(f"{len(sources) - failures} of {len(sources)} files converted to {args.format}, "
          f"{stitches} stitches in all" + (f", {failures} failed" if failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
