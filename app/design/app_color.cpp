#include "app_color.h"

#include "design/design_tokens.h"
#include "global/services/theme_service.h"

#include "container.h"

namespace {
// The getters need the theme service registered; they do not fall back.
ThemeService &requiredTheme()
{
    return *zf::Container::instance().find<ThemeService>();
}
} // namespace

const AppColor &AppColor::colors()
{
    static const AppColor instance;
    return instance;
}

QColor AppColor::getThemeTextColor()
{
    return requiredTheme().isDarkMode() ? QColor(Qt::white) : QColor::fromRgba(0xFF2D3436);
}

QColor AppColor::getThemeSecondaryTextColor()
{
    return requiredTheme().isDarkMode() ? withOpacity(Qt::white, 0.7) : QColor::fromRgba(0xFF757575);
}

QColor AppColor::getThemeCardColor()
{
    return requiredTheme().isDarkMode() ? QColor::fromRgba(0xFF3A3A4E) : QColor(Qt::white);
}

QColor AppColor::getThemeBorderColor()
{
    return requiredTheme().isDarkMode() ? withOpacity(Qt::white, 0.2) : QColor::fromRgba(0xFFE0E0E0);
}
