#pragma once

#include "design/design_tokens.h"
#include "statistics_metrics.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The colours and sizes of the statistics cards, the podiums and the record's detail sections,
// read by their views (dark or light where they differ); the colours are the module's palette,
// read once.
class StatisticsStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit StatisticsStyle(QObject *parent = nullptr) : QObject(parent) {}
    static StatisticsStyle *create(QQmlEngine *, QJSEngine *) { return new StatisticsStyle; }

    // The cards' figures without statistics: what a tab reads once its controller is gone (the
    // sign-out deletes it, perhaps with the page on show).
    Q_INVOKABLE static QVariantMap noCards() { return statistics_cards::cardsView(std::nullopt); }
    // The palette's colour `name` (the module's palette.json) in the light or the dark look.
    static QColor color(const QString &name, bool dark = false);
    // Every name the module asks the palette for; the palette holds these and no others.
    static const QStringList &colorNames();

    Q_INVOKABLE static QColor green() { return color(QStringLiteral("green")); }
    Q_INVOKABLE static QColor red() { return color(QStringLiteral("red")); }
    Q_INVOKABLE static QColor amber() { return color(QStringLiteral("amber")); }
    Q_INVOKABLE static QColor purple() { return color(QStringLiteral("purple")); }
    Q_INVOKABLE static QColor orange() { return color(QStringLiteral("orange")); }
    Q_INVOKABLE static QColor materialGreen() { return color(QStringLiteral("materialGreen")); }
    Q_INVOKABLE static QColor rankingAccent() { return color(QStringLiteral("rankingAccent")); }
    Q_INVOKABLE static QColor gold() { return color(QStringLiteral("gold")); }
    Q_INVOKABLE static QColor goldLight() { return color(QStringLiteral("goldLight")); }
    // The statistics tab's two metric tiles: today's words and the words due.
    Q_INVOKABLE static QColor todayTile() { return color(QStringLiteral("todayTile")); }
    Q_INVOKABLE static QColor reviewTile() { return color(QStringLiteral("reviewTile")); }
    // The light slate grey of a day without learning in the seven-day chart.
    Q_INVOKABLE static QColor unlearnedBar() { return color(QStringLiteral("unlearnedBar")); }
    // The day dialog's state of a day without learning.
    Q_INVOKABLE static QColor notLearned() { return color(QStringLiteral("notLearned")); }
    Q_INVOKABLE static QColor titleText(bool dark) { return color(QStringLiteral("titleText"), dark); }
    Q_INVOKABLE static QColor greyText(bool dark) { return color(QStringLiteral("greyText"), dark); }
    Q_INVOKABLE static QColor dimText(bool dark) { return color(QStringLiteral("dimText"), dark); }
    Q_INVOKABLE static QColor neutralText(bool dark) { return color(QStringLiteral("neutralText"), dark); }
    Q_INVOKABLE static QColor descriptionText(bool dark) { return color(QStringLiteral("descriptionText"), dark); }
    Q_INVOKABLE static QColor groupTitle(bool dark) { return color(QStringLiteral("groupTitle"), dark); }
    Q_INVOKABLE static QColor slotTrack(bool dark) { return color(QStringLiteral("slotTrack"), dark); }
    Q_INVOKABLE static QColor rowRankText(bool dark) { return color(QStringLiteral("rowRankText"), dark); }
    Q_INVOKABLE static QColor discFill(bool dark) { return color(QStringLiteral("discFill"), dark); }
    Q_INVOKABLE static QColor streakText(bool dark) { return color(QStringLiteral("streakText"), dark); }
    Q_INVOKABLE static QColor dialogDark() { return color(QStringLiteral("dialogDark")); }
    Q_INVOKABLE static QColor dialogText(bool dark) { return color(QStringLiteral("dialogText"), dark); }
    Q_INVOKABLE static QColor tooltipText(bool dark) { return color(QStringLiteral("tooltipText"), dark); }
    Q_INVOKABLE static QColor emptyIcon() { return color(QStringLiteral("emptyIcon")); }
    Q_INVOKABLE static QColor stateText(bool dark) { return color(QStringLiteral("stateText"), dark); }
    // The milestone items' grey look.
    Q_INVOKABLE static QColor greyItemFill(bool dark) { return color(QStringLiteral("greyItemFill"), dark); }
    Q_INVOKABLE static QColor greyItemBorder(bool dark) { return color(QStringLiteral("greyItemBorder"), dark); }
    Q_INVOKABLE static QColor greyDisc() { return color(QStringLiteral("greyDisc")); }
    Q_INVOKABLE static QColor milestoneTitle(bool dark, bool coloured)
    {
        return coloured ? titleText(dark) : color(QStringLiteral("milestoneTitleGrey"), dark);
    }
    Q_INVOKABLE static QColor milestoneDescription(bool dark, bool coloured)
    {
        return color(coloured ? QStringLiteral("milestoneDescription") : QStringLiteral("milestoneDescriptionGrey"), dark);
    }
    Q_INVOKABLE static QColor lockMark(bool dark) { return color(QStringLiteral("lockMark"), dark); }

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
