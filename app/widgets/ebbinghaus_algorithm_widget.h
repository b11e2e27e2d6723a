#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One memory stage of the spaced-repetition rule: its review interval and what it does.
struct MemoryStage
{
    QString dayLabel;
    QString description;
    QColor color;
    // "1天: 短期记忆巩固".
    QString chipText() const { return dayLabel + QStringLiteral(": ") + description; }
};

// One rule of the spaced-repetition algorithm, its icon a symbol of the icon font; `usesPrimary`
// rules take the theme's primary colour in place of `color`.
struct AlgorithmRule
{
    QString icon;
    QColor color;
    bool usesPrimary = false;
    QString title;
    QString description;
};

// The fixed content of the forgetting-curve card: the six memory stages and the three rules of
// the spaced repetition the word-book learning follows. The card only explains; the backend
// decides which words are due.
class EbbinghausAlgorithmContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit EbbinghausAlgorithmContent(QObject *parent = nullptr) : QObject(parent) {}

    static const QList<MemoryStage> &memoryStages();
    static const QList<AlgorithmRule> &algorithmRules();

    // [{dayLabel, description, color, chipText}], in order.
    Q_INVOKABLE static QVariantList stages();
    // [{icon, color, usesPrimary, title, description}], in order.
    Q_INVOKABLE static QVariantList rules();
    // Titles and chip texts: white in dark mode, near-black otherwise.
    Q_INVOKABLE static QColor titleColor(bool isDark);
    // Rule descriptions: a lighter grey in dark mode than in light mode.
    Q_INVOKABLE static QColor descriptionColor(bool isDark);
};
