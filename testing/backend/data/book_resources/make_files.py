#!/usr/bin/env python3
"""Makes the stand-in's book-resource files in files/: three small EPUBs of our own Russian
prose, a plain-text word list and a one-page PDF. Run it from this folder; the output is
committed, so the build needs no Python. Every text here is our own writing."""
import zipfile
from pathlib import Path

OUT = Path(__file__).resolve().parent / "files"

BOOKS = {
    "utro-v-derevne.epub": ("Утро в деревне", [
        ("Рассвет", "Солнце медленно поднимается над рекой. В деревне ещё тихо, только петух кричит "
                    "во дворе. Бабушка уже встала и ставит самовар."),
        ("Завтрак", "На столе горячий хлеб, молоко и мёд. Дети садятся за стол и слушают, как "
                    "дедушка рассказывает о лесе."),
    ]),
    "zimniy-vecher.epub": ("Зимний вечер", [
        ("Снег", "За окном идёт снег. Улица стала белой и мягкой. Мы сидим дома и пьём чай."),
        ("Письмо", "Вечером я пишу письмо другу. Я рассказываю ему о зиме, о книгах и о новой работе."),
    ]),
    "doroga-domoy.epub": ("Дорога домой", [
        ("Вокзал", "Поезд приходит поздно ночью. На вокзале мало людей, и все спешат домой."),
        ("Встреча", "Мама ждёт у двери. Она улыбается и говорит, что ужин давно готов."),
    ]),
}


def xhtml(title, text):
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>%s</title></head>"
            "<body><h1>%s</h1><p>%s</p></body></html>\n" % (title, title, text))


def epub(path, title, chapters):
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip", compress_type=zipfile.ZIP_STORED)
        z.writestr("META-INF/container.xml",
                   "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
                   "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                   "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
                   "</rootfiles></container>\n", compress_type=zipfile.ZIP_DEFLATED)
        manifest = "".join("<item id=\"c%d\" href=\"c%d.xhtml\" media-type=\"application/xhtml+xml\"/>" % (i, i)
                           for i in range(len(chapters)))
        spine = "".join("<itemref idref=\"c%d\"/>" % i for i in range(len(chapters)))
        nav = "".join("<navPoint id=\"n%d\" playOrder=\"%d\"><navLabel><text>%s</text></navLabel>"
                      "<content src=\"c%d.xhtml\"/></navPoint>" % (i, i + 1, t, i)
                      for i, (t, _) in enumerate(chapters))
        z.writestr("OEBPS/content.opf",
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" "
                   "version=\"2.0\" unique-identifier=\"id\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                   "<dc:title>%s</dc:title><dc:language>ru</dc:language><dc:identifier id=\"id\">%s</dc:identifier>"
                   "</metadata><manifest><item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>%s"
                   "</manifest><spine toc=\"ncx\">%s</spine></package>\n" % (title, path.stem, manifest, spine),
                   compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("OEBPS/toc.ncx",
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
                   "version=\"2005-1\"><head/><docTitle><text>%s</text></docTitle><navMap>%s</navMap></ncx>\n"
                   % (title, nav), compress_type=zipfile.ZIP_DEFLATED)
        for i, (t, text) in enumerate(chapters):
            z.writestr("OEBPS/c%d.xhtml" % i, xhtml(t, text), compress_type=zipfile.ZIP_DEFLATED)


WORDS = """Слова для начинающих
дом — 房子
книга — 书
вода — 水
хлеб — 面包
друг — 朋友
работа — 工作
город — 城市
улица — 街道
"""


def pdf(path):
    # One page with one line of Latin text (the standard fonts carry no Cyrillic).
    stream = b"BT /F1 24 Tf 72 720 Td (Russian grammar tables) Tj ET"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    path.write_bytes(bytes(out))


def main():
    OUT.mkdir(exist_ok=True)
    for name, (title, chapters) in BOOKS.items():
        epub(OUT / name, title, chapters)
    (OUT / "slova-dlya-nachinayushchih.txt").write_text(WORDS, encoding="utf-8")
    pdf(OUT / "grammatika-tablitsy.pdf")


if __name__ == "__main__":
    main()
