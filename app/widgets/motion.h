#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "clock.h"

#include <chrono>

class QQuickItem;
class QQuickWindow;

// Whether a window is worth drawing motion into: shown, not minimised, exposed, and focused now
// or within `Motion::unfocusedGrace`. One per window, made by the first item that asks.
class MotionWindow : public QObject
{
    Q_OBJECT

public:
    // The state of `window` (made and kept as the window's child on first use).
    static MotionWindow *of(QQuickWindow *window);
    bool live() const { return m_live; }

signals:
    void liveChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MotionWindow(QQuickWindow *window);
    void update();

    QQuickWindow *m_window;
    void startGrace();

    zf::TimerHandle m_unfocused; // from the moment the focus went until the grace is over
    bool m_live = false;
};

// The attached `Motion` of an item (or of an animation, for the item it is declared in).
class MotionAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // True while the item is shown (it and every item above it visible), within the view of the
    // nearest list or flickable it lies in, in a live window.
    Q_PROPERTY(bool allowed READ allowed NOTIFY allowedChanged)

public:
    explicit MotionAttached(QObject *attachee);
    bool allowed() const { return m_allowed; }

signals:
    void allowedChanged();

private slots:
    void update();

private:
    void follow(QQuickItem *item);
    void followWindow();
    bool inView() const;

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_view; // the nearest flickable above the item
    QPointer<MotionWindow> m_window;
    QMetaObject::Connection m_windowLive;
    bool m_allowed = false;
};

// What a looping animation binds to stop when nobody can see it: an item that is hidden (a tab
// that is not current, a page under another one, an inactive Loader's last item), a window that
// is hidden, minimised or not exposed, or one that has not had the focus for 30 s. It starts
// again as soon as all of that is undone:
//     NumberAnimation on phase { running: Motion.allowed; loops: Animation.Infinite }
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Motion is an attached property")
    QML_ATTACHED(MotionAttached)

public:
    static constexpr std::chrono::milliseconds unfocusedGrace{30000};

    static MotionAttached *qmlAttachedProperties(QObject *object) { return new MotionAttached(object); }
};
