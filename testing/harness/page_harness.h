#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointer>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace zf {
class NavigationHost;
}

namespace zt {

// Loads QML pages offscreen for view tests: one QML engine (with the build's QML modules on its
// import path) and one window of a given size, rendered by the software renderer so a screenshot
// needs no GPU.
class PageHarness
{
public:
    explicit PageHarness(QSize size = QSize(400, 800));
    ~PageHarness();
    PageHarness(const PageHarness &) = delete;
    PageHarness &operator=(const PageHarness &) = delete;

    QQmlEngine &engine() { return *m_engine; }
    QQuickWindow &window() { return *m_window; }
    void resize(QSize size);

    // Creates the page from its file with the initial properties (e.g. controller, route) and
    // fills the window with it. Answers the page, or null (see errors()).
    QQuickItem *load(const QUrl &page, const QVariantMap &properties = {});
    // The same for QML text given in place.
    QQuickItem *loadData(const QByteArray &qml, const QVariantMap &properties = {});
    // Shows the router's stack in a NavigationHost that fills the window.
    zf::NavigationHost *loadNavigationHost();

    QQuickItem *root() const { return m_root; }
    QStringList errors() const { return m_errors; }

    // The first item, depth first, with this objectName (visible or not) under the root or in a
    // popup declared under it (those follow the root's own items, here and below).
    QQuickItem *findByObjectName(const QString &name) const;
    // The first visible item whose `text` property equals `text`.
    QQuickItem *findByText(const QString &text) const;
    // The `text` of every visible item that has one, depth first.
    QStringList visibleTexts() const;

    // Lets pending events, polish and layout run, then draws one frame.
    QImage render();
    // Draws a frame and writes it as PNG; answers whether the file was written.
    bool screenshot(const QString &path);
    // Draws a frame, clicks the middle of `item` with the left button and draws the next frame;
    // false (and no click) for a null item.
    bool tap(QQuickItem *item);
    // Drags `item` up by `distance` px with the left button, as a learner scrolls a list down:
    // from `fromBottom` px above its bottom edge, in moves of 15 px.
    void dragUp(QQuickItem *item, int distance, int fromBottom);
    // Flicks `item` up `times` times from its middle, as a learner reads further down a box that
    // scrolls: 160 px in moves of 20 px drawn one by one, each let go and left 600 ms to glide.
    void flickUp(QQuickItem *item, int times);

private:
    QQuickItem *create(class QQmlComponent &component, const QVariantMap &properties);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    QStringList m_errors;
};

// True when the item and every ancestor is visible.
bool isShown(const QQuickItem *item);
// The first item named `name` at or under `root` in the visual tree (a window's content item holds
// the popups' overlay too); null when there is none.
QQuickItem *findItem(QQuickItem *root, const QString &name);
// Every item named `name` at or under `root`, in tree order.
QList<QQuickItem *> findItems(QQuickItem *root, const QString &name);
// The first shown item named `name` at or under `root` (a layout that keeps a hidden arrangement
// has two); null when none is shown.
QQuickItem *findShownItem(QQuickItem *root, const QString &name);
// The non-empty "text" of every shown item at or under `root`, in tree order.
QStringList shownTexts(QQuickItem *root);
// The ligature names of the icon-font icons (AppIcon) shown at or under `root`, in tree order.
QStringList shownIconNames(QQuickItem *root);
// Whether `name` names a band along an edge of a popup sheet: "top band", "left side", "right
// side" or "bottom band".
bool isSheetEdge(const char *name);
// A point 5 px inside that edge of the popup (its own item, its padding included) that holds
// `inSheet`, in window coordinates: where a learner grabs the sheet by its edge.
QPoint sheetEdgePoint(const QQuickItem *inSheet, const char *edge);
// Types `text` into whatever has the keys in `window`, one key press and release a character, as
// a keyboard would (a character without a key of its own goes as the key's text).
void typeText(QQuickWindow &window, const QString &text);
// Empty when the caret of a text field lies in the part of the window it is seen in (the window
// cut by every clipping item above the field); otherwise where the caret and that part are.
QString caretOutOfSight(const QQuickItem *field);
// As a learner on a short window: scrolls the column (the nearest Flickable above `field` other
// than its own box) until the field's first two lines show at its foot, and taps the first line.
// False when there is no such column or the tap left the field without the keys.
bool tapAtTheColumnsFoot(PageHarness &pages, QQuickItem *field, const std::function<void()> &settle);
// Types `lines` one under the other into the focused `field`, then walks the caret back up to the
// first line with the arrow key; after every key the caret must lie in the part of the window that
// shows it. The faults found: the first while typing and the first while walking, and a text that
// is not the lines typed.
QStringList typeWatchingTheCaret(PageHarness &pages, QQuickItem *field, const QStringList &lines,
                                 const std::function<void()> &settle);
// True when the icon font draws `name` as one symbol (a name it lacks comes out letter by letter).
bool iconFontHas(const QString &name);

} // namespace zt
