#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Connects a dialog overlay to DialogUtils: while it exists, dialogs are shown through it, one at
// a time in the order they were asked for.
class DialogBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The dialog on screen: kind ("confirm" or "slashWord"), title, texts, isDanger,
    // barrierDismissible, dark.
    Q_PROPERTY(QVariantMap dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY dialogChanged)

public:
    explicit DialogBridge(QObject *parent = nullptr);
    ~DialogBridge() override;

    QVariantMap dialog() const { return m_dialog; }
    bool showing() const { return !m_dialog.isEmpty(); }

    // The buttons close the dialog with true or false; a tap outside with no value (ignored when
    // the dialog may not be dismissed that way).
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel() { close(false); }
    Q_INVOKABLE void tapOutside();

signals:
    void dialogChanged();

private:
    void close(const QVariant &result);
    int currentId() const;
    QVariantMap m_dialog;
};
