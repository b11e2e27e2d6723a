/*
 * Computes the completion screen's button labels, its count-up number and the place and look of
 * each burst piece at a given timeline progress. sparkles() and ribbons() work out their pieces
 * afresh on each call, with no memory of the last frame, so progress values can be sampled in any
 * order. sparklesAt() and ribbonsAt() pass the results through toVariant() for QML. The palette
 * colours and ribbon courses are built on first use and then kept.
 */
#include "completion_rules.h"

#include "particle_effect_widget.h"

#include "design/palette.h"

#include <QVariantMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

const Palette &palette()
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/vocabulary_learning/palette.json"));
    return palette;
}

// The palette's `prefix`1 .. `prefix``count`, in order; the same in the light and the dark look.
QList<QColor> completionColors(const QString &prefix, int count)
{
    QList<QColor> colors;
    for (int i = 1; i <= count; ++i)
        colors.append(palette().color(prefix + QString::number(i)));
    return colors;
}

// The three draws of every ribbon, each from a source seeded with the ribbon's index, so a ribbon
// keeps its course from frame to frame.
struct RibbonCourse
{
    double u1, u2, u3;
};

const std::array<RibbonCourse, CompletionRules::ribbonCount> &ribbonCourses()
{
    static const auto courses = [] {
        std::array<RibbonCourse, CompletionRules::ribbonCount> all{};
        for (int i = 0; i < CompletionRules::ribbonCount; ++i) {
            // The three draws come from one sequence, so their order is part of a ribbon's course:
            // swapping u1 and u2 would change both its direction and its reach.
            SeededParticleRandom random{quint32(i)};
            all[std::size_t(i)].u1 = random.nextDouble();
            all[std::size_t(i)].u2 = random.nextDouble();
            all[std::size_t(i)].u3 = random.nextDouble();
        }
        return all;
    }();
    return courses;
}

QVariantList toVariant(const QList<BurstPiece> &pieces)
{
    QVariantList list;
    list.reserve(pieces.size());
    for (const BurstPiece &piece : pieces)
        list.append(QVariantMap{{QStringLiteral("x"), piece.x},
                                {QStringLiteral("y"), piece.y},
                                {QStringLiteral("opacity"), piece.opacity},
                                {QStringLiteral("scale"), piece.scale},
                                {QStringLiteral("rotation"), piece.rotation * 180 / kPi},
                                {QStringLiteral("color"), piece.color},
                                {QStringLiteral("shape"), piece.shape}});
    return list;
}

} // namespace

QString CompletionRules::mainButtonLabel(bool isReview)
{
    return isReview ? QStringLiteral("完成学习") : QStringLiteral("先去复习");
}

QString CompletionRules::secondaryButtonLabel(bool isReview, bool hasReviewAgain, bool hasLearnAgain)
{
    if (isReview)
        return hasReviewAgain ? QStringLiteral("再次复习") : QString();
    return hasLearnAgain ? QStringLiteral("再次学习") : QString();
}

int CompletionRules::countUp(int total, double s) { return int(std::trunc(std::clamp(s, 0.0, 1.0) * total)); }

const QStringList &CompletionRules::colorNames()
{
    static const QStringList names{QStringLiteral("confetti1"), QStringLiteral("confetti2"), QStringLiteral("confetti3"),
                                   QStringLiteral("confetti4"), QStringLiteral("confetti5"), QStringLiteral("confetti6"),
                                   QStringLiteral("sparkle1"),  QStringLiteral("sparkle2"),  QStringLiteral("sparkle3"),
                                   QStringLiteral("sparkle4")};
    return names;
}

const QList<QColor> &CompletionRules::confettiColors()
{
    static const QList<QColor> colors = completionColors(QStringLiteral("confetti"), 6);
    return colors;
}

QList<BurstPiece> CompletionRules::sparkles(double v)
{
    QList<BurstPiece> pieces;
    if (v < 0.2)
        return pieces;
    static const QList<QColor> colors = completionColors(QStringLiteral("sparkle"), 4);
    const double t = (v - 0.2) / 0.8;
    const double reach = 100 + 50 * t;
    for (int i = 0; i < sparkleCount; ++i) {
        const double lead = double(i) / sparkleCount;
        // Each sparkle starts i/16 of the way in, but all finish at t = 1. At v = 0.6, t is 0.5:
        // sparkle 0 is at p = 0.5, sparkle 4 at 0.25 / 0.75 = 1/3, and sparkle 8 is just starting.
        // lead stays below 1, so the divisor is never zero.
        const double p = std::clamp((t - lead) / (1 - lead), 0.0, 1.0);
        const double angle = i * 22.5 * kPi / 180;
        BurstPiece piece;
        piece.x = 128 + std::cos(angle) * reach * p;
        piece.y = 128 + std::sin(angle) * reach * p;
        // Rises to 1 by p = 0.5 and falls back to 0 at p = 1, so sparkles that are waiting or
        // finished are still in the list but invisible.
        piece.opacity = std::clamp(std::clamp(2 * p, 0.0, 1.0) * std::clamp(1 - 2 * (p - 0.5), 0.0, 1.0), 0.0, 1.0);
        piece.scale = 0.3 + 0.7 * p;
        piece.rotation = 2 * kPi * p;
        piece.color = colors[i % 4];
        piece.color.setAlphaF(0.95f);
        pieces.append(piece);
    }
    return pieces;
}

QList<BurstPiece> CompletionRules::ribbons(double v)
{
    QList<BurstPiece> pieces;
    if (v < 0.1)
        return pieces;
    const double t = (v - 0.1) / 0.9;
    // The throw grows with f and the fall with f squared, which bends a straight flight into an
    // arc. At v = 0.55, t is 0.5 and f is 0.75: a ribbon is 60 + 90 * u2 out from the start and
    // has dropped a further 70.3.
    const double f = 1.5 * t;
    for (int i = 0; i < ribbonCount; ++i) {
        const RibbonCourse &course = ribbonCourses()[std::size_t(i)];
        const double angle = 2 * kPi * course.u1;
        const double travel = (80 + 120 * course.u2) * f;
        BurstPiece piece;
        piece.x = 135 + std::cos(angle) * travel;
        piece.y = 135 + std::sin(angle) * travel + 125 * f * f;
        piece.scale = std::clamp(1 - 0.5 * t, 0.0, 1.0);
        // Reaches 0 at t = 1 / 1.2, which is v = 0.85, so the ribbons have faded out before the
        // timeline ends.
        piece.opacity = std::clamp(1 - 1.2 * t, 0.0, 1.0);
        piece.rotation = 6 * kPi * t + 2 * course.u3;
        piece.color = confettiColors().at(i % 6);
        piece.shape = i % 3;
        pieces.append(piece);
    }
    return pieces;
}

QVariantList CompletionRules::sparklesAt(double v) { return toVariant(sparkles(v)); }

QVariantList CompletionRules::ribbonsAt(double v) { return toVariant(ribbons(v)); }
