#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The article page's fixed look and its few view rules (for QML as `ReadingDetailStyle`): sizes
// and colours of the hero, the paragraph cards, the controls, the side panel, the intensive
// listening sheet and the appearance sheet; the swipe threshold; the sheet's colour choices. The
// colours are the module's palette, read once.
class ReadingDetailStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static ReadingDetailStyle *create(QQmlEngine *, QJSEngine *) { return new ReadingDetailStyle; }

    // The palette's colour `name` (the module's palette.json) in the light or the dark look.
    static QColor color(const QString &name, bool dark = false);
    // Every name the module asks the palette for; the palette holds these and no others.
    static const QStringList &colorNames();

    static constexpr double swipeVelocity = 350;
    // -1 previous article (a rightward swipe), 1 next (leftward), 0 nothing (slower than 350/s).
    Q_INVOKABLE static int swipeDirection(double velocity);

    Q_INVOKABLE static QString iconFamily() { return QStringLiteral("Material Icons"); }
    Q_INVOKABLE static int titleSize(bool tablet) { return tablet ? 28 : 24; }
    Q_INVOKABLE static int titleTranslationSize(bool tablet) { return tablet ? 18 : 16; }
    Q_INVOKABLE static double cardRadius() { return 16; }
    Q_INVOKABLE static double tileRadius() { return 12; }
    Q_INVOKABLE static double sidebarWidth() { return 320; }
    Q_INVOKABLE static double playButton(bool tablet) { return tablet ? 80 : 64; }
    Q_INVOKABLE static double compactPlayButton() { return 56; }
    // The compact panel's captioned tiles, its state dot; the fixed width of the rate label.
    Q_INVOKABLE static double controlTile() { return 42; }
    Q_INVOKABLE static double statusDot() { return 8; }
    Q_INVOKABLE static double rateLabelWidth() { return 48; }
    Q_INVOKABLE static double intensivePlayButton() { return 72; }
    // The sheet rises into place over this time as it opens, and sinks out over the other as the
    // user closes it.
    Q_INVOKABLE static int intensiveOpenMillis() { return 300; }
    Q_INVOKABLE static int intensiveCloseMillis() { return 250; }
    Q_INVOKABLE static int intensiveTextSize() { return 18; }
    Q_INVOKABLE static double intensivePlaceholderHeight() { return 80; }
    Q_INVOKABLE static double speedMenuLift() { return 200; }
    Q_INVOKABLE static QColor intensiveText(bool dark) { return color(QStringLiteral("intensiveText"), dark); }
    Q_INVOKABLE static QColor intensiveSheet(bool dark) { return color(QStringLiteral("intensiveSheet"), dark); }
    Q_INVOKABLE static QColor activeRed() { return color(QStringLiteral("activeRed")); }
    Q_INVOKABLE static QColor levelColor(bool dark) { return color(QStringLiteral("levelColor"), dark); }
    Q_INVOKABLE static QColor stopRed() { return color(QStringLiteral("stopRed")); }
    Q_INVOKABLE static QColor playingGreen() { return color(QStringLiteral("playingGreen")); }
    // The intensive listening player's exit confirmation.
    Q_INVOKABLE static QColor exitOrange() { return color(QStringLiteral("exitOrange")); }
    Q_INVOKABLE static double exitDialogRadius() { return 20; }
    Q_INVOKABLE static QColor exitDialogFill(bool dark) { return color(QStringLiteral("exitDialogFill"), dark); }
    Q_INVOKABLE static int scrollMillis() { return 500; }

    // The speed menu of the intensive sheet: {label, value}.
    Q_INVOKABLE static QVariantList speedChoices();
    // "1.0x" for rate 0.
    Q_INVOKABLE static QString speedText(double rate);
    // The entry of speedChoices() within 0.01 of `rate`, -1 when none is.
    Q_INVOKABLE static int speedIndex(double rate);

    // The appearance sheet: 11 backgrounds {name, color, border}, three faces {family, label},
    // eight text colours; its palette.
    Q_INVOKABLE static QVariantList backgroundThemes();
    Q_INVOKABLE static QVariantList fontChoices();
    Q_INVOKABLE static QVariantList textColors();
    Q_INVOKABLE static bool sameColor(const QColor &a, const QColor &b) { return a.rgba() == b.rgba(); }
    // Whether `colour` is none of `choices` (a list of colours or of maps with "color").
    Q_INVOKABLE static bool isCustom(const QColor &colour, const QVariantList &choices);
    Q_INVOKABLE static QColor checkColor(const QColor &fill, const QColor &accent);
    Q_INVOKABLE static QColor sheetBackground(bool dark) { return color(QStringLiteral("sheetBackground"), dark); }
    Q_INVOKABLE static QColor panelFill(bool dark) { return color(QStringLiteral("panelFill"), dark); }
    Q_INVOKABLE static QColor primaryText(bool dark) { return color(QStringLiteral("primaryText"), dark); }
    Q_INVOKABLE static QColor secondaryText(bool dark) { return color(QStringLiteral("secondaryText"), dark); }
    Q_INVOKABLE static QColor inactiveTrack(bool dark) { return color(QStringLiteral("inactiveTrack"), dark); }
    Q_INVOKABLE static QColor closeCircle(bool dark) { return color(QStringLiteral("closeCircle"), dark); }
    Q_INVOKABLE static QString russianSample() { return QStringLiteral("Русский язык — один из восточнославянских языков."); }
    Q_INVOKABLE static QString chineseSample() { return QStringLiteral("俄语是东斯拉夫语支的一种语言。"); }
    Q_INVOKABLE static int sheetTitleSize() { return 18; }
    Q_INVOKABLE static double themeCircle() { return 48; }
    // The appearance sheet's room below its sections: the reset's gap and the bottom inset.
    Q_INVOKABLE static double sheetEndGap() { return 30; }
    Q_INVOKABLE static double colorCircle() { return 32; }
};
