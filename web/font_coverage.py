#!/usr/bin/env python3
"""Checks that the page's fonts, cut down to a few characters at build time (web/build.sh), still
hold every character of every text the game can draw: each string literal of the game's source
outside its log lines (say(...)) and its comments, and the digits and signs of the numbers it
formats. A text added with a character the subset left out fails here, not as a blank box on
a visitor's screen.

usage: font_coverage.py FONT_FOLDER SOURCE_FOLDER
"""
import pathlib
import re
import sys

from fontTools.ttLib import TTFont

# Scores, times and counts the game formats at run time.
FORMATTED = "0123456789-+.:%x/ "
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\((.*?)\)\1"|"((?:\\.|[^"\\\n])*)"|\bsay\s*\(|[()]', re.S)
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "0": "\0"}


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), literal)


def drawn_texts(source):
    """The string literals of one source file that are not inside a say(...) call."""
    texts, depth, log_depths = [], 0, []
    for token in TOKEN.finditer(source):
        text = token.group(0)
        if text.startswith(("//", "/*")):
            continue
        if text.startswith("say"):
            depth += 1
            log_depths.append(depth)
        elif text == "(":
            depth += 1
        elif text == ")":
            if log_depths and log_depths[-1] == depth:
                log_depths.pop()
            depth -= 1
        elif not log_depths:
            texts.append(token.group(3) if token.group(3) is not None else unescape(token.group(4)))
    return texts


def main():
    fonts, sources = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    needed = {}  # character: a text that draws it
    for path in sorted(sources.rglob("*.[ch]pp")):
        source = re.sub(r"^#\s*include[^\n]*", "", path.read_text(encoding="utf-8"), flags=re.M)
        for text in drawn_texts(source):
            for character in text:
                if character.isprintable():
                    needed.setdefault(character, f"{path}: {text!r}")
    for character in FORMATTED:
        needed.setdefault(character, "a formatted number")
    font_files = sorted(fonts.glob("*.ttf"))
    if not font_files:
        print(f"font coverage: no fonts in {fonts}")
        return 1
    failed = False
    for font_file in font_files:
        mapped = TTFont(font_file).getBestCmap()
        missing = [c for c in needed if ord(c) not in mapped]
        for character in missing:
            print(f"font coverage: {font_file.name} lacks {character!r} (U+{ord(character):04X}), "
                  f"drawn by {needed[character]}")
        failed |= bool(missing)
    if failed:
        return 1
    print(f"font coverage: {len(font_files)} fonts hold all {len(needed)} characters of the game's texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
