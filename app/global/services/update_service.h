#pragma once

#include "base/model/base_model.h"
#include "container.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class HttpUtils;

// The update document: the latest and the lowest supported version, what the update brings and
// the download pages. Only `version`, `minVersion`, `updateContent`, `isForceUpdate` and
// `windowsUpdateUrl` are used on the desktop; the rest is carried.
struct UpdateConfigModel
{
    QString version;
    QString minVersion;
    QString updateContent;
    bool isForceUpdate = false;
    bool showAndroidUpdatePrompt = false;
    bool needIosUpdatePrompt = false;
    bool showAndroidStoreButton = true;
    QString androidUpdateUrl;
    QString iosUpdateUrl;
    QString windowsUpdateUrl;

    // A present value of another kind fails the whole document (DecodeError).
    static UpdateConfigModel fromJson(const Json &json);
    Json toJson() const;
};

// The open update dialog as the view shows it; the view's buttons call its actions. Forced: only
// "立即更新" leads out.
class UpdateDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the update check")
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool forced READ forced NOTIFY forcedChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)

public:
    using QObject::QObject;

    bool isOpen() const { return m_open; }
    bool forced() const { return m_forced; }
    QString version() const { return m_version; }
    QString title() const { return m_title; }
    QString content() const { return m_content; }

    // "立即更新".
    Q_INVOKABLE void update();
    // "稍后再说", with the state of "当前版本不再提示".
    Q_INVOKABLE void later(bool dontRemind);
    // A tap outside the card: closes an optional dialog without storing anything.
    Q_INVOKABLE void tapOutside();
    // A link tapped in the release notes: opened when the URL launcher says it can open it,
    // otherwise ignored without a message.
    Q_INVOKABLE void openLink(const QString &link);

    void show(bool forced, QString version, QString title, QString content, std::function<void()> onUpdate,
              std::function<void(bool)> onLater);
    // The release notes as the dialog renders them: Markdown without pictures and without raw
    // HTML, so that notes from the update document can neither fetch an outside picture nor open
    // a local file; text, emphasis, lists and links stay.
    static QString safeNotes(const QString &markdown);
    // Safe notes laid out for the card, as rich text: body text 14 px with lines 1.6 high in
    // `body`; headings of levels 1 to 3 bold at 16, 15 and 14 px; list bullets in `secondary` with
    // an indent of 20; links in `accent`, underlined; inline code in `accent` at 13 px on a faint
    // ground; code blocks in `accent` at 13 px, without a ground of their own (see notesBlocks);
    // quotes in `secondary`, set off by an accent bar on their left; all in the face `family`.
    Q_INVOKABLE static QString notesHtml(const QString &markdown, const QColor &body, const QColor &secondary,
                                         const QColor &accent, const QString &family);
    // The same notes cut into the runs the card lays out one under another, in order: maps of
    // "code" (a run of code blocks, which the card puts on a faint rounded ground with 10 of
    // room inside) and "html" (the run as rich text).
    Q_INVOKABLE static QVariantList notesBlocks(const QString &markdown, const QColor &body, const QColor &secondary,
                                                const QColor &accent, const QString &family);
    void close();

signals:
    void openChanged();
    void forcedChanged();
    void versionChanged();
    void titleChanged();
    void contentChanged();

private:
    bool m_open = false;
    bool m_forced = false;
    QString m_version;
    QString m_title;
    QString m_content;
    std::function<void()> m_onUpdate;
    std::function<void(bool)> m_onLater;
};

// Reads the update document from the product website, compares its versions with the running
// one and, when an update is due, opens the update dialog: forced when the running version is
// below the minimum or the document says so, else optional and skipped for a version the user
// asked not to be reminded of.
class UpdateService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto dismissedVersionKey = "dismissed_update_version";
    static constexpr auto urlLauncherChannel = "zorkamo/url_launcher";
    static constexpr std::chrono::seconds fetchTimeout{10};

    // The shared client unless another is given (tests).
    explicit UpdateService(HttpUtils *client = nullptr, QObject *parent = nullptr);

    static UpdateService *to();

    // The document's address: the client settings' one when set, else the build's.
    static QString documentUrl();

    QCoro::Task<void> checkAndHandleUpdate();
    QCoro::Task<bool> silentCheckUpdate();
    static bool isNewerVersion(const QString &newVersion, const QString &currentVersion);
    static QString getCurrentVersion();
    // Only an https address on the application's own domain is opened.
    static bool isOpenableDownloadUrl(const QString &url);

    UpdateDialogState &dialog() { return m_dialog; }

    // Runs `step` once the window has drawn its next frame (on the next turn of the event loop
    // when no window is on screen to draw one); replaced by tests.
    std::function<void(std::function<void()> step)> afterNextFrame;

    QCoro::Task<std::optional<UpdateConfigModel>> _fetchUpdateConfig();
    static bool _isBelowMinVersion(const QString &current, const QString &minimum);
    void _showUpdateDialog(const UpdateConfigModel &model, bool forced);
    QCoro::Task<void> _handleUpdate(UpdateConfigModel model);

private:
    void presentDialog(const UpdateConfigModel &model, bool forced);

    HttpUtils *m_client;
    UpdateDialogState m_dialog;
};
