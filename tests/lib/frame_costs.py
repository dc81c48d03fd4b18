"""Prints another platform's frame cost beside the desktop's on the same scenes, the intro and
early stage 1, and their ratio. The figures are reported, not judged.

Usage: frame_costs.py LABEL OTHER_JSON DESKTOP_JSON NOTE
OTHER_JSON holds the scenes' milliseconds by name ("intro", "stage1") or is a benchmark's JSON
output; DESKTOP_JSON is the desktop benchmark's (tests/lib/desktop_frames.sh); NOTE says how
the two were measured.
"""
import json
import sys

SCENES = (("intro", "intro", "BM_WholeFrameIntro"), ("stage 1", "stage1", "BM_WholeFrameStage1Start"))


def milliseconds(path):
    """The scenes' frame costs in a file, by benchmark name."""
    data = json.load(open(path))
    if "benchmarks" in data:
        return {b["name"].split("/")[0]: b["real_time"] for b in data["benchmarks"]}
    return {bench: data[scene] for _, scene, bench in SCENES}


def main(label, other_json, desktop_json, note):
    other, desktop = milliseconds(other_json), milliseconds(desktop_json)
    print(f"frame cost, ms/frame   {label:<9}desktop  ratio")
    for name, _, bench in SCENES:
        print(f"  {name:<20} {other[bench]:7.2f}  {desktop[bench]:7.2f}  {other[bench] / desktop[bench]:5.2f}")
    print(note)


if __name__ == "__main__":
    main(*sys.argv[1:])
