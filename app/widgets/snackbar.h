#pragma once

#include "widgets_palette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "clock.h"
#include "design/design_units.h"

#include <chrono>
#include <optional>

// Where a snackbar floats: under the top edge or over the bottom edge of the window.
enum class SnackPosition { top, bottom };

// One snackbar: a title over a message. Without colours it takes the default look (a dark
// translucent bar with white text); without a margin the default inset.
struct SnackbarRequest
{
    QString title;
    QString message;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> colorText;
    SnackPosition position = SnackPosition::top;
    std::chrono::milliseconds duration{DesignUnits::durationSnackbar};
    std::optional<int> margin;

    // {title, message, backgroundColor, textColor, position ("top" or "bottom"), durationMs, margin}
    QVariantMap toVariant() const;
};

// Where snackbars are shown: the window's snackbar overlay attaches itself while it exists. The
// last request is kept, also without an overlay, so that tests can read what was asked.
class Snackbar : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultDuration{DesignUnits::durationSnackbar};
    static QColor defaultBackground() { return WidgetsPalette::color(QStringLiteral("snackbarBackground")); }
    static QColor defaultText() { return WidgetsPalette::color(QStringLiteral("snackbarText")); }
    static constexpr int defaultMargin = 12;

    static Snackbar &instance();
    // Shows one snackbar; a newer one replaces the one on screen.
    static void show(const SnackbarRequest &request);
    // The title and message with the default look, position and duration.
    static void show(const QString &title, const QString &message);

    const std::optional<SnackbarRequest> &last() const { return m_last; }
    int shownCount() const { return m_count; }
    void resetForTest();

signals:
    void snackbarRequested(const QVariantMap &snackbar);

private:
    std::optional<SnackbarRequest> m_last;
    int m_count = 0;
};

// Connects a snackbar overlay to Snackbar: holds the snackbar on screen for its duration (on the
// application's clock) and hides it then, or when dismissed.
class SnackbarBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap snackbar READ snackbar NOTIFY snackbarChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY snackbarChanged)

public:
    explicit SnackbarBridge(QObject *parent = nullptr);

    QVariantMap snackbar() const { return m_snackbar; }
    bool showing() const { return m_showing; }
    Q_INVOKABLE void dismiss();

signals:
    void snackbarChanged();

private:
    void show(const QVariantMap &snackbar);

    QVariantMap m_snackbar;
    bool m_showing = false;
    zf::TimerHandle m_hide;
};
