#pragma once

#include "app.h"
#include "global/services/font_size_service.h"

#include "container.h"
#include "harness.h"
#include "page_harness.h"

#include <QList>
#include <QStringList>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace zt {

// Sets the text size as the learner's font-size tile does and scales every text of the harness's
// window as the root view does (its AppTextScale over the window's content, made once).
inline bool setTextScale(PageHarness &pages, double scale)
{
    auto *fonts = zf::Container::instance().tryFind<FontSizeService>();
    if (!fonts)
        fonts = zf::Container::instance().put<FontSizeService>(std::make_unique<FontSizeService>());
    if (!awaitVoid(fonts->setFontSizeValue(scale)))
        return false;
    QQuickItem *content = pages.window().contentItem();
    if (!content->findChild<AppTextScale *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Given its parent after it is made, as QML does, so it sees the window's items.
        auto *scaler = new AppTextScale();
        scaler->setParent(content);
        scaler->setParentItem(content);
    }
    pages.render();
    return true;
}

// The text items under `root` (itself included) that show a text: each one and every item above
// it up to `root` visible, its text not empty; in the order of the item tree.
inline QList<QQuickItem *> visibleTextItems(QQuickItem *root)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            found << item;
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(root);
    return found;
}

// The shown popups' items under `item` (a window's content item: the overlay's popups included).
inline QList<QQuickItem *> shownPopups(QQuickItem *item)
{
    QList<QQuickItem *> found;
    if (item->inherits("QQuickPopupItem") && item->isVisible())
        found << item;
    for (QQuickItem *child : item->childItems())
        found << shownPopups(child);
    return found;
}

// What keeps the dialog or sheet that `inside` stands in from reading whole in its window, one line
// a fault: the popup running past the window, one of its texts cut with an ellipsis or running past
// its sides (across only: a short popup's content may scroll under its title). Empty when it reads
// whole, or when `inside` stands in no popup.
inline QStringList popupTextFaults(QQuickItem *inside)
{
    QQuickItem *popup = inside;
    while (popup && !popup->inherits("QQuickPopupItem"))
        popup = popup->parentItem();
    if (!popup || !popup->window())
        return {QStringLiteral("stands in no shown popup")};
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QStringList faults;
    // Half a pixel of leeway each way: a sheet as wide as the window is inside it.
    const QRectF box = sceneBox(popup).adjusted(-0.5, -0.5, 0.5, 0.5);
    if (!QRectF(QPointF(0, 0), QSizeF(popup->window()->size())).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(popup)))
        faults << QStringLiteral("the dialog leaves the window");
    for (QQuickItem *text : visibleTextItems(popup)) {
        const QString shown = text->property("text").toString();
        if (text->property("truncated").toBool())
            faults << shown + QStringLiteral(" is cut");
        const QRectF drawn = sceneBox(text);
        if (drawn.left() < box.left() || drawn.right() > box.right())
            faults << shown + QStringLiteral(" runs past the dialog's side");
    }
    return faults;
}

// The shown texts under `box` whose drawn lines (their content, placed by their alignment) leave
// `box`'s own rectangle, each as "text runs past": a label running out of its chip or card.
inline QStringList textsPast(QQuickItem *box)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const QRectF bounds = sceneBox(box).adjusted(-0.5, -0.5, 0.5, 0.5);
    QStringList past;
    for (QQuickItem *text : visibleTextItems(box)) {
        const QRectF own = sceneBox(text);
        const qreal width = std::min(own.width(), text->property("contentWidth").toReal());
        const qreal height = text->property("contentHeight").toReal();
        qreal x = own.left();
        const int across = text->property("horizontalAlignment").toInt();
        if (across == Qt::AlignHCenter)
            x = own.center().x() - width / 2;
        else if (across == Qt::AlignRight)
            x = own.right() - width;
        qreal y = own.top();
        const int down = text->property("verticalAlignment").toInt();
        if (down == Qt::AlignVCenter)
            y = own.center().y() - height / 2;
        else if (down == Qt::AlignBottom)
            y = own.bottom() - height;
        if (!bounds.contains(QRectF(x, y, width, height)))
            past << text->property("text").toString() + QStringLiteral(" runs past");
    }
    return past;
}

} // namespace zt
