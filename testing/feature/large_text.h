#pragma once

#include "app.h"
#include "global/services/font_size_service.h"

#include "container.h"
#include "harness.h"
#include "page_harness.h"

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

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

} // namespace zt
