#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text and the selection of one input box. The box hands every edit in (`edit`); the owner
// may replace the text and the selection (`setText`, `setSelection`), which the box then takes
// over (`replaced`). `changed` follows every change of the text or the selection, whoever made it.
class TextEditingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)

public:
    explicit TextEditingController(QObject *parent = nullptr) : QObject(parent) {}

    QString text() const { return m_text; }
    int selectionStart() const { return m_start; }
    int selectionEnd() const { return m_end; }

    // What the box holds after an edit by the user, with its caret.
    Q_INVOKABLE void edit(const QString &text, int cursorPosition);
    // Replaces the text; the selection is kept within it.
    void setText(const QString &text);
    // A collapsed selection when `start` equals `end`; both are kept within the text.
    void setSelection(int start, int end);

signals:
    void textChanged();
    void selectionChanged();
    void changed();
    // The owner replaced the text or the selection: the box shows them.
    void replaced();

private:
    bool apply(const QString &text, int start, int end);

    QString m_text;
    int m_start = 0;
    int m_end = 0;
};
