#pragma once

#include "page_harness.h"
#include "utils/screen_utils.h"

#include <QSize>

namespace zt {

// The window at `size`, with the application's screen classes (phone, large screen) following it,
// drawn once: what a page test does before it looks at a layout.
inline void resizeScreen(PageHarness &pages, QSize size)
{
    ScreenUtils::_instance().setWindow(&pages.window());
    pages.resize(size);
    ScreenUtils::_instance().didChangeMetrics();
    pages.render();
}

} // namespace zt
