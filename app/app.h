#pragma once

#include <QLocale>
#include <QObject>

#include <chrono>
#include <optional>

namespace zf {
class Engine;
}

// The root application: route table, initial and unknown routes, locale and translations, the
// routing log and the routing callback that catches deep links arriving as routes.
class App
{
public:
    // Configures the router and shows the root view in the engine's window: first its page colour
    // alone, then (after that frame, or this long at the latest) the content and the first route;
    // the work waiting for the first frame starts with the first page's (or this long after it).
    static void run(zf::Engine *engine);
    static constexpr std::chrono::milliseconds firstFrameFallback{1000};
    // Router, translations and routing callback without a window (tests).
    static void configure();

    // The stored choice ("en", "cn"), else the device's locale.
    static QLocale getLanguage();
    // The avatars' record of the signed-in user follows the user manager for as long as `owner`
    // lives.
    static void followSignedInUser(QObject *owner);
};

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The application-wide text scale of the root view: every text of the window (plain texts, text
// fields and editors, and the controls built on them) shows the size its page gives it times the
// scale of `FontSizeService`, and follows the scale when it changes. A text whose font is bound to
// its text parent's (a field's placeholder) takes the parent's scaled font as it is. Icons (the icon
// font's glyphs) are not texts: they keep the size their page gives them.
class AppTextScale : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)

public:
    explicit AppTextScale(QQuickItem *parent = nullptr);
    ~AppTextScale() override;

    double textScale() const { return m_scale; }
    // `base` with its size (pixel size, else point size) times `scale`; pixel sizes are rounded.
    static QFont scaled(const QFont &base, double scale);
    static bool isTextItem(const QQuickItem *item);

signals:
    void textScaleChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private slots:
    void textFontChanged();

private:
    struct Text
    {
        QFont base;
        QFont applied;
    };
    void setScale(double scale);
    void watch(QQuickItem *item);
    void apply(QQuickItem *item);

    double m_scale = 1.0;
    QSet<QQuickItem *> m_watched;
    QHash<QQuickItem *, Text> m_texts;
};

// A tap beside a focused text field on a scrolling list (which takes the press for a drag that may
// follow) takes the field's focus, as a tap on the page itself does (AppContent's tap handler,
// which such a list keeps from the tap): to the nearest holder with `keepsKeyboard`, else to this
// item's parent. A tap that a control under the list's content takes for itself leaves the focus.
class AppFocusTaps : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AppFocusTaps(QQuickItem *parent = nullptr);
    ~AppFocusTaps() override;

    // The topmost item under `scenePoint` within `item` that takes mouse presses, or none.
    static QQuickItem *pressTaker(QQuickItem *item, QPointF scenePoint);

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tapped(QPointF scenePoint);

    QPointer<QQuickWindow> m_window;
    std::optional<QPointF> m_press;
};

