#pragma once

#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/reader/epub_pagination.h"

#include <QColor>
#include <QLineF>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The reader page's fixed look and timing that the design tokens do not carry: the bars by theme,
// their slide, the page turn, the drawer's highlight, and the background presets of the theme
// selector with their check marks.
class EpubReaderLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit EpubReaderLook(QObject *parent = nullptr) : QObject(parent) {}
    static EpubReaderLook *create(QQmlEngine *engine, QJSEngine *) { return new EpubReaderLook(engine); }

    // The bars slide 200 out of sight in 200 ms; a page turn takes 300 ms.
    Q_INVOKABLE static int barSlideDuration() { return 200; }
    Q_INVOKABLE static double barHiddenOffset() { return 200; }
    Q_INVOKABLE static int pageTurnDuration() { return 300; }
    // Where a finger's swipe of the pages ends: 1 on to the next page, -1 back, 0 staying. A drag
    // of a fifth of the page (`moved` in pixels, towards the start negative) or one faster than
    // 500 px/s turns, unless the page is the first or the last one in that direction.
    Q_INVOKABLE static int swipeStep(double moved, double velocity, double pageSize, int page, int pageCount);
    // Left and right tap zones: below and above these shares of the width.
    Q_INVOKABLE static double leftZone() { return 0.25; }
    Q_INVOKABLE static double rightZone() { return 0.75; }
    // The keys that turn a page as the side zones do: -1 back (Left, Up, Page Up), 1 on (Right,
    // Down, Page Down, Space), 0 for any other key or with Ctrl, Alt or Meta held.
    Q_INVOKABLE static int keyPageStep(int key, int modifiers);

    // The colour of `name` in the module's palette (palette.json), and the names the reader asks
    // it for.
    static QColor color(const QString &name, bool dark = false);
    static const QStringList &colorNames();
    // One wheel notch, in eighths of a degree: a notch down turns one page on.
    Q_INVOKABLE static int wheelNotch() { return 120; }

    // The bars' tint: black (dark) or white (light).
    Q_INVOKABLE static QColor barFill(bool dark) { return color(QStringLiteral("barFill"), dark); }
    // Both bars in that tint, nearly opaque over the blurred page: the chapter title and the text
    // beneath them must not read through the back arrow, the book's title or the bottom row.
    Q_INVOKABLE static QColor barSurface(bool dark);
    Q_INVOKABLE static QColor barBorder(bool dark);
    Q_INVOKABLE static QColor dividerColor(bool dark);
    Q_INVOKABLE static QColor iconColor(bool dark) { return color(QStringLiteral("icon"), dark); }
    Q_INVOKABLE static QColor labelColor(bool dark) { return color(QStringLiteral("label"), dark); }
    Q_INVOKABLE static QColor trackInactive(bool dark);
    Q_INVOKABLE static int iconSize() { return 24; }
    Q_INVOKABLE static int itemLabelSize() { return 10; }
    Q_INVOKABLE static int progressLabelSize() { return 12; }
    Q_INVOKABLE static int footerSize() { return 10; }
    Q_INVOKABLE static double itemRadius() { return 8; }
    Q_INVOKABLE static double thumbRadius() { return 8; }
    Q_INVOKABLE static double thumbOverlayRadius() { return 16; }
    Q_INVOKABLE static double trackHeight() { return 3; }
    Q_INVOKABLE static double hairline() { return 0.5; }
    Q_INVOKABLE static double blurSigma() { return 10; }
    // The bottom bar's shadow, cast upwards over the page (black at 5 %, 2 up, blur 10), and the
    // slider thumb's raise (a material elevation of 1).
    // The bookshelf card: corner radius, the badge's inset from the top left corner, the icon box,
    // the progress bar's height, the gloss's height; its icons are drawn from `iconFamily`.
    Q_INVOKABLE static double cardRadius() { return 10; }
    Q_INVOKABLE static double cardBadgeInset() { return 6; }
    Q_INVOKABLE static double cardIconBox() { return 42; }
    Q_INVOKABLE static double cardProgressHeight() { return 3; }
    Q_INVOKABLE static double cardGlossHeight() { return 60; }
    Q_INVOKABLE static QString iconFamily() { return QStringLiteral("Material Icons"); }
    Q_INVOKABLE static QVariantMap barShadow();
    Q_INVOKABLE static QVariantMap thumbShadow();
    // The gap above the page number: the layout's own value.
    Q_INVOKABLE static double footerGap() { return EpubPageStyle::footerGap; }
    // The page number below the text: the text colour at 50 %.
    Q_INVOKABLE static QColor footerColor(const QColor &text);

    // Drawer: the accent (white in dark mode, the primary colour otherwise); the current row on
    // the accent at 10 %.
    Q_INVOKABLE static QColor drawerAccent(bool dark);
    Q_INVOKABLE static QColor drawerHighlight(bool dark);
    Q_INVOKABLE static QColor drawerBackground(bool dark) { return color(QStringLiteral("drawerBackground"), dark); }
    // At most 320 wide (and 80 % of a narrow window).
    Q_INVOKABLE static double drawerWidth() { return 320; }
    // "共 12 章"
    Q_INVOKABLE static QString chapterCountText(int count) { return QStringLiteral("共 %1 章").arg(count); }

    // Theme selector: 纯白, 米黄, 护眼, 夜间, as {name, colour}.
    Q_INVOKABLE static QVariantList backgroundPresets();
    Q_INVOKABLE static bool sameColor(const QColor &a, const QColor &b) { return a.rgba() == b.rgba(); }
    // WCAG relative luminance of an sRGB colour (alpha ignored).
    static double relativeLuminance(const QColor &colour);
    // The check mark on a selected preset: black on a light one (luminance above 0.5), else white.
    Q_INVOKABLE static QColor checkColor(const QColor &preset);
    Q_INVOKABLE static QColor presetBorder() { return color(QStringLiteral("presetBorder")); }
    Q_INVOKABLE static QColor customFill(bool dark) { return color(QStringLiteral("customFill"), dark); }
    // The note editor: its width and the colour circles; the quote's box.
    Q_INVOKABLE static double noteEditorWidth() { return 400; }
    Q_INVOKABLE static double noteSwatchSize() { return 44; }
    Q_INVOKABLE static QColor noteQuoteFill(bool dark) { return color(QStringLiteral("noteQuoteFill"), dark); }
    // The notes sheet: a card in the dark look; the empty list's icon.
    // The notes sheet: a card, its border, its quote and note text, the muted texts (the count,
    // the empty title, the delete button), the empty icon and the hint and age lines.
    Q_INVOKABLE static QColor noteCardFill(bool dark) { return color(QStringLiteral("noteCard"), dark); }
    Q_INVOKABLE static QColor noteCardBorder(bool dark) { return color(QStringLiteral("noteCardBorder"), dark); }
    Q_INVOKABLE static QColor noteQuoteText(bool dark) { return color(QStringLiteral("noteQuoteText"), dark); }
    Q_INVOKABLE static QColor noteBody(bool dark) { return color(QStringLiteral("noteBody"), dark); }
    Q_INVOKABLE static QColor notesMuted(bool dark) { return color(QStringLiteral("notesMuted"), dark); }
    Q_INVOKABLE static QColor notesEmptyIcon(bool dark) { return color(QStringLiteral("notesEmptyIcon"), dark); }
    Q_INVOKABLE static QColor notesHint() { return color(QStringLiteral("notesHint")); }
    Q_INVOKABLE static double emptyIconSize() { return 64; }
    // The notes sheet's title and close icon (white, or black at 87 %), and the line under its
    // header (white at 10 %, or grey at 20 %): the shades of the quote text and the card border.
    Q_INVOKABLE static QColor notesTitle(bool dark) { return noteQuoteText(dark); }
    Q_INVOKABLE static QColor notesRule(bool dark) { return noteCardBorder(dark); }
    // The translate sheet's look-up and read-aloud actions, and its cache badge.
    Q_INVOKABLE static QColor lookupGreen() { return color(QStringLiteral("lookupGreen")); }
    Q_INVOKABLE static QColor speakAmber() { return color(QStringLiteral("speakAmber")); }
    Q_INVOKABLE static QColor cacheBlue() { return color(QStringLiteral("cacheBlue")); }
    Q_INVOKABLE static QColor customIcon(bool dark) { return color(QStringLiteral("customIcon"), dark); }
    // The read-aloud sheet's passage as rich text: [start, end) in `colour`, weight 600, on
    // `background`, the rest as it is; every part escaped and its spaces and line breaks kept.
    Q_INVOKABLE static QString markedPassage(const QString &text, int start, int end, const QColor &colour,
                                             const QColor &background);
    // The page text as its TextEdit shows it: line feeds as line separators (one unit each, one
    // block, as the layout measured it).
    Q_INVOKABLE static QString displayText(const QString &pageText)
    {
        return QString(pageText).replace(QChar(u'\n'), QChar(0x2028));
    }
    // A press of at most 250 ms (held for `seconds`) that moved at most 8 px.
    Q_INVOKABLE static bool isTap(QPointF down, QPointF up, double seconds)
    {
        return EpubPageText::isTap(down, up, std::chrono::milliseconds(qint64(seconds * 1000)));
    }
    // The note editor's colours, yellow first (the preselected one).
    Q_INVOKABLE static QVariantList noteColors();
    // Font size 12 to 32 in steps of 2, line height 1.0 to 2.5 in steps of 0.25.
    Q_INVOKABLE static QVariantMap sliderRanges();
    // A press that counts as a tap on the zones: moved at most 8 px, held less than 800 ms.
    Q_INVOKABLE static bool isPress(QPointF down, QPointF up, double seconds)
    {
        return seconds < 0.8 && QLineF(down, up).length() <= EpubPageText::tapSlop;
    }
    // The selection menu opens once the selection has rested this long.
    Q_INVOKABLE static int selectionRestInterval() { return 250; }
    Q_INVOKABLE static QColor selectionColor() { return color(QStringLiteral("selection")); }
    Q_INVOKABLE static QColor sheetBarrier() { return color(QStringLiteral("sheetBarrier")); }
    Q_INVOKABLE static double swatchSize() { return 50; }
    Q_INVOKABLE static double selectorHeight() { return 60; }
};
