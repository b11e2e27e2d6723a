#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The article page's fixed look and its few view rules (for QML as `ReadingDetailStyle`): sizes
// and colours of the hero, the paragraph cards, the controls, the side panel, the intensive
// listening sheet and the appearance sheet; the swipe threshold; the sheet's colour choices.
class ReadingDetailStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static ReadingDetailStyle *create(QQmlEngine *, QJSEngine *) { return new ReadingDetailStyle; }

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
    Q_INVOKABLE static double intensivePlayButton() { return 72; }
    Q_INVOKABLE static int intensiveTextSize() { return 18; }
    Q_INVOKABLE static QColor intensiveText(bool dark) { return dark ? QColor(Qt::white) : QColor(0x2C3E50); }
    Q_INVOKABLE static QColor intensiveSheet(bool dark) { return dark ? QColor(0x1E1E2E) : QColor(Qt::white); }
    Q_INVOKABLE static QColor activeRed() { return QColor(0xEF5350); }
    Q_INVOKABLE static QColor levelColor(bool dark) { return dark ? QColor(0x4DD0E1) : QColor(0x1E88E5); }
    Q_INVOKABLE static QColor stopRed() { return QColor(0xF44336); }
    Q_INVOKABLE static QColor playingGreen() { return QColor(0x4CAF50); }
    // The intensive listening player's exit confirmation.
    Q_INVOKABLE static QColor exitOrange() { return QColor(0xFF5722); }
    Q_INVOKABLE static double exitDialogRadius() { return 20; }
    Q_INVOKABLE static QColor exitDialogFill(bool dark) { return dark ? QColor(0x2A2A3E) : QColor(Qt::white); }
    Q_INVOKABLE static int scrollMillis() { return 500; }

    // The speed menu of the intensive sheet: {label, value}.
    Q_INVOKABLE static QVariantList speedChoices();
    // "1.0x" for rate 0.
    Q_INVOKABLE static QString speedText(double rate);

    // The appearance sheet: 11 backgrounds {name, color, border}, three faces {family, label},
    // eight text colours; its palette.
    Q_INVOKABLE static QVariantList backgroundThemes();
    Q_INVOKABLE static QVariantList fontChoices();
    Q_INVOKABLE static QVariantList textColors();
    Q_INVOKABLE static bool sameColor(const QColor &a, const QColor &b) { return a.rgba() == b.rgba(); }
    // Whether `colour` is none of `choices` (a list of colours or of maps with "color").
    Q_INVOKABLE static bool isCustom(const QColor &colour, const QVariantList &choices);
    Q_INVOKABLE static QColor checkColor(const QColor &fill, const QColor &accent);
    Q_INVOKABLE static QColor sheetBackground(bool dark) { return dark ? QColor(0x1C1C1E) : QColor(Qt::white); }
    Q_INVOKABLE static QColor panelFill(bool dark) { return dark ? QColor(0x2C2C2E) : QColor(0xF2F2F7); }
    Q_INVOKABLE static QColor primaryText(bool dark) { return dark ? QColor(0xF8FAFC) : QColor(0x1E293B); }
    Q_INVOKABLE static QColor secondaryText(bool dark) { return dark ? QColor(0x94A3B8) : QColor(0x64748B); }
    Q_INVOKABLE static QColor inactiveTrack(bool dark) { return dark ? QColor(0x616161) : QColor(0xE0E0E0); }
    Q_INVOKABLE static QString russianSample() { return QStringLiteral("Русский язык — один из восточнославянских языков."); }
    Q_INVOKABLE static QString chineseSample() { return QStringLiteral("俄语是东斯拉夫语支的一种语言。"); }
    Q_INVOKABLE static int sheetTitleSize() { return 18; }
    Q_INVOKABLE static double themeCircle() { return 48; }
    Q_INVOKABLE static double colorCircle() { return 32; }
};
