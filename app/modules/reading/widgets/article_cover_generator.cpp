/*
 * Paints an article's cover from nothing but its id, so an id keeps its look from one run to the
 * next. computeConfig() seeds a random sequence from the id and draws the colours, direction,
 * pattern and noise from it in a fixed order; the result is cached per id. generateCover() then
 * paints bottom to top: gradient, one decorative pattern, noise, vignette. The painters work in
 * logical units on a painter already scaled to device pixels, and those that take a configuration
 * or colours hold references, so that data must outlive them.
 */
#include "article_cover_generator.h"

#include "utils/app_fonts.h"
#include "utils/image_blur.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Replaces the colour's alpha rather than multiplying it, and clamps the value to 0..1 first.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

// Draws `draw` on a transparent layer over the box, padded so the blur has room, blurs it by
// `sigma` logical pixels and puts it on `painter`.
template<typename Draw>
void blurredLayer(QPainter &painter, QSizeF size, double dpr, double sigma, Draw draw)
{
    // Three sigma hold nearly all of a Gaussian's spread. The pad is in device pixels: sigma 4 at
    // ratio 2 gives 24 on each side.
    const int pad = int(std::ceil(3 * sigma * dpr));
    QImage layer(int(std::ceil(size.width() * dpr)) + 2 * pad, int(std::ceil(size.height() * dpr)) + 2 * pad,
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the blur changes the image's pixels.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        // Shift first, scale second: the pad is already in device pixels and must not be
        // multiplied by the ratio.
        p.translate(pad, pad);
        p.scale(dpr, dpr);
        draw(p);
    }
    ImageBlur::gaussian(layer, sigma * dpr);
    painter.save();
    // The layer is in device pixels, so the caller's scale must not apply to it again. This
    // expects the cover's top left corner at the device's origin.
    painter.resetTransform();
    painter.drawImage(QPointF(-pad, -pad), layer);
    painter.restore();
}

// The fine noise over every cover.
class NoisePainter final : public CoverPainter
{
public:
    explicit NoisePainter(const std::vector<CoverPatternConfig::NoisePoint> &noisePoints) : points(noisePoints) {}
    void paint(QPainter &p, QSizeF size, double) const override;

private:
    // A reference, not a copy: the points must outlive the painter, as the cached configuration
    // does in generateCover().
    const std::vector<CoverPatternConfig::NoisePoint> &points;
};

void NoisePainter::paint(QPainter &p, QSizeF size, double) const
{
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Qt::white, 0.03));
    // Positions are fractions of the box, but the radius is in logical pixels, so the specks do
    // not grow with the cover.
    for (const auto &point : points)
        p.drawEllipse(QPointF(point.x * size.width(), point.y * size.height()), 1.5 * point.r, 1.5 * point.r);
}

// Three large, soft discs in the scheme's own colours, laid over each other.
class AuraGradientPatternPainter final : public CoverPainter
{
public:
    explicit AuraGradientPatternPainter(const QList<QColor> &gradientColors) : colors(gradientColors) {}
    void paint(QPainter &p, QSizeF size, double dpr) const override;

private:
    const QList<QColor> &colors;
};

void AuraGradientPatternPainter::paint(QPainter &p, QSizeF size, double dpr) const
{
    const double w = size.width();
    const double h = size.height();
    // Short colour lists are filled up: with two colours the third disc takes the first one again,
    // and missing first or second colours become white.
    const QColor first = colors.value(0, Qt::white);
    const QColor second = colors.size() >= 2 ? colors.at(1) : QColor(Qt::white);
    const QColor third = colors.size() >= 3 ? colors.at(2) : first;
    struct Disc
    {
        QPointF centre;
        QColor color;
        double radius;
    };
    const Disc discs[] = {
        {{0.2 * w, 0.3 * h}, withOpacity(first, 0.6), 0.6 * w},
        {{0.8 * w, 0.7 * h}, withOpacity(second, 0.5), 0.5 * w},
        {{0.5 * w, 0.5 * h}, withOpacity(third, 0.4), 0.4 * w},
    };
    for (const Disc &disc : discs) {
        // Each disc is blurred on its own layer and then laid over the earlier ones. The sigma is
        // fixed in logical pixels while the radii follow the width: 54, 45 and 36 on a cover 90
        // wide.
        blurredLayer(p, size, dpr, 60, [&](QPainter &layer) {
            layer.setPen(Qt::NoPen);
            layer.setBrush(disc.color);
            layer.drawEllipse(disc.centre, disc.radius, disc.radius);
        });
    }
}

// One oversized, faint letter, turned about the cover's middle and partly running off its edges.
class RussianTypographyPatternPainter final : public CoverPainter
{
public:
    explicit RussianTypographyPatternPainter(const CoverPatternConfig &patternConfig) : config(patternConfig) {}
    void paint(QPainter &p, QSizeF size, double) const override;

private:
    const CoverPatternConfig &config;
};

void RussianTypographyPatternPainter::paint(QPainter &p, QSizeF size, double) const
{
    const double w = size.width();
    const double h = size.height();
    // The remainder keeps the index below letterCount, which in turn must not exceed the length of
    // letters().
    const QString letter = ArticleCoverGenerator::letters().at(config.letterIndex % ArticleCoverGenerator::letterCount);
    QFont font(AppFonts::family(QStringLiteral("Roboto")));
    // A font's pixel size must be above zero, hence the lower bound for very flat covers.
    font.setPixelSize(std::max(1, int(std::round(1.2 * h))));
    font.setWeight(QFont::Black);
    const QFontMetricsF metrics(font);
    const double letterWidth = metrics.horizontalAdvance(letter);
    const double letterHeight = metrics.height();
    // Saved and restored because the noise and the vignette are painted later with the same
    // painter and must not be turned.
    p.save();
    p.translate(w / 2, h / 2);
    // The stored value becomes an angle around zero: 0.5 gives no turn, 1 gives 0.25 radians or
    // about 14 degrees, 0 the same the other way.
    p.rotate(((config.rotation - 0.5) * 0.5) * 180.0 / M_PI);
    p.translate(-w / 2, -h / 2);
    // With offsetX at 0.5 the two shares of the width cancel out and the letter's advance ends
    // exactly at the right edge; larger values push it out.
    const double x = w - letterWidth - 0.2 * w + 0.4 * w * config.offsetX;
    const double y = h - letterHeight - 0.1 * h + 0.3 * h * config.offsetY;
    p.setFont(font);
    p.setPen(withOpacity(Qt::white, 0.15));
    // drawText() takes the baseline, so the ascent is added to the top edge computed above.
    p.drawText(QPointF(x, y + metrics.ascent()), letter);
    p.restore();
}

// Three glowing S-shaped lines across the cover with soft dots over them.
class GeometricGlowPatternPainter final : public CoverPainter
{
public:
    explicit GeometricGlowPatternPainter(const CoverPatternConfig &patternConfig) : config(patternConfig) {}
    void paint(QPainter &p, QSizeF size, double dpr) const override;

private:
    const CoverPatternConfig &config;
};

void GeometricGlowPatternPainter::paint(QPainter &p, QSizeF size, double dpr) const
{
    const double w = size.width();
    const double h = size.height();
    const auto curves = [&](QPainter &layer) {
        layer.setBrush(Qt::NoBrush);
        layer.setPen(QPen(withOpacity(Qt::white, 0.3), 1.5));
        for (int i = 0; i < 3; ++i) {
            const double y = (0.3 + 0.2 * i) * h;
            // The sign swaps which half bends up. At height 120 the first line starts at y 36;
            // with a true direction its control points lie at 12 and then 60, so it rises before
            // it dips.
            const double s = config.curveDirections[std::size_t(i)] ? 1 : -1;
            QPainterPath path(QPointF(0, y));
            path.cubicTo(QPointF(0.3 * w, y - s * 0.2 * h), QPointF(0.7 * w, y + s * 0.2 * h), QPointF(w, y));
            layer.drawPath(path);
        }
    };
    // The solid-style glow: the blurred strokes, and the strokes themselves over them.
    blurredLayer(p, size, dpr, 4, curves);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    curves(p);
    p.restore();
    // Unlike the lines, the dots exist only in their blurred form. A stored radius of 0.5 gives 4
    // logical pixels before the blur.
    blurredLayer(p, size, dpr, 8, [&](QPainter &layer) {
        layer.setPen(Qt::NoPen);
        layer.setBrush(withOpacity(Qt::white, 0.6));
        for (const auto &dot : config.dotPositions)
            layer.drawEllipse(QPointF(dot.x * w, dot.y * h), 2 + 4 * dot.radius, 2 + 4 * dot.radius);
    });
}

class ModernCirclesPatternPainter final : public CoverPainter
{
public:
    explicit ModernCirclesPatternPainter(const CoverPatternConfig &patternConfig) : config(patternConfig) {}
    void paint(QPainter &p, QSizeF size, double) const override;

private:
    const CoverPatternConfig &config;
};

void ModernCirclesPatternPainter::paint(QPainter &p, QSizeF size, double) const
{
    const double w = size.width();
    const double h = size.height();
    // The stored centre is pulled toward the middle: 0 lands at 0.3 of the side and 1 at 0.7.
    const QPointF centre((0.5 + 0.4 * (config.centerX - 0.5)) * w, (0.5 + 0.4 * (config.centerY - 0.5)) * h);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // The rings fade as they grow, from opacity 0.1 at 0.2 of the width to 0.04 at 0.8. What
        // reaches past the cover is cut by the clip set in generateCover().
        p.setPen(QPen(withOpacity(Qt::white, 0.1 - 0.015 * i), 1));
        const double radius = (0.2 + 0.15 * i) * w;
        p.drawEllipse(centre, radius, radius);
    }
}

// Three translucent bands, each filled from a curved upper edge down to the bottom.
class ElegantWavesPatternPainter final : public CoverPainter
{
public:
    explicit ElegantWavesPatternPainter(const CoverPatternConfig &patternConfig) : config(patternConfig) {}
    void paint(QPainter &p, QSizeF size, double) const override;

private:
    const CoverPatternConfig &config;
};

void ElegantWavesPatternPainter::paint(QPainter &p, QSizeF size, double) const
{
    const double w = size.width();
    const double h = size.height();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QPainterPath band(QPointF(0, h));
        band.lineTo(0, (0.6 + 0.1 * i) * h);
        // At height 120 and offset 0.5 the first band runs from y 72 to 84 with its control point
        // at 28. The 40 is in logical pixels and does not follow the height.
        band.quadTo(QPointF(0.5 * w, (0.4 + 0.1 * i) * h - 40 * config.waveOffsets[std::size_t(i)]),
                    QPointF(w, (0.7 + 0.1 * i) * h));
        band.lineTo(w, h);
        band.closeSubpath();
        // The bands overlap, so their whites add up toward the bottom.
        p.setBrush(withOpacity(Qt::white, 0.05 + 0.03 * i));
        p.drawPath(band);
    }
}

// A quiet grid of small dots.
class MinimalistDotsPatternPainter final : public CoverPainter
{
public:
    void paint(QPainter &p, QSizeF size, double) const override;
};

void MinimalistDotsPatternPainter::paint(QPainter &p, QSizeF size, double) const
{
    // The lower bound keeps the grid from getting too dense and the loops moving forward: width 90
    // gives 11.25, width 56 gives 10 instead of 7.
    const double step = std::max(10.0, size.width() / 8);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Qt::white, 0.12));
    for (double y = step / 2; y < size.height(); y += step)
        for (double x = step / 2; x < size.width(); x += step)
            p.drawEllipse(QPointF(x, y), 1.2, 1.2);
}

// A light sheen from the top fading out toward the middle.
class GradientOverlayPatternPainter final : public CoverPainter
{
public:
    void paint(QPainter &p, QSizeF size, double) const override;
};

void GradientOverlayPatternPainter::paint(QPainter &p, QSizeF size, double) const
{
    // Past its end a linear gradient goes on with its last stop, here fully transparent, so the
    // lower 40 % stay unchanged.
    QLinearGradient sheen(QPointF(0, 0), QPointF(0, size.height() * 0.6));
    sheen.setColorAt(0, withOpacity(Qt::white, 0.18));
    sheen.setColorAt(1, withOpacity(Qt::white, 0));
    p.fillRect(QRectF(QPointF(0, 0), size), sheen);
}

// Rays from the upper right corner.
class RadialPatternPainter final : public CoverPainter
{
public:
    void paint(QPainter &p, QSizeF size, double) const override;
};

void RadialPatternPainter::paint(QPainter &p, QSizeF size, double) const
{
    const QPointF origin(size.width(), 0);
    // The diagonal is the longest distance inside the box, so each ray gets across it.
    const double reach = std::hypot(size.width(), size.height());
    p.setPen(QPen(withOpacity(Qt::white, 0.08), 1));
    for (int i = 0; i <= 12; ++i) {
        // With y growing downward, the 13 rays fan from straight down (90 degrees) to straight
        // left (180) in steps of 7.5 degrees.
        const double angle = M_PI / 2 + (M_PI / 2) * i / 12.0;
        p.drawLine(origin, origin + QPointF(std::cos(angle) * reach, std::sin(angle) * reach));
    }
}

} // namespace

const std::array<std::array<QRgb, 3>, 20> &ArticleCoverGenerator::_gradientSchemes()
{
    // A 0 in the third place marks an unused slot; read as a colour it would be fully transparent,
    // so loops must stop at schemeSize().
    static const std::array<std::array<QRgb, 3>, 20> schemes{{
        {0xFF1A2980, 0xFF26D0CE, 0}, {0xFF00C9FF, 0xFF92FE9D, 0}, {0xFF2C3E50, 0xFFFD746C, 0},
        {0xFF2193B0, 0xFF6DD5ED, 0}, {0xFF141E30, 0xFF243B55, 0}, {0xFFFF9966, 0xFFFF5E62, 0},
        {0xFF134E5E, 0xFF71B280, 0}, {0xFF4776E6, 0xFF8E54E9, 0}, {0xFFFDC830, 0xFFF37335, 0},
        {0xFF232526, 0xFF414345, 0}, {0xFFEB3349, 0xFFF45C43, 0}, {0xFF373B44, 0xFF4286F4, 0},
        {0xFFDA22FF, 0xFF9733EE, 0}, {0xFF304352, 0xFFD7D2CC, 0}, {0xFF56AB2F, 0xFFA8E063, 0},
        {0xFFE0EAFC, 0xFFCFDEF3, 0}, {0xFFE53935, 0xFFE35D5B, 0}, {0xFF654EA3, 0xFFEAAFC8, 0},
        {0xFF7F7FD5, 0xFF86A8E7, 0xFF91EAE4}, {0xFF000000, 0xFF434343, 0},
    }};
    return schemes;
}

// Tied to the table's order: row 18 is the one with three colours, so moving rows means changing
// this index.
int ArticleCoverGenerator::schemeSize(int index) { return index == 18 ? 3 : 2; }

const std::array<std::pair<QPointF, QPointF>, 4> &ArticleCoverGenerator::_gradientDirections()
{
    static const std::array<std::pair<QPointF, QPointF>, 4> directions{{
        {{0, 0}, {1, 1}},     // top left to bottom right
        {{1, 0}, {0, 1}},     // top right to bottom left
        {{0.5, 0}, {0.5, 1}}, // top centre to bottom centre
        {{0, 1}, {1, 0}},     // bottom left to top right
    }};
    return directions;
}

const QStringList &ArticleCoverGenerator::_decorativePatterns()
{
    // computeConfig() picks by position, so reordering gives existing ids other covers. The names
    // are compared again there and in _buildDecorativePattern() and must match in all three
    // places.
    static const QStringList patterns{
        QStringLiteral("aura_gradient"),  QStringLiteral("russian_typography"), QStringLiteral("geometric_glow"),
        QStringLiteral("modern_circles"), QStringLiteral("elegant_waves"),      QStringLiteral("minimalist_dots"),
        QStringLiteral("gradient_overlay"), QStringLiteral("radial_pattern"),
    };
    return patterns;
}

const QStringList &ArticleCoverGenerator::letters()
{
    // These are 29 entries, and computeConfig() draws its index with letterCount, so the two have
    // to change together.
    static const QStringList all = QStringLiteral("А Б В Г Д Е Ж З И К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ы Э Ю Я")
                                       .split(u' ');
    return all;
}

std::uint32_t ArticleCoverGenerator::seedOf(const QString &id)
{
    // Adds up the UTF-16 units: "mock_1" gives 570 and an empty id 0. The order of the characters
    // does not count, so "12" and "21" both give 99 and share a look.
    std::uint32_t sum = 0;
    for (const QChar unit : id)
        sum += unit.unicode();
    return sum;
}

QHash<QString, CoverConfig> &ArticleCoverGenerator::_coverConfigCache()
{
    // The id alone is enough as key, because a configuration holds no cover size; one entry serves
    // the same cover at different sizes.
    static QHash<QString, CoverConfig> cache;
    return cache;
}

int ArticleCoverGenerator::cachedConfigCount() { return int(_coverConfigCache().size()); }

CoverConfig ArticleCoverGenerator::computeConfig(const QString &id)
{
    // The draws below form one sequence, so adding, removing or reordering one changes what the
    // later ones yield.
    CoverRandom random(seedOf(id));
    CoverConfig config;
    const int scheme = random.nextInt(20);
    // Only the used slots are copied, so the list's size is the true number of colours for the
    // gradient and the discs.
    for (int i = 0; i < schemeSize(scheme); ++i)
        config.colors << QColor::fromRgba(_gradientSchemes()[std::size_t(scheme)][std::size_t(i)]);
    config.direction = random.nextInt(4);
    config.patternType = _decorativePatterns().at(random.nextInt(8));

    CoverPatternConfig &pattern = config.patternConfig;
    // Only the chosen pattern takes its parameters from the sequence; four of the patterns take
    // none. The noise comes afterwards and so depends on how many were taken.
    if (config.patternType == QLatin1String("russian_typography")) {
        pattern.letterIndex = random.nextInt(letterCount);
        pattern.offsetX = random.nextDouble();
        pattern.offsetY = random.nextDouble();
        pattern.rotation = random.nextDouble();
    } else if (config.patternType == QLatin1String("geometric_glow")) {
        for (bool &direction : pattern.curveDirections)
            direction = random.nextBool();
        for (auto &dot : pattern.dotPositions) {
            dot.x = random.nextDouble();
            dot.y = random.nextDouble();
            dot.radius = random.nextDouble();
        }
    } else if (config.patternType == QLatin1String("modern_circles")) {
        pattern.centerX = random.nextDouble();
        pattern.centerY = random.nextDouble();
    } else if (config.patternType == QLatin1String("elegant_waves")) {
        for (double &offset : pattern.waveOffsets)
            offset = random.nextDouble();
    }
    pattern.noisePoints.resize(noisePointCount);
    for (auto &point : pattern.noisePoints) {
        point.x = random.nextDouble();
        point.y = random.nextDouble();
        point.r = random.nextDouble();
    }
    return config;
}

const CoverConfig &ArticleCoverGenerator::_getCoverConfig(const QString &id)
{
    QHash<QString, CoverConfig> &cache = _coverConfigCache();
    auto found = cache.find(id);
    if (found == cache.end())
        found = cache.insert(id, computeConfig(id));
    // The reference points into the hash, and a later insert may move its entries, so it should
    // not be kept beyond the current painting.
    return *found;
}

std::unique_ptr<CoverPainter> ArticleCoverGenerator::_buildDecorativePattern(const QString &type,
                                                                             const CoverPatternConfig &config,
                                                                             const QList<QColor> &colors)
{
    if (type == QLatin1String("aura_gradient"))
        return std::make_unique<AuraGradientPatternPainter>(colors);
    if (type == QLatin1String("russian_typography"))
        return std::make_unique<RussianTypographyPatternPainter>(config);
    if (type == QLatin1String("geometric_glow"))
        return std::make_unique<GeometricGlowPatternPainter>(config);
    if (type == QLatin1String("modern_circles"))
        return std::make_unique<ModernCirclesPatternPainter>(config);
    if (type == QLatin1String("elegant_waves"))
        return std::make_unique<ElegantWavesPatternPainter>(config);
    if (type == QLatin1String("minimalist_dots"))
        return std::make_unique<MinimalistDotsPatternPainter>();
    if (type == QLatin1String("gradient_overlay"))
        return std::make_unique<GradientOverlayPatternPainter>();
    if (type == QLatin1String("radial_pattern"))
        return std::make_unique<RadialPatternPainter>();
    // An unknown name still gives a painter, which matters because generateCover() uses the result
    // without a null check.
    return std::make_unique<AuraGradientPatternPainter>(colors);
}

QImage ArticleCoverGenerator::generateCover(const QString &id, QSizeF size, double devicePixelRatio)
{
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rounded up so that a partial pixel is covered, and at least 1 because an image with a zero
    // side is null: 90.5 wide at ratio 1.5 gives 136.
    const QSize pixels(std::max(1, int(std::ceil(size.width() * dpr))), std::max(1, int(std::ceil(size.height() * dpr))));
    // The image keeps its own ratio at 1 here, since the scale below and blurredLayer() count in
    // its real pixels; ArticleCover sets the ratio afterwards.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A box without area gives a transparent image and adds nothing to the cache.
    if (size.isEmpty())
        return image;
    const CoverConfig &config = _getCoverConfig(id);
    const double w = size.width();
    const double h = size.height();

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(dpr, dpr);
    const QRectF box(0, 0, w, h);
    p.setClipRect(box);

    const auto &[begin, end] = _gradientDirections()[std::size_t(config.direction)];
    QLinearGradient gradient(QPointF(begin.x() * w, begin.y() * h), QPointF(end.x() * w, end.y() * h));
    // The stops are spread evenly, at 0 and 1 for two colours and at 0, 0.5 and 1 for three. A
    // single colour is handled apart to avoid dividing by zero.
    for (int i = 0; i < config.colors.size(); ++i)
        gradient.setColorAt(config.colors.size() == 1 ? 0 : double(i) / (config.colors.size() - 1), config.colors.at(i));
    p.fillRect(box, gradient);

    _buildDecorativePattern(config.patternType, config.patternConfig, config.colors)->paint(p, size, dpr);
    NoisePainter(config.patternConfig.noisePoints).paint(p, size, dpr);

    // On a cover of 90 by 120 the radius is 108 and the darkening starts 64.8 from the middle, so
    // only the areas near the corners, up to 75 away, are touched, with at most about 3.5 % black.
    const double radius = 1.2 * std::min(w, h);
    QRadialGradient vignette(QPointF(w / 2, h / 2), radius);
    vignette.setColorAt(0.6, Qt::transparent);
    vignette.setColorAt(1.0, withOpacity(Qt::black, 0.15));
    vignette.setColorAt(0.0, Qt::transparent);
    p.fillRect(box, vignette);
    return image;
}
