#include "design_tokens.h"

#include "global/services/theme_service.h"

#include "container.h"

#include <array>

QString toString(BoxShadowType type)
{
    static const std::array<const char *, 4> names{"light", "standard", "emphasis", "deep"};
    return QStringLiteral("BoxShadowType.") + QLatin1String(names[static_cast<int>(type)]);
}

QString toString(LoadingType type)
{
    static const std::array<const char *, 4> names{"circular", "spinner", "wave", "gif"};
    return QStringLiteral("LoadingType.") + QLatin1String(names[static_cast<int>(type)]);
}

QString toString(LoadingSize size)
{
    static const std::array<const char *, 3> names{"small", "medium", "large"};
    return QStringLiteral("LoadingSize.") + QLatin1String(names[static_cast<int>(size)]);
}

LoadingMetrics loadingMetrics(LoadingSize size)
{
    switch (size) {
    case LoadingSize::small:
        return {24, 2, 12};
    case LoadingSize::medium:
        return {32, 3, 14};
    case LoadingSize::large:
        break;
    }
    return {48, 4, 16};
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

QColor argbWithOpacity(QRgb argb, double opacity)
{
    return withOpacity(QColor::fromRgba(argb), opacity);
}

namespace {
ThemeService *theme()
{
    return zf::Container::instance().tryFind<ThemeService>();
}
} // namespace

QColor DesignTokens::primary()
{
    if (auto *t = theme())
        return t->primaryColor();
    return QColor::fromRgba(0xFF6366F1);
}

QColor DesignTokens::secondary()
{
    if (auto *t = theme())
        return t->secondaryColor();
    return QColor::fromRgba(0xFF8B5CF6);
}

QColor DesignTokens::tertiary()
{
    if (auto *t = theme())
        return t->tertiaryColor();
    return QColor::fromRgba(0xFFC7D2FE);
}

QLinearGradient DesignTokens::primaryGradient()
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(1, 1));
    gradient.setCoordinateMode(QGradient::ObjectMode);
    const QColor p = primary();
    gradient.setColorAt(0, p);
    gradient.setColorAt(1, withOpacity(p, 0.8));
    return gradient;
}

QColor DesignTokens::getThemeColor(bool isDark)
{
    return isDark ? QColor::fromRgba(0xFFF8FAFC) : primary();
}

QColor DesignTokens::getThemeBorderColor(bool isDark)
{
    return isDark ? withOpacity(Qt::white, 0.2) : QColor::fromRgba(0xFFE0E0E0);
}

QColor DesignTokens::getThemeShadowColor(bool isDark)
{
    return isDark ? withOpacity(Qt::black, 0.5) : withOpacity(Qt::black, 0.1);
}

QList<BoxShadow> DesignTokens::getDynamicShadow(bool isDark, BoxShadowType type)
{
    switch (type) {
    case BoxShadowType::light:
        return {{isDark ? QColor::fromRgba(0x42000000) : withOpacity(Qt::black, 0.05), {0, 2}, 4, 0}};
    case BoxShadowType::standard:
        return {{isDark ? QColor::fromRgba(0x61000000) : withOpacity(Qt::black, 0.08), {0, 4}, 12, -2}};
    case BoxShadowType::emphasis:
        return {{withOpacity(primary(), isDark ? 0.3 : 0.15), {0, 8}, 24, -4}};
    case BoxShadowType::deep:
        break;
    }
    return {{isDark ? QColor::fromRgba(0x8A000000) : withOpacity(Qt::black, 0.15), {0, 12}, 32, -8}};
}

QColor mapThemeColor(const QString &category)
{
    const QString text = category.toLower().trimmed();
    auto has = [&](const char *fragment) { return text.contains(QString::fromUtf8(fragment)); };
    auto is = [&](const char *whole) { return text == QString::fromUtf8(whole); };

    const auto pick = [&]() -> QRgb {
        if (has("基础") && has("俄语")) return 0xFF5C6BC0;
        if (has("初中") || has("高中")) return 0xFFFF9800;
        if (has("商业") || has("外贸") || has("商务")) return 0xFF9C27B0;
        if (has("大学") && has("俄语")) return 0xFF1565C0;
        if (has("对外等级考试") || has("等级考试") || has("对外考试")) return 0xFFFFB300;
        if (has("俄语预科") || has("预科") || has("预备")) return 0xFFBB66B4;
        if (has("用户") && has("分享")) return 0xFF00897B;
        if (is("其它") || is("other")) return 0xFF607D8B;
        if (is("basicrussian")) return 0xFF5C6BC0;
        if (is("business")) return 0xFF9C27B0;
        if (is("juniorhigh")) return 0xFFFF9800;
        if (is("university") || is("college")) return 0xFF1565C0;
        if (is("exam") || is("test")) return 0xFFFFB300;
        if (is("preparatory") || is("prep")) return 0xFF66BB6A;
        if (has("日常") || has("生活")) return 0xFF2196F3;
        if (has("动物")) return 0xFF4CAF50;
        if (has("植物")) return 0xFF009688;
        if (has("科技") || has("计算机") || is("it")) return 0xFF0D47A1;
        if (has("电影") || has("电视") || has("影视")) return 0xFFE91E63;
        if (has("课堂") || has("上课") || has("教学")) return 0xFFFF5722;
        if (has("形容词") || has("描述")) return 0xFF673AB7;
        if (has("动词") || has("代词") || has("语法")) return 0xFF3F51B5;
        if (has("特殊") || has("重点")) return 0xFFFFC107;
        if (has("视听") || has("听说")) return 0xFFF44336;
        if (has("走遍俄罗斯") || has("新视线") || has("教材")) return 0xFF5C6BC0;
        if (has("俄语")) return 0xFF3F51B5;
        if (has("单词") || has("词汇")) return 0xFF00BCD4;
        if (has("教程")) return 0xFFFF9800;
        return 0xFF5C6BC0;
    };
    return QColor::fromRgba(pick());
}
