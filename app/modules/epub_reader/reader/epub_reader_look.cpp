/*
 * Supplies the reader page's colours, shadows, slider limits and marked text, and turns drags and
 * key presses into page steps. Named colours pass through one lookup in a shared palette, while
 * borders, dividers and the light drawer accent come from the design tokens, some with their alpha
 * replaced. The functions are static and depend on their arguments, the palette and the tokens;
 * the palette reference and the name lists are set up on first use, so no call has to come first.
 */
#include "epub_reader_look.h"

#include "design/design_tokens.h"
#include "design/palette.h"
#include "widgets/surfaces.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// Replaces the alpha instead of multiplying it: a colour already at 0.2 comes back at 0.5 when
// `share` is 0.5. The colour is taken by value, so the caller's stays as it was.
QColor withAlpha(QColor colour, double share)
{
    colour.setAlphaF(share);
    return colour;
}

// Undoes the sRGB gamma of one channel in 0 to 1, with a straight segment near black and a power
// curve above it. A channel of 0.5 gives about 0.214.
double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The order is what noteColors() hands out, so yellow has to stay first. colorNames() appends the
// same list, which keeps the two in step.
const QStringList &noteColorNames()
{
    static const QStringList names{QStringLiteral("noteYellow"), QStringLiteral("noteOrange"), QStringLiteral("noteRed"),
                                   QStringLiteral("notePink"),   QStringLiteral("notePurple"), QStringLiteral("noteBlue"),
                                   QStringLiteral("noteCyan"),   QStringLiteral("noteGreen"),  QStringLiteral("noteLime")};
    return names;
}

} // namespace

QColor EpubReaderLook::color(const QString &name, bool dark)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/epub_reader/palette.json"));
    return palette.color(name, dark);
}

const QStringList &EpubReaderLook::colorNames()
{
    // Kept by hand: color() does not consult this list, so a new palette name has to be added here
    // as well.
    static const QStringList names = QStringList{QStringLiteral("barFill"),      QStringLiteral("icon"),
                                                 QStringLiteral("label"),        QStringLiteral("barShadow"),
                                                 QStringLiteral("thumbShadow"),  QStringLiteral("drawerBackground"),
                                                 QStringLiteral("presetWhite"),  QStringLiteral("presetBeige"),
                                                 QStringLiteral("presetGreen"),  QStringLiteral("presetNight"),
                                                 QStringLiteral("presetBorder"), QStringLiteral("customFill"),
                                                 QStringLiteral("customIcon"),   QStringLiteral("selection"),
                                                 QStringLiteral("sheetBarrier"), QStringLiteral("noteReference"),
                                                 QStringLiteral("readAloudMark"), QStringLiteral("unloadedText"),
                                                 QStringLiteral("noteQuoteFill"), QStringLiteral("noteCard"),
                                                 QStringLiteral("noteCardBorder"), QStringLiteral("noteQuoteText"),
                                                 QStringLiteral("noteBody"),      QStringLiteral("notesMuted"),
                                                 QStringLiteral("notesEmptyIcon"), QStringLiteral("notesHint"),
                                                 QStringLiteral("lookupGreen"),   QStringLiteral("speakAmber"),
                                                 QStringLiteral("cacheBlue")}
                                     + noteColorNames();
    return names;
}

QVariantMap EpubReaderLook::barShadow()
{
    return Surfaces::toMap(BoxShadow{color(QStringLiteral("barShadow")), QPointF(0, -2), 10, 0});
}

QVariantMap EpubReaderLook::thumbShadow()
{
    return Surfaces::toMap(BoxShadow{color(QStringLiteral("thumbShadow")), QPointF(0, 1), 3, 0});
}

int EpubReaderLook::swipeStep(double moved, double velocity, double pageSize, int page, int pageCount)
{
    // Without the size check a page size of 0 would make the threshold 0 and count even a
    // motionless touch as far.
    const bool far = pageSize > 0 && std::abs(moved) >= 0.2 * pageSize;
    // The speed counts only in the direction of the drag: 30 px left at 600 px/s left turns the
    // page, but flicked back right at the end it does not. A drag that is already far turns
    // whatever its speed.
    const bool quick = std::abs(velocity) > 500 && std::abs(moved) > 0 && (velocity < 0) == (moved < 0);
    if (!far && !quick)
        return 0;
    // The drag's sign picks the direction, and the page limits turn a step past either end into 0.
    // With no pages at all, both directions give 0.
    if (moved < 0)
        return page < pageCount - 1 ? 1 : 0;
    return page > 0 ? -1 : 0;
}

int EpubReaderLook::keyPageStep(int key, int modifiers)
{
    // Shift is not in the mask, so Shift with Space still turns one page on.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return -1;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        return 1;
    default:
        return 0;
    }
}

QColor EpubReaderLook::barSurface(bool dark)
{
    return withAlpha(barFill(dark), 0.97);
}

// The border colour at 30 % and 20 % of full: the dark theme's border is itself see-through, and
// scaling its alpha would leave a hairline of 6 % that no one sees.
QColor EpubReaderLook::barBorder(bool dark) { return withAlpha(DesignTokens::getThemeBorderColor(dark), 0.3); }

QColor EpubReaderLook::dividerColor(bool dark) { return withAlpha(DesignTokens::getThemeBorderColor(dark), 0.2); }

QColor EpubReaderLook::trackInactive(bool dark) { return DesignTokens::getThemeBorderColor(dark); }

QColor EpubReaderLook::footerColor(const QColor &text) { return withAlpha(text, 0.5); }

QString EpubReaderLook::markedPassage(const QString &text, int start, int end, const QColor &colour,
                                      const QColor &background)
{
    const int length = int(text.size());
    // The start is clamped first because it is the lower bound for the end; an end before the
    // start then marks nothing. For "Hello world" with 6 and 20, the end becomes 11 and "world" is
    // marked.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    // Cuts first and escapes afterwards, as the offsets count units of the plain text and escaping
    // lengthens it.
    const auto part = [&](int from, int to) { return text.mid(from, to - from).toHtmlEscaped(); };
    // One arg() call fills every place in a single pass, so a "%2" within the book's text is left
    // alone. The background keeps its alpha, the text colour drops it.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1<span style=\"color:%3; background-color:%4; "
                          "font-weight:600\">%2</span>%5</span>")
        .arg(part(0, start), part(start, end), colour.name(QColor::HexRgb), background.name(QColor::HexArgb),
             part(end, length));
}

QColor EpubReaderLook::drawerAccent(bool dark) { return dark ? QColor(Qt::white) : DesignTokens::primary(); }

QColor EpubReaderLook::drawerHighlight(bool dark) { return withAlpha(drawerAccent(dark), 0.1); }

QVariantList EpubReaderLook::backgroundPresets()
{
    // Looks the colour up without a theme, so the presets are the same in light and dark mode.
    const auto preset = [](const QString &name, const QString &colour) {
        return QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("colour"), color(colour)}};
    };
    return {preset(QStringLiteral("纯白"), QStringLiteral("presetWhite")), preset(QStringLiteral("米黄"), QStringLiteral("presetBeige")),
            preset(QStringLiteral("护眼"), QStringLiteral("presetGreen")), preset(QStringLiteral("夜间"), QStringLiteral("presetNight"))};
}

double EpubReaderLook::relativeLuminance(const QColor &colour)
{
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor EpubReaderLook::checkColor(const QColor &preset)
{
    // The threshold applies to linear light, not to the channel value: a grey of 187 gives about
    // 0.497 and a white mark, 188 about 0.503 and a black one.
    return relativeLuminance(preset) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QVariantList EpubReaderLook::noteColors()
{
    QVariantList colours;
    for (const QString &name : noteColorNames()) {
        const QColor colour = color(name);
        // `value` is the same colour packed as 0xAARRGGBB, unsigned so that an opaque colour does
        // not turn negative.
        colours << QVariantMap{{QStringLiteral("colour"), colour}, {QStringLiteral("value"), quint32(colour.rgba())}};
    }
    return colours;
}

QVariantMap EpubReaderLook::sliderRanges()
{
    // Each step divides its range evenly, so both ends can be reached: 11 font sizes and 7 line
    // heights.
    return {{QStringLiteral("fontMin"), 12.0},  {QStringLiteral("fontMax"), 32.0},  {QStringLiteral("fontStep"), 2.0},
            {QStringLiteral("lineMin"), 1.0},   {QStringLiteral("lineMax"), 2.5},   {QStringLiteral("lineStep"), 0.25}};
}
