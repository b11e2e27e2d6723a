#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rules of the search field: which edits reach the page, and how a new text from the page is
// copied into the field. Positions are in UTF-16 code units, as the text field counts them.
class SearchBarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialText READ initialText WRITE setInitialText NOTIFY initialTextChanged)

public:
    explicit SearchBarState(QObject *parent = nullptr);

    struct Sync
    {
        bool replace = false;
        QString text;
        int selectionStart = 0;
        int selectionEnd = 0;
    };
    // The page set a new initial text: replace the field's content unless the initial text did not
    // change or the field already holds it. With focus the selection stays, clamped to the new
    // length; without focus the cursor goes to the end.
    static Sync sync(const QString &previousInitial, const QString &newInitial, const QString &fieldText, bool focused,
                     int selectionStart, int selectionEnd);

    QString initialText() const { return m_initialText; }
    void setInitialText(const QString &text);

    // The field changed; `composing` while an input method is composing (pre-edit text present).
    Q_INVOKABLE void edited(const QString &text, bool composing);
    // The keyboard's action key or the search button.
    Q_INVOKABLE void submit(const QString &text);
    // The clear button.
    Q_INVOKABLE void clear();

    // Asked by the view after setInitialText: what to put in the field.
    Q_INVOKABLE QVariantMap syncField(const QString &fieldText, bool focused, int selectionStart, int selectionEnd) const;

signals:
    void initialTextChanged();
    // To the page: the field's whole text.
    void changed(const QString &text);
    void submitted();
    void cleared();
    // To the view.
    void emptyField();
    void dropFocus();

private:
    QString m_initialText;
    QString m_previousInitial;
};
