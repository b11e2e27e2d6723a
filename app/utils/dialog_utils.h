#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Where confirm dialogs are shown: the window's dialog overlay attaches itself while it exists.
class DialogCenter : public QObject
{
    Q_OBJECT
public:
    static DialogCenter &instance();

    void attach(QObject *host);
    void detach(QObject *host);
    bool hasHost() const { return !m_host.isNull(); }

    // The overlay answers dialog `id`: true (confirmed), false (cancelled) or null (closed by a tap
    // outside, or the overlay went away).
    void finish(int id, const QVariant &result);

signals:
    // id, title, content, confirmText, cancelText, isDanger, barrierDismissible, dark.
    void dialogRequested(const QVariantMap &dialog);
    void dialogFinished(int id, const QVariant &result);

private:
    QPointer<QObject> m_host;
};

class DialogUtils
{
public:
    // A centred card with a title, the message and two buttons. Answers true when confirmed (after
    // the dialog has closed, `onConfirm` then runs), false when cancelled or when no window can show
    // it, no value when closed by a tap outside.
    static QCoro::Task<std::optional<bool>> showConfirmDialog(QString confirmText, QString content,
                                                              std::function<void()> onConfirm, QString title,
                                                              QString cancelText = QStringLiteral("取消"),
                                                              bool isDanger = false, bool barrierDismissible = true);
};
