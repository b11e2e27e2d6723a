#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The colours and sizes of the check-in screens, by the dark-mode flag the view is built with. The
// colours are the module's palette (palette.json in its data), read once.
class CheckInStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The calendar's gaps: between its title, weekday and grid rows, above the legend, and the
    // legend's items across a line and between its lines.
    Q_PROPERTY(int calendarRowGap READ calendarRowGap CONSTANT)
    Q_PROPERTY(int legendGap READ legendGap CONSTANT)
    Q_PROPERTY(int legendItemGap READ legendItemGap CONSTANT)
    Q_PROPERTY(int legendLineGap READ legendLineGap CONSTANT)
    Q_PROPERTY(int countSize READ countSize CONSTANT)
    Q_PROPERTY(int buttonTextSize READ buttonTextSize CONSTANT)
    Q_PROPERTY(int headerSize READ headerSize CONSTANT)
    Q_PROPERTY(int monthTitleSize READ monthTitleSize CONSTANT)
    Q_PROPERTY(int targetTextSize READ targetTextSize CONSTANT)
    Q_PROPERTY(int dayNumberSize READ dayNumberSize CONSTANT)
    Q_PROPERTY(int labelSize READ labelSize CONSTANT)
    Q_PROPERTY(int legendSize READ legendSize CONSTANT)
    Q_PROPERTY(int inviteCodeSize READ inviteCodeSize CONSTANT)
    Q_PROPERTY(int markSize READ markSize CONSTANT)
    // The smallest side a day cell takes when the month is shrunk to fit the view: a two-digit
    // number stays clear of the 12 px marks at the cell's corners.
    Q_PROPERTY(int smallestDayCell READ smallestDayCell CONSTANT)
    Q_PROPERTY(int cellRadius READ cellRadius CONSTANT)
    Q_PROPERTY(int buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(int swatchRadius READ swatchRadius CONSTANT)
    Q_PROPERTY(int celebrationMs READ celebrationMs CONSTANT)
    Q_PROPERTY(QColor done READ done CONSTANT)
    Q_PROPERTY(QColor makeUpMark READ makeUpMark CONSTANT)
    Q_PROPERTY(QColor inviteBlue READ inviteBlue CONSTANT)
    Q_PROPERTY(QColor inviteFrom READ inviteFrom CONSTANT)
    Q_PROPERTY(QColor inviteTo READ inviteTo CONSTANT)
    Q_PROPERTY(QColor streak READ streak CONSTANT)
    Q_PROPERTY(QColor remaining READ remaining CONSTANT)
    Q_PROPERTY(QColor missedPill READ missedPill CONSTANT)

public:
    explicit CheckInStyle(QObject *parent = nullptr) : QObject(parent) {}
    static CheckInStyle *create(QQmlEngine *engine, QJSEngine *) { return new CheckInStyle(engine); }

    int calendarRowGap() const { return 6; }
    int legendGap() const { return 10; }
    int legendItemGap() const { return 12; }
    int legendLineGap() const { return 6; }
    int countSize() const { return 24; }
    int buttonTextSize() const { return 18; }
    int headerSize() const { return 16; }
    int monthTitleSize() const { return 15; }
    int targetTextSize() const { return 14; }
    int dayNumberSize() const { return 12; }
    int labelSize() const { return 12; }
    int legendSize() const { return 11; }
    int inviteCodeSize() const { return 36; }
    int markSize() const { return 12; }
    int smallestDayCell() const { return 44; }
    int cellRadius() const { return 8; }
    int buttonRadius() const { return 25; }
    int swatchRadius() const { return 3; }
    int celebrationMs() const { return 3500; }
    QColor done() const { return color(QStringLiteral("done")); }
    QColor makeUpMark() const { return color(QStringLiteral("makeUpMark")); }
    QColor inviteBlue() const { return color(QStringLiteral("inviteBlue")); }
    QColor inviteFrom() const { return color(QStringLiteral("inviteFrom")); }
    QColor inviteTo() const { return color(QStringLiteral("inviteTo")); }
    QColor streak() const { return color(QStringLiteral("streak")); }
    QColor remaining() const { return color(QStringLiteral("remaining")); }
    QColor missedPill() const { return color(QStringLiteral("missedPill")); }

    // The palette's colour `name` in the light or the dark look.
    static QColor color(const QString &name, bool dark = false);
    // Every name the module asks the palette for; the palette holds these and no others.
    static const QStringList &colorNames();

    // A day cell: {fill, border, number, mark ("check", "makeUp", "cross" or "")}. Outside the
    // shown month: no fill, no border, the faint number and no mark.
    Q_INVOKABLE static QVariantMap dayCell(const QString &status, bool inMonth, bool isToday, bool isMakeUp, bool dark);
    // The legend in order: [{label, fill, border}].
    Q_INVOKABLE static QVariantList legend(bool dark);
    // The check-in button's look by its state ("checkingIn", "checkedIn", "ready", "locked"):
    // {background (invalid for the primary colour), icon, text}.
    Q_INVOKABLE static QVariantMap checkInButton(const QString &state, bool dark);
    // The dialog and bar surfaces: near-black in dark mode, else white.
    Q_INVOKABLE static QColor surface(bool dark);
    Q_INVOKABLE static QColor heading(bool dark);
    Q_INVOKABLE static QColor faint(bool dark);
    // The icon of a target not reached yet on the today card.
    Q_INVOKABLE static QColor targetIdle(bool dark);
    Q_INVOKABLE static QColor label(bool dark);
    Q_INVOKABLE static QColor weekday(bool dark);
    Q_INVOKABLE static QColor chevron(bool dark);
    Q_INVOKABLE static QColor monthTitle(bool dark);
    Q_INVOKABLE static QColor divider(bool dark);
    Q_INVOKABLE static QColor infoRow(bool dark);
    // The icon font's ligature for an icon name of these screens ("flag", "timer", "lock", ...).
    Q_INVOKABLE static QString icon(const QString &name);
    // Shimmer base and highlight.
    Q_INVOKABLE static QColor shimmerBase(bool dark);
    Q_INVOKABLE static QColor shimmerHighlight(bool dark);
};
