#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The word-book card's decisions: its labels, when its buttons act and what they say instead,
// the progress figures and the review tag. The card's QML only lays them out.
class VocabularyCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static VocabularyCardRules *create(QQmlEngine *, QJSEngine *) { return new VocabularyCardRules; }

    // The fraction times 100 with exactly one decimal, ties to the larger, then "%"; not clamped
    // (1.25 gives "125.0%").
    Q_INVOKABLE static QString percentText(double fraction);
    // The filled part of the bar: the fraction clamped to 0..1.
    Q_INVOKABLE static double barFraction(double fraction);
    // "12/50 单词".
    Q_INVOKABLE static QString progressText(int learned, int total);

    Q_INVOKABLE static bool canStart(int learned, int total) { return total - learned >= 1; }
    Q_INVOKABLE static QString startLabel(int learned, int total);
    // The information toast of a start tap that has nothing to learn.
    Q_INVOKABLE static QString startToast(int learned, const QString &title);

    Q_INVOKABLE static bool canReview(int reviewCount) { return reviewCount >= 1; }
    Q_INVOKABLE static QString reviewLabel(int reviewCount);
    Q_INVOKABLE static QString reviewToast(int learned, int total);

    // A tap on the start or review button: true when the card should start (or review); otherwise
    // the information toast has been shown.
    Q_INVOKABLE static bool tapStart(int learned, int total, const QString &title);
    Q_INVOKABLE static bool tapReview(int reviewCount, int learned, int total);
    // A tap on the cover or the information: true when the book's word list may open (its id is
    // present and not empty); otherwise the error toast "词书ID无效" has been shown.
    Q_INVOKABLE static bool tapBook(const QString &wordbookId, const QString &title);

    // The category tag's text: "其它" when the category is absent or empty.
    Q_INVOKABLE static QString categoryLabel(const QString &category);
    // "<count> 单词"; an unknown count shows as 0.
    Q_INVOKABLE static QString wordCountLabel(const QVariant &wordCount);
    // The "审核中" tag shows unless the review status counts as approved.
    Q_INVOKABLE static bool showsPendingTag(const QVariant &reviewStatus);
};
