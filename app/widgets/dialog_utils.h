#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <optional>

// Where dialogs are shown: the window's dialog overlay attaches itself while it exists. Dialogs
// queue: the overlay shows one at a time, and a dialog asked for while another is open waits
// until the earlier one has closed. Every dialog is answered exactly once; when the overlay goes
// away, the open one and every waiting one are answered false, as when there is no window.
class DialogCenter : public QObject
{
    Q_OBJECT
public:
    static DialogCenter &instance();

    void attach(QObject *host);
    void detach(QObject *host);
    bool hasHost() const { return !m_host.isNull(); }
    QObject *host() const { return m_host; }

    // Queues a dialog (a map the overlay reads: kind, title, content, ...); answers its id. The
    // dark-mode flag ("dark") is read from the theme when the dialog comes on screen.
    // `beforeConfirm`, when given, runs (and is awaited) when the confirming button is pressed,
    // before the dialog closes with true. `answer` hears the dialog's answer, once.
    int enqueue(QVariantMap dialog, std::function<void(const QVariant &)> answer,
                std::function<QCoro::Task<void>()> beforeConfirm = {});

    // The dialog on screen; empty when none is.
    QVariantMap current() const;
    // Dialogs asked for and not answered yet, the one on screen included.
    int pendingCount() const { return int(m_queue.size()); }

    // The overlay answers dialog `id`: true (confirmed), false (cancelled) or null (closed by a tap
    // outside). Anything but the dialog on screen is ignored.
    void finish(int id, const QVariant &result);
    // The confirming button of dialog `id`: runs its confirm step first, when it has one.
    void confirm(int id);

signals:
    // The dialog on screen changed (another one, or none).
    void currentChanged();
    // Dialog `id` was answered: true, false or null.
    void dialogFinished(int id, const QVariant &result);

private:
    struct Request
    {
        int id;
        QVariantMap dialog;
        std::function<void(const QVariant &)> answer;
        std::function<QCoro::Task<void>()> beforeConfirm;
    };
    QCoro::Task<void> confirmAfterStep(int id, std::function<QCoro::Task<void>()> step);
    void showHead();
    void answer(const Request &request, const QVariant &result);

    QPointer<QObject> m_host;
    std::deque<Request> m_queue;
    int m_lastId = 0;
    // True while an answer is being delivered: the next dialog waits until its caller has heard.
    bool m_answering = false;
};

class DialogUtils
{
public:
    static constexpr auto slashWordShownKey = "hasShownSlashWordDialog";

    // A centred card with a title, the message and two buttons. Answers true when confirmed (after
    // the dialog has closed, `onConfirm` then runs), false when cancelled or when no window can show
    // it, no value when closed by a tap outside. `titleIcon`, an icon-font name, stands before the
    // title in the material tone named `titleIconTone` ("orange", "red"; the primary colour when empty).
    // `look` may set the card's corner radius ("cardRadius", 24 by default), draw the cancel
    // button as a text button without fill ("cancelAsText", its label in the light and the dark
    // colour of "cancelColors" when given) or outlined ("cancelOutlined"), draw the confirm button
    // as a text button too ("confirmAsText", its label red when dangerous), list texts under the
    // message, each after a small dot in the primary colour ("bullets", a list of texts), fill the confirm button with a
    // material tone instead of the primary colour ("confirmTone", a name as for `titleIconTone`)
    // or with a colour of its own ("confirmColor", for a dialog that is not dangerous) and give the
    // card its own colours ("cardColors", the light and the dark one).
    static QCoro::Task<std::optional<bool>> showConfirmDialog(QString confirmText, QString content,
                                                              std::function<void()> onConfirm, QString title,
                                                              QString cancelText = QStringLiteral("取消"),
                                                              bool isDanger = false, bool barrierDismissible = true,
                                                              QString titleIcon = {}, QString titleIconTone = {},
                                                              QVariantMap look = {});

    // "确认删除" for one item, "批量删除" for two or more, with the red "删除" button; the answer of
    // showConfirmDialog.
    static QCoro::Task<std::optional<bool>> showDeleteConfirmDialog(QString itemName, std::function<void()> onConfirm,
                                                                    int count = 1);
    static QString deleteDialogTitle(int count);
    static QString deleteDialogMessage(const QString &itemName, int count);

    // The one-time explanation before a word is marked as mastered. True at once (nothing shown)
    // once the user has confirmed it; otherwise true after "确认斩词" (stored first), false after
    // "再想想" or without a window, no value after a tap outside.
    static QCoro::Task<std::optional<bool>> showSlashWordDialog(QString word);

private:
    static QCoro::Task<QVariant> ask(QVariantMap dialog, std::function<QCoro::Task<void>()> beforeConfirm = {});
};
