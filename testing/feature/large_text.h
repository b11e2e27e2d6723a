#pragma once

#include "app.h"
#include "global/services/font_size_service.h"

#include "container.h"
#include "harness.h"
#include "page_harness.h"

#include <QQuickItem>
#include <QQuickWindow>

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

} // namespace zt
