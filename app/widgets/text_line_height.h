#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>

class QTextDocument;

// Spaces the lines of a text field's document `lineHeight` times its font's pixel size apart
// (1.6 gives the handwriting card's and the note editor's airy lines): Qt Quick's TextEdit has no
// line height of its own, so every block of the document gets it as its format, again after each
// edit. The format joins the edit that caused it, so an undo takes both back together.
class TextLineHeight : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(double pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)

public:
    explicit TextLineHeight(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    double lineHeight() const { return m_lineHeight; }
    void setLineHeight(double lineHeight);
    double pixelSize() const { return m_pixelSize; }
    void setPixelSize(double pixelSize);

    // Gives every block of `document` lines `step` pixels apart.
    static void apply(QTextDocument *document, double step, bool joinEdit);

signals:
    void documentChanged();
    void lineHeightChanged();
    void pixelSizeChanged();

private:
    void applyAll();
    void onContentsChange(int position, int removed, int added);


    QPointer<QQuickTextDocument> m_document;
    QMetaObject::Connection m_connection;
    double m_lineHeight = 1.0;
    double m_pixelSize = 0;
    bool m_applying = false;
};
