#pragma once

#include "reactive.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class SherpaOnnxTtsService;

// Puts the dialogs below in place for the speech services (SherpaDownloadDialogs); a window's dialog
// overlay (DialogBridge) does when it comes up.
void installSherpaDownloadDialogs();

// One offline-voice download dialog as its view (SherpaDownloadDialogView in Zorkamo.Widgets)
// shows it: the title row, the message, the progress line that follows the offline service's
// download and unpacking, and the two buttons, both disabled while a download runs. The view
// binds to it and calls its actions. The dialog is laid over the window's dialog layer and can be
// dismissed by a tap outside it.
class SherpaDownloadDialogState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(bool progressVisible READ progressVisible NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString laterText READ laterText CONSTANT)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY busyChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    struct ProgressLine
    {
        QString text;
        double value = 0.0;
    };
    // The line under the message: none while neither a download nor an unpacking runs; otherwise
    // "正在解压" or "正在下载", the language in full-width brackets and the whole percentage, with
    // the value (0..1) of the bar.
    static std::optional<ProgressLine> progressLine(bool downloading, bool extracting, double downloadProgress,
                                                    double extractProgress, const QString &languageLabel);

    ~SherpaDownloadDialogState() override;

    QString title() const;
    QString message() const { return m_message; }
    bool progressVisible() const { return m_progress.has_value(); }
    QString progressText() const { return m_progress ? m_progress->text : QString(); }
    double progressValue() const { return m_progress ? m_progress->value : 0.0; }
    bool busy() const { return m_busy; }
    QString laterText() const;
    QString downloadText() const;
    bool dark() const { return m_dark; }
    bool isOpen() const { return m_open; }

    // "稍后".
    Q_INVOKABLE void later();
    // The download button.
    Q_INVOKABLE void download();
    // A tap on the barrier around the card.
    Q_INVOKABLE void tapOutside();

    // The view on screen, while the dialog is open.
    QQuickItem *view() const { return m_view; }

signals:
    void progressChanged();
    void busyChanged();
    // The theme turned dark or light while the dialog is open.
    void darkChanged();
    // The dialog left the screen (by a button, a tap outside or the window going away).
    void closed();

protected:
    SherpaDownloadDialogState(SherpaOnnxTtsService *service, QString message);

    // Lays the view over the window's dialog layer; false when no window can show it.
    bool present();
    // Takes the dialog off the screen; the view and this state are released afterwards.
    void close();
    // Follows `observable` into the progress line and the buttons.
    void watch(zf::ObservableObject *observable);
    // Recomputes the progress line and the buttons.
    void refresh();

    virtual QString currentLanguageLabel() const = 0;
    virtual bool downloadRunning() const = 0;
    virtual void startDownload() = 0;
    // Called once, when the dialog leaves the screen for whatever reason.
    virtual void onClosed() {}

    QPointer<SherpaOnnxTtsService> m_service;

private:
    void finishClosing();

    QString m_message;
    std::optional<ProgressLine> m_progress;
    bool m_busy = false;
    bool m_dark = false;
    bool m_open = false;
    QPointer<QQuickItem> m_view;
};

// The main download dialog for the two default voices ("ru" and "zh"). The speech facade opens it
// with its download flag (raised while this dialog's downloads run, which disables the buttons)
// and a callback that hears false once the dialog is no longer the active download dialog. A fully
// successful run is followed by the restart notice.
class SherpaDownloadDialog final : public SherpaDownloadDialogState
{
    Q_OBJECT

public:
    // Asks which default models are missing and puts the dialog on screen; completes once it is
    // shown (or, without a window to show it, at once, after `onOpenState(false)`).
    static QCoro::Task<void> show(zf::ObservableBool &downloading, std::function<void(bool)> onOpenState,
                                  SherpaOnnxTtsService &service);

    // The message for the missing keys (in the order "ru", "zh"); the all-ready one for none.
    static QString messageFor(const QStringList &missing);
    // "俄语" while the Russian model is fetched, "中文" otherwise.
    static QString languageLabelFor(const QString &currentModel);

    ~SherpaDownloadDialog() override;

    QStringList missing() const { return m_missing; }

protected:
    QString currentLanguageLabel() const override;
    bool downloadRunning() const override;
    void startDownload() override;
    void onClosed() override;

private:
    SherpaDownloadDialog(SherpaOnnxTtsService *service, zf::ObservableBool *downloading,
                         std::function<void(bool)> onOpenState, QStringList missing);

    static QCoro::Task<void> _run(QPointer<SherpaDownloadDialog> dialog, QPointer<zf::ObservableBool> downloading,
                                  QPointer<SherpaOnnxTtsService> service, QStringList missing);
    static QCoro::Task<void> _showRestartNotice();

    QPointer<zf::ObservableBool> m_downloading;
    std::function<void(bool)> m_onOpenState;
    QStringList m_missing;
};

// The prompt for one alternative voice ("ru_ruslan", "ru_dmitri" or "zh_alt"), opened when the user
// picks a variant whose model is missing. Its buttons are disabled while the offline service
// reports a download or an unpacking, whoever started it.
class SherpaVariantDownloadPrompt final : public SherpaDownloadDialogState
{
    Q_OBJECT

public:
    // Opens the prompt; false when no window can show it.
    static bool show(SherpaOnnxTtsService &service, const QString &key);

    static QString messageFor(const QString &key);
    // "中文" for the Chinese models, "俄语" for the others.
    static QString languageLabelFor(const QString &key);

    QString key() const { return m_key; }

protected:
    QString currentLanguageLabel() const override { return languageLabelFor(m_key); }
    bool downloadRunning() const override;
    void startDownload() override;

private:
    SherpaVariantDownloadPrompt(SherpaOnnxTtsService *service, QString key);

    static QCoro::Task<void> _run(QPointer<SherpaVariantDownloadPrompt> prompt, QPointer<SherpaOnnxTtsService> service,
                                  QString key);

    QString m_key;
    bool m_started = false;
};
