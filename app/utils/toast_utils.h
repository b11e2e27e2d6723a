#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <optional>

enum class ToastType { success, error, warning, info, loading };

// The kind's name ("error"), as toast keys use it.
QString toastTypeName(ToastType type);
// The text form: "ToastType." and the kind's name.
QString toString(ToastType type);

// Colours and icon of one toast kind.
struct ToastStyle
{
    QColor base;       // the icon
    QColor text;       // the 700 shade of the base colour
    QColor background; // the base colour at 15 % opacity
    QString icon;      // icon name the toast host draws
};
ToastStyle toastStyle(ToastType type);

// Where toasts are shown: the window's toast overlay attaches itself while it exists. Without
// one (before the first page, in a test without a window) toasts are skipped.
class ToastCenter : public QObject
{
    Q_OBJECT
public:
    static ToastCenter &instance();

    void attach(QObject *host);
    void detach(QObject *host);
    bool hasHost() const { return !m_host.isNull(); }
    // How many toasts were asked for while a host was attached, the repeats that the filter drops
    // included: a press that asked for one has been answered, whatever the toast layer shows.
    quint64 requestCount() const { return m_requests; }

signals:
    // One toast to show: title, message, kind name, colours (text, background, icon), icon name,
    // durationMs.
    void toastRequested(const QVariantMap &toast);

private:
    friend class ToastUtils;
    QPointer<QObject> m_host;
    quint64 m_requests = 0;
};

// Every toast of the application goes through here; a toast equal to the last one shown (same
// title, message and kind) within 5 whole seconds is dropped.
class ToastUtils
{
public:
    static constexpr std::chrono::milliseconds defaultDuration{3000};

    static void showUnifiedToast(const QString &message, const QString &title, ToastType type,
                                 std::chrono::milliseconds duration = defaultDuration);
    static void showSuccess(const QString &message, const QString &title = QStringLiteral("成功"));
    static void showError(const QString &message, const QString &title = QStringLiteral("错误"));
    static void showInfo(const QString &message, const QString &title = QStringLiteral("提示"));
    static void showWarning(const QString &message);
    static void showLoading();

    // The single object, made on the first call.
    static ToastUtils &getIns();
    // The information toast "文件太大了".
    void show() const;

    // Forgets the last toast (tests).
    // The next toast of this message, title and type shows even within the repeat window: it
    // tells of something new that reads as the last one did.
    static void allowRepeat(const QString &message, const QString &title, ToastType type);
    static void resetForTest();

private:
    ToastUtils() = default;
    static inline std::optional<QString> _lastToastId;
    static inline std::optional<QDateTime> _lastToastTime;
};
