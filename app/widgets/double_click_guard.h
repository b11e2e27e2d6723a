#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPointerEvent;
class QQuickItem;
class QQuickWindow;

// The second click of a double click lands where the first one left the window: a button that
// opens a sheet, a dialog or a page finds, under the second click, the barrier of the sheet (which
// closes it at once), a button of the dialog or of the new page (which it presses unseen), and a
// button that closes a dialog finds the page behind it. A learner who double-clicks out of habit
// is left with nothing, or somewhere else.
//
// A button that stays where it is may still have changed what it does: a check button that turns
// into "next" once the answer is in moves on with the second click, before the learner has seen
// the answer's feedback. Such a first click tells its outcome with a toast.
//
// So when the second press of a double click (the window's own double-click interval and
// distance, the same button) comes after what the window shows has changed since the first one (a
// popup or an overlay entry shown or gone, a toast asked for, a page entered or left), or after
// the item that took the first click went away, was hidden or disabled or moved from under the
// pointer (a start button whose view gave way to the first question), or changed its label (a
// "检查" that became "继续"; for a tap area laid over a button, the texts and icon glyphs the button
// shows under it, as a play icon that became a stop), that press goes nowhere, nor does its double
// click or its release.
// And when that press is taken by another item than the first click's (a control the first click
// brought over the one it pressed, as a reading's stop over its read button), the press is taken
// back from it before it clicks: its double click and its release go nowhere. A double click on
// an item that stays where it was under the same label and says nothing (a text selection, a
// zoom, a stepper, a skip) is delivered as always. The same holds for a second tap of one finger.
//
// An application filter, installed when the application object is made; it looks only at the
// events the platform sends (those made by hand with sendEvent are left alone). A QML type only so
// that the module's registration brings this file into every program that shows the kit.
class DoubleClickGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("installed with the application")

public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DoubleClickGuard(QObject *parent) : QObject(parent) {}

    // What the window shows in its layers: the pages' generation, the toasts asked for so far and
    // the popups and overlay entries shown, in a fixed order.
    struct Scene
    {
        quint64 pages = 0;
        quint64 toasts = 0;
        QList<const QQuickItem *> shown;
        bool operator==(const Scene &other) const = default;
    };
    Scene sceneOf(QQuickWindow *window);
    void followPages();

    // True when the press is to go nowhere; otherwise remembers it as a possible first press.
    bool strayPress(QQuickWindow *window, int button, quint64 timestamp, QPointF position);
    // At the release of a remembered press: the item that took it, or, when the press was dragged
    // away, nothing remembered.
    void noteTaker(const QPointerEvent *event, int button);
    // At the double click or the release of a second press let through: true (the grabs taken
    // back) when another item than the first click's took it.
    bool overtaken(QPointerEvent *event, int button);

    struct Press
    {
        QPointer<QQuickWindow> window;
        int button = 0;
        quint64 timestamp = 0;
        QPointF position;
        Scene scene;
        // The item that took the press (or whose handler did), once its release came.
        bool taken = false;
        QPointer<QQuickItem> taker;
        // The taker's `text` before the click acted (invalid for an item without one).
        QVariant label;
    };
    std::optional<Press> m_last;
    // A second press let through, with the item that took the first.
    struct Second
    {
        int button = 0;
        QPointer<QQuickItem> taker;
    };
    std::optional<Second> m_second;
    // The mouse button whose press went nowhere, until its release; a touch sequence likewise.
    int m_strayButton = 0;
    bool m_strayTouch = false;
    quint64 m_pageGeneration = 0;
    bool m_followingPages = false;
};
