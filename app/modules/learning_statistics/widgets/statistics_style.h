#pragma once

#include "design/design_tokens.h"
#include "statistics_metrics.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The colours and sizes of the statistics cards, the podiums and the record's detail sections,
// read by their views (dark or light where they differ).
class StatisticsStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit StatisticsStyle(QObject *parent = nullptr) : QObject(parent) {}
    static StatisticsStyle *create(QQmlEngine *, QJSEngine *) { return new StatisticsStyle; }

    Q_INVOKABLE static QColor tertiary() { return DesignTokens::tertiary(); }
    Q_INVOKABLE static QColor green() { return QColor::fromRgba(0xFF10B981); }
    Q_INVOKABLE static QColor red() { return QColor::fromRgba(0xFFEF4444); }
    Q_INVOKABLE static QColor amber() { return QColor::fromRgba(0xFFF59E0B); }
    Q_INVOKABLE static QColor purple() { return QColor::fromRgba(0xFF9C27B0); }
    Q_INVOKABLE static QColor orange() { return QColor::fromRgba(0xFFFF9800); }
    Q_INVOKABLE static QColor materialGreen() { return QColor::fromRgba(0xFF4CAF50); }
    Q_INVOKABLE static QColor rankingAccent() { return QColor::fromRgba(0xFF6C5CE7); }
    Q_INVOKABLE static QColor gold() { return QColor::fromRgba(0xFFFFD700); }
    Q_INVOKABLE static QColor goldLight() { return QColor::fromRgba(0xFFFFE55C); }
    // An accent by the name the cards' figures carry ("primary", "secondary", "tertiary", "green").
    Q_INVOKABLE static QColor accent(const QString &name);
    Q_INVOKABLE static QColor titleText(bool dark) { return dark ? QColor(Qt::white) : QColor::fromRgba(0xFF2D3436); }
    Q_INVOKABLE static QColor greyText(bool dark) { return QColor::fromRgba(dark ? 0xFFBDBDBD : 0xFF757575); }
    Q_INVOKABLE static QColor dimText(bool dark) { return QColor::fromRgba(dark ? 0xFF94A3B8 : 0xFF64748B); }
    Q_INVOKABLE static QColor neutralText(bool dark) { return QColor::fromRgba(dark ? 0xFFF8FAFC : 0xFF1E293B); }
    Q_INVOKABLE static QColor descriptionText(bool dark) { return QColor::fromRgba(dark ? 0xFFE0E0E0 : 0xFF757575); }
    Q_INVOKABLE static QColor groupTitle(bool dark) { return QColor::fromRgba(dark ? 0xFFE0E0E0 : 0xFF616161); }
    Q_INVOKABLE static QColor slotTrack(bool dark) { return dark ? QColor(255, 255, 255, 38) : QColor(158, 158, 158, 38); }
    Q_INVOKABLE static QColor rowRankText(bool dark) { return dark ? QColor(255, 255, 255, 179) : QColor::fromRgba(0xFF616161); }
    Q_INVOKABLE static QColor discFill(bool dark) { return dark ? QColor::fromRgba(0xFF1A1A2E) : QColor(Qt::white); }
    Q_INVOKABLE static QColor streakText(bool dark) { return QColor::fromRgba(dark ? 0xFFFFCC80 : 0xFFEF6C00); }
    Q_INVOKABLE static QColor dialogDark() { return QColor::fromRgba(0xFF212121); }
    Q_INVOKABLE static QColor dialogText(bool dark) { return dark ? QColor(Qt::white) : QColor(0, 0, 0, 222); }
    Q_INVOKABLE static QColor emptyIcon() { return QColor::fromRgba(0xFFBDBDBD); }
    Q_INVOKABLE static QColor stateText(bool dark) { return dark ? QColor(255, 255, 255, 179) : QColor::fromRgba(0xFF757575); }
    // The milestone items' grey look.
    Q_INVOKABLE static QColor greyItemFill(bool dark) { return dark ? QColor(0x42, 0x42, 0x42, 77) : QColor::fromRgba(0xFFF5F5F5); }
    Q_INVOKABLE static QColor greyItemBorder(bool dark) { return QColor::fromRgba(dark ? 0xFF616161 : 0xFFE0E0E0); }
    Q_INVOKABLE static QColor greyDisc() { return QColor::fromRgba(0xFF757575); }
    Q_INVOKABLE static QColor milestoneTitle(bool dark, bool coloured)
    {
        return coloured ? titleText(dark) : QColor::fromRgba(dark ? 0xFF9E9E9E : 0xFFBDBDBD);
    }
    Q_INVOKABLE static QColor milestoneDescription(bool dark, bool coloured)
    {
        return QColor::fromRgba(coloured == dark ? 0xFFBDBDBD : 0xFF757575);
    }
    Q_INVOKABLE static QColor lockMark(bool dark) { return QColor::fromRgba(dark ? 0xFF757575 : 0xFFBDBDBD); }

    // The achievement badge's icon, a ligature of the icon font, for an icon name (a trophy for any
    // name outside the table).
    Q_INVOKABLE static QString _getIconFromName(const QString &name);
    // The milestone item's icon ligature (fire, books, star, else a trophy).
    Q_INVOKABLE static QString milestoneIcon(const QString &name);
    Q_INVOKABLE static int achievementColumns(double width) { return statistics_cards::achievementColumns(width); }
    Q_INVOKABLE static int tabletMaxWidth(double shortestSide) { return statistics_cards::tabletMetrics(shortestSide).maxWidth; }
    Q_INVOKABLE static int tabletInset(double shortestSide) { return statistics_cards::tabletMetrics(shortestSide).inset; }
    Q_INVOKABLE static int tabletGap(double shortestSide) { return statistics_cards::tabletMetrics(shortestSide).gap; }

    // Sizes that are no theme step.
    Q_INVOKABLE static int cardRadius() { return 24; }
    Q_INVOKABLE static int cardInset() { return 20; }
    Q_INVOKABLE static int cardMargin() { return 16; }
    Q_INVOKABLE static int barHeight() { return 8; }
    Q_INVOKABLE static int calendarCell() { return 36; }
    Q_INVOKABLE static int calendarCellRadius() { return 10; }
    Q_INVOKABLE static int fadeInMs() { return 600; }
    Q_INVOKABLE static int fadeInRise() { return 20; }
    Q_INVOKABLE static int crossFadeMs() { return 200; }
    Q_INVOKABLE static int valueFont() { return 22; }
    Q_INVOKABLE static int tileValueFont() { return 26; }
    Q_INVOKABLE static int placeFont(int place) { return place == 1 ? 48 : place == 2 ? 40 : 32; }
};
