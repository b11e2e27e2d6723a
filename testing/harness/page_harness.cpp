/*
 * Loads a QML page into a window and gives tests the means to find items in it, read what it shows
 * and drive it with mouse and keys. A page goes through create(), which replaces the one before
 * and makes it the root that the member searches start from. The free functions take an item
 * instead and look at or under it, while the member searches also reach popups. Positions are read
 * from the laid out scene, so the actions that aim at an item draw a frame with render() where the
 * layout may have changed, and again before the result is read.
 */
#include "page_harness.h"

#include "harness.h"
#include "navigation_host.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QTextLayout>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSGRendererInterface>
#include <QTest>

#include <algorithm>
#include <functional>

namespace zt {

namespace {

// Visits an item before its children. A visitor that returns true only cuts off the subtree below
// that item; its siblings and those of its ancestors are still visited, so a visitor must expect
// calls after it has answered true.
void walk(QQuickItem *item, const std::function<bool(QQuickItem *)> &visit)
{
    if (!item || visit(item))
        return;
    for (QQuickItem *child : item->childItems())
        walk(child, visit);
}

// The root's items, then those of the popups declared under it (dialogs, sheets, lists), which
// the window's popup layer draws outside the root.
void walkWithPopups(QQuickItem *root, const std::function<bool(QQuickItem *)> &visit)
{
    walk(root, visit);
    if (!root)
        return;
    // A popup is a QObject and not an item, so childItems() never leads to it; it is found through
    // object ownership instead.
    for (QObject *object : root->findChildren<QObject *>()) {
        if (!object->inherits("QQuickPopup"))
            continue;
        auto *content = qvariant_cast<QQuickItem *>(object->property("contentItem"));
        // The content item's parent is the popup's own item, which also holds its background,
        // header and footer. Starting there takes them in; the content alone is walked only when
        // it has no parent.
        walk(content && content->parentItem() ? content->parentItem() : content, visit);
    }
}

} // namespace

// An item outside any window can still call itself visible, hence the check for a window.
bool isShown(const QQuickItem *item)
{
    // isVisible() already reflects the ancestors' visibility.
    return item && item->isVisible() && item->window();
}

// sheetEdgePoint() takes a name other than the first three for the bottom band, so this check is
// what tells a real edge name from another word.
bool isSheetEdge(const char *name)
{
    const QByteArray edge(name);
    return edge == "top band" || edge == "left side" || edge == "right side" || edge == "bottom band";
}

// For a popup 400 wide and 500 high at (0, 300), "top band" gives (200, 305), "left side" (5,
// 550), "right side" (395, 550) and "bottom band" (200, 795). `inSheet` must not be null.
QPoint sheetEdgePoint(const QQuickItem *inSheet, const char *edge)
{
    const QQuickItem *sheet = inSheet;
    // Without a popup above, the climb ends at the topmost item, and the edges are those of that
    // item.
    while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
        sheet = sheet->parentItem();
    const QRectF box = sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height()));
    const QByteArray which(edge);
    if (which == "top band")
        return QPointF(box.center().x(), box.top() + 5).toPoint();
    if (which == "left side")
        return QPointF(box.left() + 5, box.center().y()).toPoint();
    if (which == "right side")
        return QPointF(box.right() - 5, box.center().y()).toPoint();
    return QPointF(box.center().x(), box.bottom() - 5).toPoint();
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    QQuickItem *found = nullptr;
    walk(root, [&](QQuickItem *item) {
        if (item->objectName() == name)
            found = item;
        return found != nullptr;
    });
    return found;
}

QList<QQuickItem *> findItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    walk(root, [&](QQuickItem *item) {
        if (item->objectName() == name)
            found << item;
        // Going on below a match also collects matches nested inside it.
        return false;
    });
    return found;
}

QQuickItem *findShownItem(QQuickItem *root, const QString &name)
{
    QQuickItem *found = nullptr;
    walk(root, [&](QQuickItem *item) {
        if (item->objectName() == name && isShown(item))
            found = item;
        return found != nullptr;
    });
    return found;
}

// The keys go to the window, which hands them to the item with active focus, so the field must be
// focused beforehand. A line break is sent as the Return key, not as text.
void typeText(QQuickWindow &window, const QString &text)
{
    for (const QChar ch : text) {
        if (ch == u'\n') {
            QTest::keyClick(&window, Qt::Key_Return);
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&window, &release);
    }
}

// With a clipping box from y 100 to 500 in an 800 px high window, a caret at 490..510 is reported,
// since 510 lies beyond 500 and the pixel of slack. The field's own clip is not counted, as the
// loop begins at its parent. The field must be in a window.
QString caretOutOfSight(const QQuickItem *field)
{
    const QRectF caret = field->mapRectToScene(field->property("cursorRectangle").toRectF());
    QRectF part(QPointF(0, 0), field->window()->size());
    for (const QQuickItem *above = field->parentItem(); above; above = above->parentItem())
        if (above->clip())
            part &= above->mapRectToScene(above->boundingRect());
    // A pixel's slack: a box that keeps its caret itself may leave a fraction of it at its edge.
    if (part.adjusted(-1, -1, 1, 1).contains(caret))
        return {};
    return QStringLiteral("caret at y %1..%2, seen part y %3..%4")
        .arg(caret.top())
        .arg(caret.bottom())
        .arg(part.top())
        .arg(part.bottom());
}

bool tapAtTheColumnsFoot(PageHarness &pages, QQuickItem *field, const std::function<void()> &settle)
{
    QQuickItem *column = field->parentItem();
    // A Flickable whose content item is the field's direct parent is the box the field itself
    // scrolls in; it is passed over to reach the column around it.
    while (column && !(column->inherits("QQuickFlickable")
                       && column->property("contentItem").value<QQuickItem *>() != field->parentItem()))
        column = column->parentItem();
    if (!column)
        return false;
    // Scrolling to the top first makes the distance measured below equal to the contentY that is
    // needed.
    column->setProperty("contentY", 0);
    const qreal top = field->property("topPadding").toReal();
    const qreal lineHeight = field->property("cursorRectangle").toRectF().height();
    // How far the bottom of the second line lies below the column's foot. With the field at y 900,
    // a padding of 8, lines of 20 and the foot at 700, it is 948 - 700 = 248; scrolling by that
    // puts the first line at 660..680 and the tap at 664. A negative distance means both lines
    // already show, and the column stays at its top.
    const qreal below = field->mapToScene(QPointF(0, top + 2 * lineHeight)).y() - column->mapToScene(QPointF(0, column->height())).y();
    column->setProperty("contentY", std::max<qreal>(0, below));
    pages.render();
    QTest::mouseClick(&pages.window(), Qt::LeftButton, {}, field->mapToScene(QPointF(field->width() / 4, top + 4)).toPoint());
    settle();
    pages.render();
    return field->hasActiveFocus();
}

QStringList typeWatchingTheCaret(PageHarness &pages, QQuickItem *field, const QStringList &lines,
                                 const std::function<void()> &settle)
{
    QStringList faults;
    QString fault;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        typeText(pages.window(), i + 1 < lines.size() ? lines.at(i) + u'\n' : lines.at(i));
        settle();
        pages.render();
        const QString seen = caretOutOfSight(field);
        // Only the first fault is kept, but typing goes on, so that the whole text can be compared
        // below.
        if (fault.isEmpty() && !seen.isEmpty())
            fault = QStringLiteral("typing line %1: ").arg(i + 1) + seen;
    }
    if (!fault.isEmpty())
        faults << fault;
    if (field->property("text").toString() != lines.join(u'\n'))
        faults << QStringLiteral("the field holds \"%1\"").arg(field->property("text").toString());
    fault.clear();
    // One press more than the steps between the lines typed; the walk ends at the first fault.
    for (qsizetype i = 0; i < lines.size() && fault.isEmpty(); ++i) {
        QTest::keyClick(&pages.window(), Qt::Key_Up);
        pages.render();
        fault = caretOutOfSight(field);
    }
    if (!fault.isEmpty())
        faults << QStringLiteral("up to the first line: ") + fault;
    return faults;
}

QStringList shownTexts(QQuickItem *root)
{
    QStringList texts;
    walk(root, [&](QQuickItem *item) {
        if (!isShown(item))
            return true; // nothing under a hidden item shows either
        // An item without a "text" property gives an invalid value, which turns into an empty
        // string and is left out.
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            texts << text;
        return false;
    });
    return texts;
}

QStringList shownIconNames(QQuickItem *root)
{
    QStringList names;
    walk(root, [&](QQuickItem *item) {
        if (!isShown(item))
            return true;
        // The QML engine adds a suffix with a running number to the type's name, so only the start
        // can be compared.
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("AppIcon_QML")))
            names << item->property("name").toString();
        return false;
    });
    return names;
}

bool iconFontHas(const QString &name)
{
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(24);
    // Qt silently substitutes another family for a missing font, and there a one-letter name would
    // pass as one symbol.
    if (!QFontInfo(font).family().contains(QLatin1String("Material Icons")))
        return false;
    QTextLayout layout(name, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    qsizetype glyphs = 0;
    // The glyphs may be spread over several runs, so they are summed.
    for (const QGlyphRun &run : runs)
        glyphs += run.glyphIndexes().size();
    return !name.isEmpty() && glyphs == 1;
}

PageHarness::PageHarness(QSize size)
{
    // Once per process, before the first window draws.
    // (A benchmark that measures the window system's own renderer sets ZORKAMO_NATIVE_RENDERER.)
    static const bool software = [] {
        // Qt Quick takes the graphics API for the whole process and only before its first window,
        // so later harnesses keep this choice.
        if (!qEnvironmentVariableIsSet("ZORKAMO_NATIVE_RENDERER"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(software)
    m_engine = std::make_unique<QQmlEngine>();
    // The build's QML modules, as the host program finds them beside itself.
    m_engine->addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data/qml"));
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    m_window->show();
}

PageHarness::~PageHarness()
{
    // The page goes before its window, and both before the engine that its bindings run in. The
    // pointer is null if the page was already deleted, which delete accepts.
    delete m_root.data();
    m_window.reset();
    m_engine.reset();
}

void PageHarness::resize(QSize size)
{
    m_window->resize(size);
    // The page's size is set by hand and not bound to the window's, so resizing window() directly
    // would leave the page as it was.
    if (m_root)
        m_root->setSize(size);
    processEvents();
}

QQuickItem *PageHarness::create(QQmlComponent &component, const QVariantMap &properties)
{
    // The old page goes even if the new one fails to load, leaving root() null; pointers to its
    // items are invalid from here on.
    delete m_root.data();
    m_errors.clear();
    if (component.isError() || !component.isReady()) {
        for (const QQmlError &error : component.errors())
            m_errors << error.toString();
        return nullptr;
    }
    // The properties are set before creation completes, so required ones are met and bindings
    // first see the given values. Errors are gathered even if an object results, so errors() may
    // hold text beside a valid page.
    QObject *object = component.createWithInitialProperties(properties, m_engine->rootContext());
    for (const QQmlError &error : component.errors())
        m_errors << error.toString();
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    // The page belongs to this harness and not to the JavaScript garbage collector. The visual
    // parent set next does not own it either, which is why create() and the destructor delete it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(m_window->contentItem());
    item->setSize(m_window->size());
    m_root = item;
    processEvents();
    return item;
}

QQuickItem *PageHarness::load(const QUrl &page, const QVariantMap &properties)
{
    QQmlComponent component(m_engine.get(), page, QQmlComponent::PreferSynchronous);
    return create(component, properties);
}

QQuickItem *PageHarness::loadData(const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/zt/Inline.qml")));
    return create(component, properties);
}

zf::NavigationHost *PageHarness::loadNavigationHost()
{
    // Null when loading failed or when the root is of another C++ type.
    return qobject_cast<zf::NavigationHost *>(
        loadData("import QtQuick\nimport Zorkamo.Framework\nNavigationHost {}\n"));
}

QQuickItem *PageHarness::findByObjectName(const QString &name) const
{
    QQuickItem *found = nullptr;
    walkWithPopups(m_root, [&](QQuickItem *item) {
        if (item->objectName() == name)
            found = item;
        return found != nullptr;
    });
    return found;
}

QQuickItem *PageHarness::findByText(const QString &text) const
{
    QQuickItem *found = nullptr;
    walkWithPopups(m_root, [&](QQuickItem *item) {
        if (!isShown(item))
            return true; // nothing under a hidden item shows either
        if (item->property("text").toString() == text)
            found = item;
        return found != nullptr;
    });
    return found;
}

QStringList PageHarness::visibleTexts() const
{
    QStringList texts;
    walkWithPopups(m_root, [&](QQuickItem *item) {
        if (!isShown(item))
            return true;
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty())
            texts << text.toString();
        return false;
    });
    return texts;
}

QImage PageHarness::render()
{
    processEvents();
    // Grabbing polishes and draws the scene at once, so callers that ignore the image still get an
    // up-to-date layout.
    return m_window->grabWindow();
}

bool PageHarness::screenshot(const QString &path) { return render().save(path, "PNG"); }

bool PageHarness::tap(QQuickItem *item)
{
    if (!item)
        return false;
    // Brings the layout up to date, so that the middle of the item is taken from where it now
    // stands.
    render();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    render();
    // True says that the click was sent; an item lying on top at that point may have taken it.
    return true;
}

void PageHarness::dragUp(QQuickItem *item, int distance, int fromBottom)
{
    constexpr int step = 15;
    const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() - fromBottom)).toPoint();
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, from);
    // A distance of 50 gives moves at 15, 30 and 45 and the release at 50; one below 15 gives no
    // move before the release.
    for (int moved = step; moved <= distance; moved += step)
        QTest::mouseMove(m_window.get(), from - QPoint(0, moved));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, from - QPoint(0, distance));
}

void PageHarness::flickUp(QQuickItem *item, int times)
{
    const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    for (int flick = 0; flick < times; ++flick) {
        QTest::mousePress(m_window.get(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step) {
            // The delay of 16 ms gives the moves a speed, from which the list glides on after the
            // release.
            QTest::mouseMove(m_window.get(), from - QPoint(0, step * 20), 16);
            render();
        }
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, from - QPoint(0, 160), 16);
        // The condition never holds, so the wait runs its full time and the next flick starts
        // after the glide.
        runUntil([] { return false; }, std::chrono::milliseconds(600)); // the flick's frames
        render();
    }
}

} // namespace zt
