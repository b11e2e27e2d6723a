#pragma once

#include "modules/vocabulary/models/vocabulary_data.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPainter>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// One page of an exported word book, laid out like a printed A4 page: 595 × 842 logical pixels,
// white, margins 50 left and right and 80 top and bottom, the logo watermarks behind the content.
class WordbookPage
{
public:
    static constexpr QSize logicalSize{595, 842};
    static constexpr qreal pixelRatio = 2.0;
    static constexpr qreal marginX = 50;
    static constexpr qreal marginY = 80;

    enum class Kind { title, words };

    Kind kind = Kind::title;
    // Title page.
    QDate date;
    QString title;
    // Word page: the index of its first word in the whole book, and its words.
    int firstIndex = 0;
    QList<RussianWordDto> words;

    void paint(QPainter &painter) const;
    // The page at pixel ratio 2 (1190 × 1684 pixels).
    QImage render() const;
    // The texts of the page's entries, top to bottom, as they are drawn (tests).
    QStringList entryLines() const;

    // "导出日期: 2026-12-15".
    static QString dateLine(const QDate &date);
};

// Turns a word book into page images for export: a title page, then pages of six words each,
// every one a 1190 × 1684 PNG painted off screen. A page that cannot be rendered fails the whole
// export, naming the page, so no words go missing silently.
class PdfExportService
{
public:
    static constexpr int wordsPerPage = 6;
    static inline const QString tag = QStringLiteral("PdfExportService");

    // Throws std::runtime_error: "单词列表为空", "标题页图片生成失败", "第N页图片生成失败".
    static QCoro::Task<QList<QByteArray>> generateWordbookImages(QString title, QList<RussianWordDto> words);

    // The word ranges of the pages: [first, end) per page.
    static QList<QPair<int, int>> pageRanges(int wordCount);

    static WordbookPage _buildTitlePageWidget(const QDate &date, const QString &title);
    static WordbookPage _buildWordsPageWidget(int startIndex, const QList<RussianWordDto> &words);
    // The page as PNG bytes; nothing when it cannot be rendered.
    static QCoro::Task<std::optional<QByteArray>> _widgetToImage(WordbookPage page);

    // Makes the rendering of chosen pages fail (tests; 0 is the title page, word pages count
    // from 1); empty restores normal rendering.
    static void setRenderFailureForTesting(std::function<bool(int pageNumber)> fails);
};
