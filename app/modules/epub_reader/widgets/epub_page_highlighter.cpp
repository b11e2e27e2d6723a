/*
 * Keeps a page's character and line formats on the document of a QML text item. A change of
 * document, text, spans or line distance leads to refresh(), which hands the stored values to the
 * static apply(). apply() resets the whole document and then lays the spans on in list order, so
 * repeated runs do not pile up marks.
 */
#include "epub_page_highlighter.h"

#include "modules/epub_reader/reader/epub_reader_look.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

void EpubPageHighlighter::setDocument(QQuickTextDocument *document)
{
    if (m_document == document)
        return;
    // Without this, edits in the former document would go on triggering refresh() for the new one.
    if (m_document && m_document->textDocument())
        disconnect(m_document->textDocument(), nullptr, this, nullptr);
    m_document = document;
    if (m_document && m_document->textDocument()) {
        // The TextEdit rebuilds its document when its text is set: the marks are made again.
        connect(m_document->textDocument(), &QTextDocument::contentsChanged, this, [this] {
            // Formatting changes the document and so raises this same signal; without the flag
            // refresh() would call itself again and again.
            if (!m_applying)
                refresh();
        });
    }
    emit documentChanged();
    refresh();
}

void EpubPageHighlighter::setSpans(const QVariantList &spans)
{
    if (m_spans == spans)
        return;
    m_spans = spans;
    emit spansChanged();
    refresh();
}

void EpubPageHighlighter::setLineDistance(double value)
{
    if (m_lineDistance == value)
        return;
    m_lineDistance = value;
    emit lineDistanceChanged();
    refresh();
}

void EpubPageHighlighter::refresh()
{
    // The properties may be set in any order. Without a document the values are just stored, and
    // setDocument() applies them later.
    if (!m_document || !m_document->textDocument())
        return;
    m_applying = true;
    apply(m_document->textDocument(), m_spans, m_lineDistance);
    m_applying = false;
}

void EpubPageHighlighter::apply(QTextDocument *document, const QVariantList &spans, double lineDistance)
{
    // characterCount() includes the final paragraph separator: "abc" counts 4, and 3 is the last
    // valid cursor position.
    const int length = document->characterCount() - 1;
    QTextCursor cursor(document);
    // Groups all edits into one change, so the document is not announced and laid out anew for
    // each span.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(lineDistance, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
    // Replaces the formats instead of merging, which clears the marks of the previous run.
    cursor.setCharFormat(QTextCharFormat());
    for (const QVariant &entry : spans) {
        const QVariantMap span = entry.toMap();
        const QString kind = span.value(QStringLiteral("kind")).toString();
        if (kind.isEmpty())
            continue;
        // Spans may reach past the text. With length 10, a span 8 to 15 marks 8 to 10, and one
        // from 12 to 15 shrinks to 10 to 10 and is skipped.
        const int start = std::clamp(span.value(QStringLiteral("start")).toInt(), 0, length);
        const int end = std::clamp(span.value(QStringLiteral("end")).toInt(), 0, length);
        if (start >= end)
            continue;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        if (kind == u"image") {
            // The image's object character takes the image, drawn in its bounded box.
            const QString name = span.value(QStringLiteral("name")).toString();
            // The resource and the image format must use the same name, as the format finds its
            // picture by it.
            document->addResource(QTextDocument::ImageResource, QUrl(name), span.value(QStringLiteral("image")));
            QTextImageFormat image;
            image.setName(name);
            image.setWidth(span.value(QStringLiteral("width")).toDouble());
            image.setHeight(span.value(QStringLiteral("height")).toDouble());
            cursor.setCharFormat(image);
            continue;
        }
        QTextCharFormat format;
        if (kind == u"heading") {
            format.setFontWeight(QFont::Bold);
            format.setProperty(QTextFormat::FontPixelSize, span.value(QStringLiteral("pixelSize")).toInt());
        } else if (kind == u"noteReference") {
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            format.setForeground(EpubReaderLook::color(QStringLiteral("noteReference")));
        } else if (kind == u"note") {
            QColor colour = span.value(QStringLiteral("color")).value<QColor>();
            QColor behind = colour;
            behind.setAlphaF(0.3f);
            QColor under = colour;
            under.setAlphaF(0.6f);
            format.setBackground(behind);
            format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            format.setUnderlineColor(under);
        } else {
            QColor behind = EpubReaderLook::color(QStringLiteral("readAloudMark"));
            behind.setAlphaF(0.3f);
            format.setBackground(behind);
            format.setFontWeight(QFont::Medium);
        }
        // Merging lets overlapping spans combine: a note inside a heading keeps the bold type and
        // gains its background. Where both set the same property, the later span wins.
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}
