/*
 * Keeps each block of a text document at a fixed line height of lineHeight times pixelSize. A
 * change of document, factor or size reformats at once through applyAll(), while an edit queues
 * the same work for the event loop. Both end in apply(), and m_applying marks the time a format is
 * being written, so that the class doesn't react to its own changes.
 */
#include "text_line_height.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

TextLineHeight::TextLineHeight(QObject *parent) : QObject(parent) {}

void TextLineHeight::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    // Without this, edits of the former document would go on triggering work on the new one.
    disconnect(m_connection);
    m_document = document;
    if (m_document && m_document->textDocument())
        m_connection = connect(m_document->textDocument(), &QTextDocument::contentsChange, this, &TextLineHeight::onContentsChange);
    emit documentChanged();
    applyAll();
}

void TextLineHeight::setLineHeight(double lineHeight)
{
    if (lineHeight == m_lineHeight)
        return;
    m_lineHeight = lineHeight;
    emit lineHeightChanged();
    applyAll();
}

void TextLineHeight::setPixelSize(double pixelSize)
{
    if (pixelSize == m_pixelSize)
        return;
    m_pixelSize = pixelSize;
    emit pixelSizeChanged();
    applyAll();
}

void TextLineHeight::apply(QTextDocument *document, double step, bool joinEdit)
{
    // The pixel size starts at 0, so nothing is formatted until one is set; 1.6 times 20 then
    // gives a step of 32.
    if (!document || step <= 0)
        return;
    // Only when some block's spacing differs: a format already right is not written again.
    bool needed = false;
    for (QTextBlock block = document->begin(); block.isValid() && !needed; block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        needed = format.lineHeightType() != QTextBlockFormat::FixedHeight || std::abs(format.lineHeight() - step) > 0.01;
    }
    if (!needed)
        return;
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    // Only the line height is set here, so merging leaves the blocks' other properties, such as
    // alignment, as they are.
    format.setLineHeight(step, QTextBlockFormat::FixedHeight);
    if (joinEdit)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

void TextLineHeight::applyAll()
{
    if (!m_document || m_applying)
        return;
    QTextDocument *document = m_document->textDocument();
    if (!document)
        return;
    // Writing the format makes the document report a change in turn; the flag keeps
    // onContentsChange() from queuing another run for it.
    m_applying = true;
    apply(document, m_lineHeight * m_pixelSize, false);
    m_applying = false;
}

void TextLineHeight::onContentsChange(int, int, int)
{
    if (!m_document || m_applying)
        return;
    // After the edit has been handled (the field lays it out first): a document is not changed
    // from inside the report of its own change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Looked up again because the document may have been replaced or destroyed since the
            // call was queued.
            QTextDocument *document = m_document ? m_document->textDocument() : nullptr;
            if (!document || m_applying)
                return;
            m_applying = true;
            apply(document, m_lineHeight * m_pixelSize, true);
            m_applying = false;
        },
        Qt::QueuedConnection);
}
