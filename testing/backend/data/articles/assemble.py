#!/usr/bin/env python3
"""Builds articles.json from the hand-written texts in sources/ and checks their shape.

Each sources/*.txt holds articles in this form (one paragraph a line, its Chinese on the next
line after "= ", blocks apart by a blank line):

    @ a001 news beginner 2026-03-14T08:20:00Z
    author: Анна Петрова            ("-" for none)
    title: Новый парк
    zh: 新公园

    Первый абзац.
    = 第一段。

The wire shape of three articles is varied on purpose, as the real service sends it: TWICE carry
"paragraphs" encoded twice, BARE carry no "paragraphs" (only "contentTranslation"), NO_JOINED
carry "paragraphs" but a null "contentTranslation".

Run: python3 assemble.py            (writes articles.json, prints the word counts)
"""
import datetime as dt
import json
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
TWICE = {"a010", "a035", "a060"}
BARE = {"a020", "a045", "a070"}
NO_JOINED = {"a004", "a052"}
RANGES = {"beginner": (80, 150, 3, 5), "intermediate": (150, 300, 4, 7), "advanced": (300, 500, 5, 9)}
CATEGORIES = ("news", "story", "culture", "life")


def parse(path):
    articles = []
    for block in re.split(r"^@ ", path.read_text(encoding="utf-8"), flags=re.M)[1:]:
        lines = block.split("\n")
        ident, category, level, created = lines[0].split()[:4]
        updated = lines[0].split()[4] if len(lines[0].split()) > 4 else created
        head = {}
        i = 1
        while i < len(lines) and lines[i].strip():
            key, _, value = lines[i].partition(":")
            head[key.strip()] = value.strip()
            i += 1
        paragraphs = []
        for chunk in "\n".join(lines[i:]).strip().split("\n\n"):
            rows = [r.strip() for r in chunk.strip().split("\n") if r.strip()]
            if not rows:
                continue
            russian = [r for r in rows if not r.startswith("=")]
            chinese = [r[1:].strip() for r in rows if r.startswith("=")]
            if len(russian) != 1 or len(chinese) != 1:
                sys.exit(f"{ident}: a paragraph needs one Russian and one Chinese line: {rows[:1]}")
            paragraphs.append((russian[0], chinese[0]))
        articles.append(dict(id=ident, category=category, level=level, created=created, updated=updated,
                             author=None if head.get("author", "-") == "-" else head["author"],
                             title=head["title"], zh=head["zh"], paragraphs=paragraphs))
    return articles


def wire(a):
    content = "\n\n".join(p for p, _ in a["paragraphs"])
    joined = "\n\n".join(z for _, z in a["paragraphs"])
    listed = json.dumps([{"text": p, "translation": z} for p, z in a["paragraphs"]], ensure_ascii=False)
    if a["id"] in TWICE:
        listed = json.dumps(listed, ensure_ascii=False)
    return {
        "articleId": a["id"],
        "title": a["title"],
        "titleTranslation": a["zh"],
        "content": content,
        "category": a["category"],
        "level": a["level"],
        "status": "published",
        "paragraphs": None if a["id"] in BARE else listed,
        "contentTranslation": None if a["id"] in NO_JOINED else joined,
        "author": a["author"],
        "createdAt": a["created"],
        "updatedAt": a["updated"],
    }


def main():
    articles = [a for f in sorted((HERE / "sources").glob("*.txt")) for a in parse(f)]
    articles.sort(key=lambda a: a["id"])
    problems = []
    cells = {}
    first, last = dt.datetime(2025, 10, 27, tzinfo=dt.timezone.utc), dt.datetime(2026, 12, 1, tzinfo=dt.timezone.utc)
    for a in articles:
        low, high, pmin, pmax = RANGES[a["level"]]
        words = len("\n\n".join(p for p, _ in a["paragraphs"]).split())
        n = len(a["paragraphs"])
        cells[(a["category"], a["level"])] = cells.get((a["category"], a["level"]), 0) + 1
        flag = "" if low <= words <= high and pmin <= n <= pmax else "  <-- out of range"
        print(f'{a["id"]} {a["category"]:8} {a["level"]:12} {words:4} words {n} paragraphs{flag}')
        if flag:
            problems.append(a["id"])
        for stamp in (a["created"], a["updated"]):
            t = dt.datetime.fromisoformat(stamp.replace("Z", "+00:00"))
            if not first <= t < last:
                problems.append(a["id"] + " date " + stamp)
        if a["updated"] < a["created"]:
            problems.append(a["id"] + " updated before created")
    ids = [a["id"] for a in articles]
    if ids != [f"a{n:03d}" for n in range(1, len(ids) + 1)]:
        problems.append("ids are not a001.. in order")
    for c in CATEGORIES:
        for level in RANGES:
            if cells.get((c, level), 0) != 6:
                problems.append(f"{c}/{level}: {cells.get((c, level), 0)} articles")
    (HERE / "articles.json").write_text(json.dumps([wire(a) for a in articles], ensure_ascii=False, indent=1) + "\n",
                                        encoding="utf-8")
    print(f"{len(articles)} articles")
    if problems:
        print("problems:", *problems, sep="\n  ")
        sys.exit(1)


if __name__ == "__main__":
    main()
