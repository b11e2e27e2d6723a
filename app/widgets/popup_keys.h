#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// The keys around a dialog or sheet, for every popup of the application:
// - The Back key (a keyboard's or a remote's) is the popup's Escape. Qt Quick Controls' popups
//   take Escape by their close policy and leave Back to Android alone, so elsewhere a Back pressed
//   over an open popup reached nothing and the popup stayed. A Back press or release whose
//   receiver lies in a popup goes to that receiver as Escape: the popup's close policy decides,
//   and a popup whose own keys take Escape (one that must not close that way) keeps them. Outside
//   popups Back stays Back, for the pages that go back on it.
// - When a popup closes, or an item that had the keys goes away or out of sight (an overlay's
//   sheet or dialog, a page left), the keys go back to the latest item that had them and is still
//   shown. Qt hands them to the window's root item, so a page that goes back on Escape or Back
//   (the home page's exit prompt, a learning session's leave dialog) no longer heard its keys
//   after a dialog.
// - Tab and Backtab inside a TabFence (below) stay inside it.
// - Escape and Back given to a web page inside a popup or a TabFence go on to the items around
//   the page, as a key the page does not use: the web engine takes every key it is given, so
//   after a click on a web dictionary's page the look-up sheet no longer closed on Escape.
//
// An application filter, installed when the application object is made, does all of it. It is a
// QML type only so that the module's registration brings this file into every program that shows
// the kit; nothing creates it.
class PopupKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("installed with the application")

public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();

    // True when `item` is a popup's own item or lies inside one.
    static bool insidePopup(const QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PopupKeys(QObject *parent) : QObject(parent) {}

    bool backAsEscape(QObject *watched, QEvent *event);
    bool tabInFence(QObject *watched, QEvent *event);
    bool closeKeyPastWebPage(QObject *watched, QEvent *event);
    void followFocus(QQuickItem *item, QEvent *event);
    void giveKeysBack(QQuickWindow *window);

    // The last items outside popups that had the keys, the latest last.
    static constexpr qsizetype kHoldersKept = 8;
    struct Keys
    {
        QList<QPointer<QQuickItem>> holders;
        // The item that last lost the keys, and whether it lay in a popup.
        QPointer<QQuickItem> lost;
        bool lostInPopup = false;
    };
    QHash<const QQuickWindow *, Keys> m_windows;
};

// Tab and Backtab kept inside a sheet or dialog drawn as a plain item over the page (a popup keeps
// them by itself). Its root sets `TabFence.enabled: true`; while the keys are inside it, Tab and
// Backtab go round its own controls that take Tab, and stay where they are when it has none, so
// that they never reach a control under its barrier. The application's key filter does the moving.
class TabFence : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an attached property")
    QML_ATTACHED(TabFence)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit TabFence(QObject *parent = nullptr) : QObject(parent) {}
    static TabFence *qmlAttachedProperties(QObject *object) { return new TabFence(object); }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The innermost shown fence `item` lies in (itself included), or null.
    static QQuickItem *fenceOf(QQuickItem *item);
    // Moves the keys from `from` to the next (or previous) control inside `fence` along the
    // window's Tab chain, round its end; they stay on `from` when no other one is inside.
    static void moveWithin(QQuickItem *fence, QQuickItem *from, bool forward);

signals:
    void enabledChanged();

private:
    // A bound on the walk, past any window's count of controls.
    static constexpr int kMaxSteps = 10000;
    bool m_enabled = false;
};
