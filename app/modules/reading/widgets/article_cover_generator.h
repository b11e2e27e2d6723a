#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

class QPainter;

// The pattern's own random values and the noise of one cover, drawn once per article id.
struct CoverPatternConfig
{
    struct Dot
    {
        double x = 0;
        double y = 0;
        double radius = 0;
    };
    struct NoisePoint
    {
        double x = 0;
        double y = 0;
        double r = 0;
    };

    // "russian_typography"
    int letterIndex = 0;
    double offsetX = 0;
    double offsetY = 0;
    double rotation = 0;
    // "geometric_glow"
    std::array<bool, 3> curveDirections{};
    std::array<Dot, 5> dotPositions{};
    // "modern_circles"
    double centerX = 0;
    double centerY = 0;
    // "elegant_waves"
    std::array<double, 3> waveOffsets{};
    // Every pattern: 200 points, each member in [0, 1).
    std::vector<NoisePoint> noisePoints;
};

struct CoverConfig
{
    QList<QColor> colors;
    int direction = 0; // index into the direction table
    QString patternType;
    CoverPatternConfig patternConfig;
};

// One layer of a cover: draws into a box of `size` logical pixels (the painter's transform maps
// them to the device's pixels, `devicePixelRatio` of them per logical pixel).
class CoverPainter
{
public:
    virtual ~CoverPainter() = default;
    virtual void paint(QPainter &painter, QSizeF size, double devicePixelRatio) const = 0;
};

// The pseudo-random source of the covers: the standard's mt19937, whose output is fixed, with
// our own mappings to ranges (the standard distributions differ between libraries), so an id
// gives the same cover in every run and on every build.
class CoverRandom
{
public:
    explicit CoverRandom(std::uint32_t seed) : m_engine(seed) {}
    // Uniform in [0, n).
    int nextInt(int n) { return int(m_engine() % std::uint32_t(n)); }
    // Uniform in [0, 1).
    double nextDouble() { return double(m_engine()) / 4294967296.0; }
    bool nextBool() { return (m_engine() & 1U) != 0; }

private:
    std::mt19937 m_engine;
};

// Draws an article's cover from its id: a gradient from a fixed table of 20 schemes in one of 4
// directions, one of 8 decorative patterns, a fine noise and a dark vignette. The choice is
// seeded by the sum of the id's UTF-16 code units, so an article always gets the same cover; a
// configuration is computed once per id and kept for the run.
class ArticleCoverGenerator
{
public:
    ArticleCoverGenerator() = delete;

    static constexpr int noisePointCount = 200;
    static constexpr int letterCount = 29;

    static const std::array<std::array<QRgb, 3>, 20> &_gradientSchemes();
    // The number of colours of scheme `index` (2, or 3 for scheme 19).
    static int schemeSize(int index);
    // {"begin", "end"} of each direction as fractions of the box.
    static const std::array<std::pair<QPointF, QPointF>, 4> &_gradientDirections();
    static const QStringList &_decorativePatterns();
    // "А" ... "Я" without Ё, Й, Ъ and Ь.
    static const QStringList &letters();

    static std::uint32_t seedOf(const QString &id);
    // The cached configuration of `id`, computed on first use.
    static const CoverConfig &_getCoverConfig(const QString &id);
    // The number of ids whose configuration has been computed.
    static int cachedConfigCount();

    // The cover of `id` in a box of `size` logical pixels at `devicePixelRatio`.
    static QImage generateCover(const QString &id, QSizeF size, double devicePixelRatio = 1.0);
    // The painter of a pattern type (the aura's for a type it does not know), drawing from the
    // configuration or the gradient's colours; it keeps references to them.
    static std::unique_ptr<CoverPainter> _buildDecorativePattern(const QString &type, const CoverPatternConfig &config,
                                                                 const QList<QColor> &colors);

private:
    static CoverConfig computeConfig(const QString &id);
    static QHash<QString, CoverConfig> &_coverConfigCache();
};
