#include "host_platform.h"

namespace host {

WindowRect scaleForDpi(const WindowRect &logical, unsigned dpi)
{
    const double scale = dpi / 96.0;
    auto scaled = [scale](int v) { return static_cast<int>(v * scale); };
    return {scaled(logical.x), scaled(logical.y), scaled(logical.width), scaled(logical.height)};
}

int nearestScreen(QPoint point, const QList<QRect> &screens)
{
    int nearest = -1;
    qint64 nearestDistance = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect &screen = screens[i];
        const qint64 dx = point.x() < screen.left() ? screen.left() - point.x()
                          : point.x() > screen.right() ? point.x() - screen.right() : 0;
        const qint64 dy = point.y() < screen.top() ? screen.top() - point.y()
                          : point.y() > screen.bottom() ? point.y() - screen.bottom() : 0;
        const qint64 distance = dx * dx + dy * dy;
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

std::optional<std::uint32_t> appsUseLightThemeFromColorScheme(std::optional<std::uint32_t> colorScheme)
{
    if (!colorScheme)
        return std::nullopt;
    switch (*colorScheme) {
    case 1:
        return 0u;
    case 2:
        return 1u;
    default:
        // No preference: the desktop draws title bars light by default.
        return 1u;
    }
}

std::string wideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return {};
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return {};
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

QStringList commandLineArgumentsUtf8(int argc, const char *const *argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        // Arguments arrive in the locale's encoding; through UTF-16 they become UTF-8 text.
        const QString text = QString::fromLocal8Bit(argv[i]);
        const std::string utf8 = wideToUtf8(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                                                std::size_t(text.size())));
        args << QString::fromStdString(utf8);
    }
    return args;
}

bool isSoftwareRasterizer(const QString &glRenderer)
{
    static const char *const rasterizers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic",
                                              "apple software renderer"};
    const QString name = glRenderer.toLower();
    for (const char *rasterizer : rasterizers)
        if (name.contains(QLatin1String(rasterizer)))
            return true;
    return false;
}

SceneGraphChoice chooseSceneGraph(const QString &quickBackendVariable, const QString &rhiBackendVariable,
                                  const std::function<std::optional<QString>()> &probeRenderer)
{
    if (!quickBackendVariable.isEmpty())
        return {SceneGraph::NamedByVariable, QStringLiteral("QT_QUICK_BACKEND=%1").arg(quickBackendVariable)};
    if (!rhiBackendVariable.isEmpty())
        return {SceneGraph::NamedByVariable, QStringLiteral("QSG_RHI_BACKEND=%1").arg(rhiBackendVariable)};
    const std::optional<QString> renderer = probeRenderer ? probeRenderer() : std::nullopt;
    if (!renderer)
        return {SceneGraph::Software, QStringLiteral("no OpenGL context could be made")};
    if (renderer->trimmed().isEmpty())
        return {SceneGraph::Software, QStringLiteral("the OpenGL driver names no renderer")};
    if (isSoftwareRasterizer(*renderer))
        return {SceneGraph::Software, QStringLiteral("OpenGL is %1, a software rasteriser").arg(*renderer)};
    return {SceneGraph::OpenGL, QStringLiteral("OpenGL on %1").arg(*renderer)};
}

} // namespace host
