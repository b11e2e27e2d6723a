#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

// Draws a page's marks on the document of its read-only TextEdit: character formats over the
// runs (a note's colour at 30 % behind and at 60 % under the text, the read-aloud's blue at 30 %
// and weight 500; headings bold in their size, note references raised in blue, an image in its
// box on its object character), never markup in the text, and the distance that the layout
// measured with added to every line's own height, on the one block. Applied again whenever the
// runs, the distance or the text change.
class EpubPageHighlighter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    // {start, end, kind ("", "note", "tts"), color} as EpubReaderViewController::pageSpans gives
    // them, then the looks of headings {pixelSize}, note references and images {name, image,
    // width, height}.
    Q_PROPERTY(QVariantList spans READ spans WRITE setSpans NOTIFY spansChanged)
    Q_PROPERTY(double lineDistance READ lineDistance WRITE setLineDistance NOTIFY lineDistanceChanged)

public:
    explicit EpubPageHighlighter(QObject *parent = nullptr) : QObject(parent) {}

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    QVariantList spans() const { return m_spans; }
    void setSpans(const QVariantList &spans);
    double lineDistance() const { return m_lineDistance; }
    void setLineDistance(double value);

    // Formats `document` as described above (the tests call it on a document of their own).
    static void apply(QTextDocument *document, const QVariantList &spans, double lineDistance);
    Q_INVOKABLE void refresh();

signals:
    void documentChanged();
    void spansChanged();
    void lineDistanceChanged();

private:
    QPointer<QQuickTextDocument> m_document;
    QVariantList m_spans;
    double m_lineDistance = 0.0;
    bool m_applying = false;
};
