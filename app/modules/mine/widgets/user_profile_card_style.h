#pragma once

#include "base/bean/user_beans.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The holiday whose look the me tab wears, one at a time, tested in this order.
enum class MineHolidayLook { greenHoliday, springFestival, aprilFools, christmas, newYear, standard };

// The ornaments over the me tab's top corners.
enum class MineDecoration { none, lanterns, trees };

// One gender's chip on the user card.
struct GenderChip
{
    QString icon; // the Material icon name
    quint32 color = 0; // ARGB
    QString label{};
};

// The card's colours for one holiday look; ARGB values with their opacity.
struct ProfileCardColors
{
    QList<quint32> frame; // four stops at 0, 0.4, 0.7, 1, top left to bottom right
    QList<quint32> glass; // two fill colours, top left to bottom right (one plain colour twice)
    quint32 glassOutline = 0;
    QList<quint32> ring; // left to right
    quint32 ringGlow = 0;
};

// The user card's look, its colours read once from the module's palette: the holiday colour sets, the gender chips and the shown user id; and,
// for QML, the current holiday look and ornaments, following the holiday service.
class UserProfileCardStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {frame: [colours], glass: [colours], glassOutline, ring: [colours], ringGlow}
    Q_PROPERTY(QVariantMap colors READ colorsView NOTIFY holidayChanged)
    // "lanterns", "trees" or "".
    Q_PROPERTY(QString decoration READ decorationName NOTIFY holidayChanged)
    // The card's own measures and colours, beside the holiday sets.
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor lanternRed READ lanternRed CONSTANT)
    Q_PROPERTY(QVariantList lanternBody READ lanternBody CONSTANT)
    Q_PROPERTY(QColor treeGreen READ treeGreen CONSTANT)
    Q_PROPERTY(QColor trunkBrown READ trunkBrown CONSTANT)
    Q_PROPERTY(QVariantList ornaments READ ornaments CONSTANT) // red, blue, purple
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int glassRadius READ glassRadius CONSTANT)
    Q_PROPERTY(int lanternRadius READ lanternRadius CONSTANT)
    Q_PROPERTY(int nameSize READ nameSize CONSTANT)
    Q_PROPERTY(int idSize READ idSize CONSTANT)
    Q_PROPERTY(int chipTextSize READ chipTextSize CONSTANT)
    Q_PROPERTY(int chipIconSize READ chipIconSize CONSTANT)
    Q_PROPERTY(int lanternTextSize READ lanternTextSize CONSTANT)
    Q_PROPERTY(int shimmerMs READ shimmerMs CONSTANT)
    // The light sweep steps on every `sweepFrameMs`, `sweepSteps` steps a round.
    Q_PROPERTY(int sweepFrameMs READ sweepFrameMs CONSTANT)
    Q_PROPERTY(int sweepSteps READ sweepSteps CONSTANT)

public:
    explicit UserProfileCardStyle(QObject *parent = nullptr);
    static UserProfileCardStyle *create(QQmlEngine *, QJSEngine *) { return new UserProfileCardStyle; }

    // The current look from the holiday service (standard without one).
    static MineHolidayLook currentLook();
    static MineHolidayLook lookOf(bool green, bool springFestival, bool aprilFools, bool christmas, bool newYear);
    static MineDecoration decorationOf(bool springFestival, bool newYear, bool christmas);
    static MineDecoration currentDecoration();
    static ProfileCardColors colorsOf(MineHolidayLook look);
    // Every name the card asks its palette (the module's palette.json) for; it holds these and no
    // others.
    static const QStringList &colorNames();

    static GenderChip genderChip(UserGender gender);
    // The chip of a gender code; a code outside 0 to 35 is the unknown chip.
    static GenderChip genderChipOfCode(int code);

    // "ID: " and the id; from 11 characters on only its first 4, "***" and its last 4.
    static QString formatUserId(const QString &id);

    QVariantMap colorsView() const;
    QString decorationName() const;
    // {label, icon, symbol, color}
    Q_INVOKABLE QVariantMap chipOf(int genderCode) const;
    // The frame as one SVG path: the rounded rectangle of `width` x `height` and, inside it by
    // `stroke`, a second one; filled odd-even it is a ring of that width.
    Q_INVOKABLE static QString framePath(double width, double height, double radius, double stroke);
    // The glass panel's shadow: the design tokens' emphasis shadow of the light or dark look.
    Q_INVOKABLE static QVariantMap glassShadow(bool dark);

    static QColor gold();
    static QColor lanternRed();
    static QVariantList lanternBody();
    static QColor treeGreen();
    static QColor trunkBrown();
    static QVariantList ornaments();
    static int cardRadius() { return 20; }
    static int glassRadius() { return 24; }
    static int lanternRadius() { return 15; }
    static int nameSize() { return 18; }
    static int idSize() { return 12; }
    static int chipTextSize() { return 11; }
    static int chipIconSize() { return 12; }
    static int lanternTextSize() { return 22; }
    static int shimmerMs() { return 3000; }
    static int sweepFrameMs() { return 50; }
    static int sweepSteps() { return shimmerMs() / sweepFrameMs(); }
    // Where the sweep is at `step` of its round: -1 to 1 on an ease-in-out (quadratic) curve.
    Q_INVOKABLE static double sweepPhase(int step);

signals:
    void holidayChanged();

private:
    void followHolidays();
};
