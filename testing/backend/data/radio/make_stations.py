#!/usr/bin/env python3
"""Writes stations.json: 300 directory records in click order for the radio directory's stand-in.

Every tenth record is one that a rule of the playability filter rejects (Russian-registered, a
blocked host, ".ru/", a numeric host, a non-standard port, a blocked CDN, a signed link, a
doubtful .ru host), and a few carry no uuid or no name; the others are playable and stream from
the stand-in's own stream host, whose address the stand-in puts in for "{streams}". Run it from
this folder: python3 make_stations.py
"""
import json

rejects = [
    {"countrycode": "RU", "url_resolved": "{streams}/live.mp3?r=ru"},
    {"url_resolved": "https://icecast.vgtrk.example/mayak"},
    {"url_resolved": "https://radio.example.ru/stream"},
    {"url_resolved": "http://10.0.0.7:8000/live"},
    {"url_resolved": "https://stream.zeno.fm:8000/blocked-port"},
    {"url_resolved": "https://live.streamguys1.com/x"},
    {"url_resolved": "https://stream.radiojar.com/x?token=abc"},
    {"url_resolved": "http://stream.unknown.ru:7000/x"},
]
kinds = [("news", "News,Talk"), ("music", "Music,Pop"), ("talk", "Talk"), ("culture", "Culture"),
         ("sports", "Sports"), ("other", "Russian")]
names = ["Волна", "Берег", "Север", "Город", "Ветер", "Рассвет", "Звезда", "Река", "Маяк", "Простор"]
records = []
for i in range(300):
    if i % 10 == 9:
        r = dict(rejects[(i // 10) % len(rejects)])
        r.update({"name": "Filtered %d" % i, "stationuuid": "filtered-%03d" % i, "tags": "music"})
    else:
        kind, tags = kinds[i % len(kinds)]
        path = ["live.mp3", "short.mp3", "stall.mp3", "missing.mp3", "page.mp3", "live.aacp"][0 if i >= 12 else (i % 6)]
        r = {"name": "Радио %s %d" % (names[i % len(names)], i + 1), "url": "{streams}/%s?n=%d" % (path, i),
             "url_resolved": "{streams}/%s?n=%d" % (path, i), "tags": tags, "countrycode": "DE",
             "stationuuid": "st-%03d" % i, "favicon": ""}
        if i == 40:
            del r["stationuuid"]
        if i == 41:
            del r["stationuuid"]
            r["changeuuid"] = "change-041"
        if i == 42:
            del r["name"]
    records.append(r)
with open("stations.json", "w", encoding="utf-8") as out:
    json.dump(records, out, ensure_ascii=False, indent=1)
    out.write("\n")
