#!/usr/bin/env python3
"""Writes the e-book tests' EPUB files into this folder, one case each.

Run it again after a change: python3 make_fixtures.py. The texts are our own Russian; the tests
check their spelling. Timestamps are fixed so that the files come out byte for byte the same.
"""

import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = (2024, 5, 1, 8, 30, 12)

CONTAINER = """<?xml version="1.0" encoding="UTF-8"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
  <rootfiles>
    <rootfile full-path="{opf}" media-type="application/oebps-package+xml"/>
  </rootfiles>
</container>
"""

CHAPTERS = [
    ("Утро в деревне",
     "Солнце встало рано. Бабушка открыла окно и позвала внука завтракать. На столе стояли"
     " горячий чай, свежий хлеб и мёд."),
    ("Дорога к реке",
     "После завтрака мальчик взял удочку и пошёл к реке. Тропинка вела через поле, где"
     " цвели ромашки и пели птицы."),
    ("Вечерний разговор",
     "Вечером вся семья собралась на веранде. Дедушка рассказывал старые истории, а"
     " внук слушал и смотрел на звёзды."),
    ("Возвращение домой",
     "Лето кончилось быстро. Мальчик обещал бабушке приехать снова и увёз с собой"
     " банку мёда."),
]


def xhtml(title, body, extra=""):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml">
<head><title>{title}</title></head>
<body>{extra}<h1>{title}</h1><p>{body}</p></body>
</html>
"""


def metadata(title="Лето у бабушки", creators=("Анна Петрова",), full=True, prefix="dc"):
    parts = [f"<{prefix}:title>{title}</{prefix}:title>" if title is not None else ""]
    parts += [f"<{prefix}:creator>{c}</{prefix}:creator>" for c in creators]
    if full:
        parts += [
            f"<{prefix}:description>&lt;p&gt;Короткая повесть о лете в деревне.&lt;/p&gt;</{prefix}:description>",
            f"<{prefix}:publisher>Учебное издательство</{prefix}:publisher>",
            f"<{prefix}:language>ru</{prefix}:language>",
            f"<{prefix}:subject>Детство</{prefix}:subject>",
            f"<{prefix}:subject>Деревня</{prefix}:subject>",
            f"<{prefix}:date>2023-06-01</{prefix}:date>",
            f"<{prefix}:rights>Все права защищены</{prefix}:rights>",
            f"<{prefix}:contributor>Мария Орлова</{prefix}:contributor>",
            f"<{prefix}:identifier id=\"bookid\">urn:uuid:0b7f4c1e-5a43-4d0e-9f3c-2d1f6b8a9c01</{prefix}:identifier>",
            f"<{prefix}:source>Архив школы</{prefix}:source>",
        ]
    return "\n    ".join(p for p in parts if p)


def opf(meta, manifest, spine, version="2.0", spine_attrs=' toc="ncx"', doctype=""):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
{doctype}<package xmlns="http://www.idpf.org/2007/opf" version="{version}" unique-identifier="bookid">
  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:opf="http://www.idpf.org/2007/opf">
    {meta}
  </metadata>
  <manifest>
    {manifest}
  </manifest>
  <spine{spine_attrs}>
    {spine}
  </spine>
</package>
"""


def ncx(points, title="Лето у бабушки"):
    body = "\n    ".join(
        f'<navPoint id="p{i}" playOrder="{i + 1}"><navLabel><text>{label}</text></navLabel>'
        f'<content src="{src}"/></navPoint>' for i, (label, src) in enumerate(points))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">
  <head><meta name="dtb:uid" content="urn:uuid:0b7f4c1e-5a43-4d0e-9f3c-2d1f6b8a9c01"/></head>
  <docTitle><text>{title}</text></docTitle>
  <navMap>
    {body}
  </navMap>
</ncx>
"""


def nav(points):
    items = "\n      ".join(f'<li><a href="{src}">{label}</a></li>' for label, src in points)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops">
<head><title>Оглавление</title></head>
<body>
  <nav epub:type="toc" id="toc">
    <ol>
      {items}
    </ol>
  </nav>
</body>
</html>
"""


def png(width, height, colour=(0x3B, 0x82, 0xF6)):
    """A true-colour PNG of one colour."""
    row = b"\x00" + bytes(colour) * width
    raw = row * height
    return png_chunks(width, height, 2, 8, zlib.compress(raw, 9))


def png_chunks(width, height, colour_type, depth, idat):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def huge_png(side):
    """A valid one-bit grey PNG of side × side white pixels, compressed row by row."""
    row = b"\x00" + b"\xff" * ((side + 7) // 8)
    compressor = zlib.compressobj(9)
    parts = [compressor.compress(row) for _ in range(side)]
    parts.append(compressor.flush())
    return png_chunks(side, side, 0, 1, b"".join(parts))


def entry(zf, name, data, compress=zipfile.ZIP_DEFLATED, attr=None):
    info = zipfile.ZipInfo(name, DATE)
    info.compress_type = compress
    if attr is not None:
        info.create_system = 3
        info.external_attr = attr << 16
    if isinstance(data, str):
        data = data.encode("utf-8")
    zf.writestr(info, data)


def book(path, files, opf_path="OEBPS/content.opf"):
    """files: (name, data[, compress[, attr]]) after the mimetype and the container."""
    with zipfile.ZipFile(os.path.join(HERE, path), "w") as zf:
        entry(zf, "mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        entry(zf, "META-INF/container.xml", CONTAINER.format(opf=opf_path))
        for f in files:
            entry(zf, *f)


def chapter_files(prefix="OEBPS/", count=3, names=None):
    names = names or [f"chapter{i + 1}.xhtml" for i in range(count)]
    return [(prefix + n, xhtml(*CHAPTERS[i])) for i, n in enumerate(names)]


def manifest_items(names, ids=None, extra=""):
    ids = ids or [f"c{i + 1}" for i in range(len(names))]
    items = [f'<item id="{i}" href="{n}" media-type="application/xhtml+xml"/>' for i, n in zip(ids, names)]
    return "\n    ".join(items) + ("\n    " + extra if extra else "")


def spine_refs(ids):
    return "\n    ".join(f'<itemref idref="{i}"/>' for i in ids)


NCX_ITEM = '<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>'
NAMES3 = ["chapter1.xhtml", "chapter2.xhtml", "chapter3.xhtml"]


def simple_ncx(names=NAMES3):
    return ncx([(CHAPTERS[i][0], n) for i, n in enumerate(names)])


def main():
    # EPUB 2: NCX, full metadata, a cover named by the "cover" meta entry.
    book("epub2.epub", chapter_files() + [
        ("OEBPS/content.opf", opf(metadata() + '\n    <meta name="cover" content="cover-img"/>',
                                  manifest_items(NAMES3, extra=NCX_ITEM +
                                                 '\n    <item id="cover-img" href="images/cover.png" media-type="image/png"/>'),
                                  spine_refs(["c1", "c2", "c3"]))),
        ("OEBPS/toc.ncx", simple_ncx()),
        ("OEBPS/images/cover.png", png(60, 90, (0x10, 0xB9, 0x81)), zipfile.ZIP_STORED),
    ])

    # EPUB 3 with its navigation document, the package at the archive's root, a cover-image item.
    names = ["text/one.xhtml", "text/two.xhtml"]
    book("epub3.epub", [("text/one.xhtml", xhtml(*CHAPTERS[0])), ("text/two.xhtml", xhtml(*CHAPTERS[1])),
                        ("content.opf", opf(metadata(full=False) + "\n    <dc:language>ru</dc:language>",
                                            manifest_items(names, extra=
                                                           '<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>'
                                                           '\n    <item id="cv" href="cover.png" media-type="image/png" properties="cover-image"/>'),
                                            spine_refs(["c1", "c2"]), version="3.0", spine_attrs="")),
                        ("nav.xhtml", nav([(CHAPTERS[0][0], "text/one.xhtml"), (CHAPTERS[1][0], "text/two.xhtml")])),
                        ("cover.png", png(40, 60), zipfile.ZIP_STORED)],
         opf_path="content.opf")

    # No table of contents at all: the fallback reads the spine.
    book("no_toc.epub", chapter_files() + [
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(NAMES3), spine_refs(["c1", "c2", "c3"]), spine_attrs="")),
    ])

    # The spine's second entry names an id the manifest lacks.
    names4 = NAMES3 + ["chapter4.xhtml"]
    book("spine_gap.epub", chapter_files(count=4, names=names4) + [
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(names4, ids=["c1", "c3", "c4", "c5"]) + "\n    " + NCX_ITEM,
                                  spine_refs(["c1", "missing", "c3", "c4"]))),
        ("OEBPS/toc.ncx", simple_ncx()),
    ])

    # A reference with a stray "%": chapter%20one%.xhtml stands for "chapter one.xhtml".
    book("stray_percent.epub", [
        ("OEBPS/chapter one.xhtml", xhtml(*CHAPTERS[0])),
        ("OEBPS/chapter2.xhtml", xhtml(*CHAPTERS[1])),
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(["chapter%20one%.xhtml", "chapter2.xhtml"]) + "\n    " + NCX_ITEM,
                                  spine_refs(["c1", "c2"]))),
        ("OEBPS/toc.ncx", ncx([(CHAPTERS[0][0], "chapter%20one%.xhtml"), (CHAPTERS[1][0], "chapter2.xhtml")])),
    ])

    # Every element of the package with the "opf:" prefix.
    prefixed = f"""<?xml version="1.0" encoding="UTF-8"?>
<opf:package xmlns:opf="http://www.idpf.org/2007/opf" xmlns:dc="http://purl.org/dc/elements/1.1/" version="2.0" unique-identifier="bookid">
  <opf:metadata>
    {metadata()}
  </opf:metadata>
  <opf:manifest>
    {manifest_items(NAMES3, extra=NCX_ITEM).replace("<item ", "<opf:item ")}
  </opf:manifest>
  <opf:spine toc="ncx">
    {spine_refs(["c1", "c2", "c3"]).replace("<itemref ", "<opf:itemref ")}
  </opf:spine>
</opf:package>
"""
    book("prefixed.epub", chapter_files() + [("OEBPS/content.opf", prefixed), ("OEBPS/toc.ncx", simple_ncx())])

    # Content entries stored with "\" separators.
    book("backslash.epub", [("OEBPS\\text\\chapter1.xhtml", xhtml(*CHAPTERS[0])),
                            ("OEBPS\\text\\chapter2.xhtml", xhtml(*CHAPTERS[1])),
                            ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(["text/chapter1.xhtml", "text/chapter2.xhtml"]),
                                                      spine_refs(["c1", "c2"]), spine_attrs=""))])

    # Two creators.
    book("two_creators.epub", chapter_files(count=2) + [
        ("OEBPS/content.opf", opf(metadata(creators=("Анна Петрова", "Иван Соколов"), full=False),
                                  manifest_items(NAMES3[:2]) + "\n    " + NCX_ITEM, spine_refs(["c1", "c2"]))),
        ("OEBPS/toc.ncx", simple_ncx(NAMES3[:2])),
    ])

    # A PNG cover named by the "cover" meta entry, in a book the primary path cannot read (no table
    # of contents), so that both paths' covers can be compared.
    book("png_cover.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(full=False) + '\n    <meta name="cover" content="cover-img"/>',
                                  manifest_items(NAMES3[:1], extra='<item id="cover-img" href="images/cover.png" media-type="image/png"/>'),
                                  spine_refs(["c1"]), spine_attrs="")),
        ("OEBPS/images/cover.png", png(30, 45), zipfile.ZIP_STORED),
    ])

    # Three entries of the table of contents into one content file.
    whole = f"""<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Сборник</title></head><body>
<h1 id="s1">{CHAPTERS[0][0]}</h1><p>{CHAPTERS[0][1]}</p>
<h1 id="s2">{CHAPTERS[1][0]}</h1><p>{CHAPTERS[1][1]}</p>
<h1 id="s3">{CHAPTERS[2][0]}</h1><p>{CHAPTERS[2][1]}</p>
</body></html>
"""
    book("shared_content.epub", [
        ("OEBPS/all.xhtml", whole),
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(["all.xhtml"]) + "\n    " + NCX_ITEM, spine_refs(["c1"]))),
        ("OEBPS/toc.ncx", ncx([(CHAPTERS[i][0], f"all.xhtml#s{i + 1}") for i in range(3)])),
    ])

    # No title element (with a table of contents, so the primary path reads it), and an empty one.
    book("no_title.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(title=None, full=False), manifest_items(NAMES3[:1]) + "\n    " + NCX_ITEM, spine_refs(["c1"]))),
        ("OEBPS/toc.ncx", simple_ncx(NAMES3[:1])),
    ])
    book("empty_title.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(title="", full=False), manifest_items(NAMES3[:1]), spine_refs(["c1"]), spine_attrs="")),
    ])

    # The "cover" meta entry names an item the manifest lacks.
    book("missing_cover_item.epub", chapter_files(count=2) + [
        ("OEBPS/content.opf", opf(metadata(full=False) + '\n    <meta name="cover" content="nowhere"/>',
                                  manifest_items(NAMES3[:2]) + "\n    " + NCX_ITEM, spine_refs(["c1", "c2"]))),
        ("OEBPS/toc.ncx", simple_ncx(NAMES3[:2])),
    ])

    # A table of contents that is not well-formed XML.
    book("malformed_toc.epub", chapter_files(count=2) + [
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(NAMES3[:2]) + "\n    " + NCX_ITEM, spine_refs(["c1", "c2"]))),
        ("OEBPS/toc.ncx", simple_ncx(NAMES3[:2]).replace("</navMap>", "</navmap>")),
    ])

    # Hostile files.
    # A zip bomb: a chapter of 1 GB of zeros (about 1 MB packed).
    bomb_path = os.path.join(HERE, "bomb.epub")
    with zipfile.ZipFile(bomb_path, "w") as zf:
        entry(zf, "mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        entry(zf, "META-INF/container.xml", CONTAINER.format(opf="OEBPS/content.opf"))
        entry(zf, "OEBPS/content.opf", opf(metadata(full=False), manifest_items(NAMES3[:1]) + "\n    " + NCX_ITEM, spine_refs(["c1"])))
        entry(zf, "OEBPS/toc.ncx", simple_ncx(NAMES3[:1]))
        info = zipfile.ZipInfo("OEBPS/chapter1.xhtml", DATE)
        info.compress_type = zipfile.ZIP_DEFLATED
        with zf.open(info, "w", force_zip64=True) as out:
            block = bytes(1 << 20)
            for _ in range(1024):
                out.write(block)

    # Names that climb out of the archive or are absolute, and references to them.
    book("traversal.epub", [
        ("OEBPS/chapter1.xhtml", xhtml(*CHAPTERS[0])),
        ("../evil.xhtml", xhtml("Чужой файл", "Этот текст лежит вне книги.")),
        ("/abs.xhtml", xhtml("Чужой файл", "Этот текст лежит вне книги.")),
        ("OEBPS/content.opf", opf(metadata(full=False) + '\n    <meta name="cover" content="cover-img"/>',
                                  manifest_items(["chapter1.xhtml", "../../evil.xhtml", "/abs.xhtml"]) + "\n    " + NCX_ITEM +
                                  '\n    <item id="cover-img" href="../../../../../tmp/cover.jpg" media-type="image/jpeg"/>',
                                  spine_refs(["c1", "c2", "c3"]))),
        ("OEBPS/toc.ncx", ncx([(CHAPTERS[0][0], "chapter1.xhtml"), ("Чужой файл", "../../evil.xhtml"), ("Чужой файл", "/abs.xhtml")])),
    ])

    # A chapter stored as a symbolic link to a system file.
    book("symlink.epub", [
        ("OEBPS/chapter1.xhtml", xhtml(*CHAPTERS[0])),
        ("OEBPS/chapter2.xhtml", "/etc/passwd", zipfile.ZIP_STORED, 0o120777),
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(NAMES3[:2]), spine_refs(["c1", "c2"]), spine_attrs="")),
    ])

    # An external entity naming a local file.
    xxe = '<!DOCTYPE package [\n  <!ENTITY secret SYSTEM "file:///etc/hostname">\n]>\n'
    book("external_entity.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(title="&secret;", full=False), manifest_items(NAMES3[:1]), spine_refs(["c1"]),
                                  spine_attrs="", doctype=xxe)),
    ])

    # Nested entities (the "billion laughs").
    lol = ['<!ENTITY lol0 "ха">'] + [f'<!ENTITY lol{i} "{("&lol%d;" % (i - 1)) * 10}">' for i in range(1, 10)]
    laughs = "<!DOCTYPE package [\n  " + "\n  ".join(lol) + "\n]>\n"
    book("nested_entities.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(title="&lol9;", full=False), manifest_items(NAMES3[:1]), spine_refs(["c1"]),
                                  spine_attrs="", doctype=laughs)),
    ])

    # A cover of 30000 × 30000 pixels.
    book("huge_cover.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(full=False) + '\n    <meta name="cover" content="cover-img"/>',
                                  manifest_items(NAMES3[:1], extra='<item id="cover-img" href="cover.png" media-type="image/png"/>'),
                                  spine_refs(["c1"]), spine_attrs="")),
        ("OEBPS/cover.png", huge_png(30000), zipfile.ZIP_STORED),
    ])

    # A table of contents nested 5000 levels deep.
    depth = 5000
    deep = ('<navPoint id="d" playOrder="1"><navLabel><text>Глава</text></navLabel><content src="chapter1.xhtml"/>' * depth
            + "</navPoint>" * depth)
    book("deep_nesting.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(NAMES3[:1]) + "\n    " + NCX_ITEM, spine_refs(["c1"]))),
        ("OEBPS/toc.ncx", ncx([]).replace("<navMap>\n    \n", "<navMap>\n" + deep + "\n")),
    ])

    # 200 entries (the tests lower the entry limit below that).
    book("many_entries.epub", chapter_files(count=1) + [
        ("OEBPS/content.opf", opf(metadata(full=False), manifest_items(NAMES3[:1]), spine_refs(["c1"]), spine_attrs="")),
    ] + [(f"OEBPS/extra/{i}.txt", "") for i in range(200)])

    # The reader's book: twelve chapters of several pages each at a desktop window (paragraphs of
    # the texts above, repeated), the sixth chapter without any text.
    names12 = [f"part{i + 1}.xhtml" for i in range(12)]
    files12 = []
    for i, name in enumerate(names12):
        paragraphs = "" if i == 5 else "".join(
            f"<p>{CHAPTERS[(i + k) % 4][1]}</p>" for k in range(24 + 4 * (i % 3)))
        files12.append(("OEBPS/" + name, f"""<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml">
<head>{"" if i == 5 else f"<title>Глава {i + 1}</title>"}</head>
<body>{paragraphs}</body>
</html>
"""))
    book("twelve_chapters.epub", files12 + [
        ("OEBPS/content.opf", opf(metadata(), manifest_items(names12) + "\n    " + NCX_ITEM,
                                  spine_refs([f"c{i + 1}" for i in range(12)]))),
        ("OEBPS/toc.ncx", ncx([(f"Глава {i + 1}", n) for i, n in enumerate(names12)])),
    ])


if __name__ == "__main__":
    main()
