#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The books the e-book benchmarks generate: an EPUB 2 file (NCX contents, one XHTML file per
// chapter, language "ru") written with QuaZip.
struct BenchChapter
{
    QString title;
    QString body; // the XHTML inside <body>
};

struct BenchBook
{
    QString title;
    QString author;        // no creator entry when empty
    QByteArray coverJpeg;  // no cover when empty
    QList<BenchChapter> chapters;
};

bool writeBenchBook(const QString &path, const BenchBook &book);
