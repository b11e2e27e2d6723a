#pragma once

#include "app_overlay.h"

#include "global/services/holiday_egg_service.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What one holiday banner shows, and its dismissal (a tap on the card or on its close button).
class HolidayBanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HolidayBannerUtils")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString greeting READ greeting CONSTANT)
    Q_PROPERTY(QString emoji READ emoji CONSTANT)
    // The greeting split where its opening emoji run ends.
    Q_PROPERTY(QString greetingEmoji READ greetingEmoji CONSTANT)
    Q_PROPERTY(QString greetingText READ greetingText CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    // Distance of the card from the top edge: the system's top inset (none on a desktop) and 10.
    Q_PROPERTY(double topMargin READ topMargin CONSTANT)
    // The card's diagonal gradient and its shadow {color, x, y, blur, spread}.
    Q_PROPERTY(QColor gradientStart READ gradientStart CONSTANT)
    Q_PROPERTY(QColor gradientEnd READ gradientEnd CONSTANT)
    Q_PROPERTY(QVariantMap shadow READ shadow CONSTANT)

public:
    explicit HolidayBanner(HolidayInfo holiday, QObject *parent = nullptr);

    const HolidayInfo &holiday() const { return m_holiday; }
    QString name() const { return m_holiday.name; }
    QString greeting() const { return m_holiday.greeting; }
    QString emoji() const { return m_holiday.emoji; }
    QString greetingEmoji() const { return greeting().left(leadingEmojiLength(greeting())); }
    QString greetingText() const { return greeting().mid(leadingEmojiLength(greeting())); }
    QColor color() const { return QColor::fromRgba(m_holiday.color); }
    double topMargin() const { return 10; }
    QColor gradientStart() const;
    QColor gradientEnd() const;
    QVariantMap shadow() const;

    Q_INVOKABLE void dismiss();

    // The emoji run a text opens with (a joined sequence whole, with its joiners and variation
    // selectors), and the length of it: the banner draws it in the colour face, which shapes the
    // sequence as one glyph where the line's face would draw its symbols (the "♂" of "🏃‍♂️") apart.
    static qsizetype leadingEmojiLength(const QString &text);

    std::function<void()> onDismiss;

private:
    HolidayInfo m_holiday;
};

// The banner of the day's greeting over every page.
class HolidayBannerUtils
{
public:
    // Shows the current greeting when the holiday service says it is due; it closes after the
    // greeting's display time or when dismissed, and each close marks the day as presented.
    static void showHolidayBanner(AppOverlay *overlay = AppOverlay::root());

private:
    static void _showOverlayBanner(AppOverlay *overlay);
    static void _safeRemoveOverlayEntry(QQuickItem *entry);
};
