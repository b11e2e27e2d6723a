#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// One piece of the trophy's bursts at one moment, in the trophy's 280 × 280 box: the top left
// corner of the piece, its opacity, scale, rotation (radians), colour and shape.
struct BurstPiece
{
    double x = 0;
    double y = 0;
    double opacity = 0;
    double scale = 1;
    double rotation = 0;
    QColor color;
    // Ribbons: 0 a 10 × 5 strip, 1 an 8 px dot, 2 an 8 × 8 diamond. Sparkles: always 0.
    int shape = 0;
};

// The decisions of the completion screen's views: the buttons' labels, the count-up and the
// trophy's bursts at a given progress of the bursts' timeline.
class CompletionRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString shareButtonLabel READ shareButtonLabel CONSTANT)
    Q_PROPERTY(QString statsLabel READ statsLabel CONSTANT)
    Q_PROPERTY(QString adjustTargetLabel READ adjustTargetLabel CONSTANT)
    Q_PROPERTY(int sparkleCount MEMBER sparkleCount CONSTANT)
    Q_PROPERTY(int ribbonCount MEMBER ribbonCount CONSTANT)
    Q_PROPERTY(double boxSize MEMBER boxSize CONSTANT)

public:
    static constexpr int sparkleCount = 16;
    static constexpr int ribbonCount = 40;
    static constexpr double boxSize = 280;

    using QObject::QObject;
    static CompletionRules *create(QQmlEngine *, QJSEngine *) { return new CompletionRules; }

    static QString shareButtonLabel() { return QStringLiteral("晒晒我的学习成就"); }
    static QString statsLabel() { return QStringLiteral("本次学习单词"); }
    // The statistics card's label when its count is of the questions asked, a word answered wrong
    // counted again for each time it came back.
    static QString questionsLabel() { return QStringLiteral("本次答题数"); }
    static QString adjustTargetLabel() { return QStringLiteral("调整目标"); }
    // "完成学习" after a review, "先去复习" after a learning session.
    Q_INVOKABLE static QString mainButtonLabel(bool isReview);
    // The button beside "调整目标": "再次复习" for a review with a review-again action, "再次学习" for
    // a learning session with a learn-again action, otherwise none ("").
    Q_INVOKABLE static QString secondaryButtonLabel(bool isReview, bool hasReviewAgain, bool hasLearnAgain);
    // The number the statistics card shows at statistics progress `s`: the total times s, cut.
    Q_INVOKABLE static int countUp(int total, double s);

    // The names of the colours of the completion screen in the module's palette.json.
    static const QStringList &colorNames();
    // The six confetti colours.
    static const QList<QColor> &confettiColors();

    // Nothing before 0.2 of the bursts' timeline; then 16 sparkles flying out one after another.
    static QList<BurstPiece> sparkles(double v);
    // Nothing before 0.1; then 40 ribbons thrown out and falling, each on its own course.
    static QList<BurstPiece> ribbons(double v);
    // The same as lists of maps {x, y, opacity, scale, rotation (degrees), color, shape} for QML.
    Q_INVOKABLE static QVariantList sparklesAt(double v);
    Q_INVOKABLE static QVariantList ribbonsAt(double v);
};
