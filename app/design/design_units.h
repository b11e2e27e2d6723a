#pragma once

// The sizes and durations of the design system: spacing, corner radii, font sizes, icon and
// control sizes (logical pixels) and animation durations (milliseconds). One scale for every page
// and component, so a page names a step ("medium spacing") instead of a number. The steps are the
// ones the components already use; a component whose size is its own (a 2-pixel stripe, the 15
// corner of the modal loading box) keeps its number where it is drawn.
class DesignUnits
{
public:
    // Gaps and inner spacing.
    static constexpr int spacingTiny = 4;
    static constexpr int spacingSmall = 8;
    static constexpr int spacingMedium = 12;
    static constexpr int spacingLarge = 16;
    static constexpr int spacingXLarge = 20;
    static constexpr int spacingXXLarge = 24;
    static constexpr int spacingHuge = 32;

    // Corner radii.
    // The slight rounding of small marks: a stop square, the boxes of a stress mark.
    static constexpr int radiusMicro = 2;
    static constexpr int radiusTiny = 4;
    // A check box.
    static constexpr int radiusCheckBox = 6;
    static constexpr int radiusSmall = 8;
    // The rounded square behind an icon (36 or 40 pixels).
    static constexpr int radiusIconBox = 10;
    static constexpr int radiusMedium = 12;
    static constexpr int radiusLarge = 16;
    static constexpr int radiusXLarge = 20;
    static constexpr int radiusXXLarge = 24;
    // Sheets, dialogs and the big card of a result.
    static constexpr int radiusHuge = 32;
    // Rounded ends of pill buttons.
    static constexpr int radiusPill = 30;

    // Font pixel sizes (before the user's text scale).
    // Badges and the labels of a bottom bar.
    static constexpr int fontSizeMicro = 10;
    // Chips, tab labels, a footer line.
    static constexpr int fontSizeTiny = 11;
    static constexpr int fontSizeCaption = 12;
    // Field labels, counters and the quieter lines of a card.
    static constexpr int fontSizeLabel = 13;
    static constexpr int fontSizeSmall = 14;
    static constexpr int fontSizeBody = 15;
    static constexpr int fontSizeMedium = 16;
    static constexpr int fontSizeTitle = 18;
    static constexpr int fontSizeHeadline = 20;
    static constexpr int fontSizeDisplay = 24;
    // The app's name drawn as its wordmark.
    static constexpr int fontSizeBrand = 32;
    // A big figure of a result: a test's percent, a session's count.
    static constexpr int fontSizeFigure = 48;

    // Symbols and emoji drawn as pictures. As icons: beside a line, in a round or square box, on
    // a button.
    static constexpr int glyphSizeSmall = 22;
    static constexpr int glyphSizeMedium = 26;
    static constexpr int glyphSizeLarge = 28;
    static constexpr int glyphSizeXLarge = 40;
    // The big glyph of a page's state (empty, failed, finished) and the faint one drawn large in a
    // card's corner.
    static constexpr int stateGlyphSmall = 48;
    static constexpr int stateGlyphMedium = 56;
    static constexpr int stateGlyphLarge = 64;
    static constexpr int stateGlyphXLarge = 72;

    // Icons.
    static constexpr int iconSizeSmall = 18;
    static constexpr int iconSizeMedium = 20;
    static constexpr int iconSizeLarge = 24;

    // Hairline borders of cards and fields; the thicker rings of avatars and radio marks.
    static constexpr int borderWidth = 1;
    static constexpr int borderWidthThick = 2;

    // Controls: dialog and pill buttons, the square boxes of bars and rows (leading box, logo,
    // avatar, settings icon), the app bar's action buttons, the app bar itself.
    static constexpr int buttonHeight = 48;
    static constexpr int controlSize = 40;
    static constexpr int actionButtonSize = 36;
    static constexpr int appBarHeight = 80;

    // Widest content column of a page on a large screen.
    static constexpr int contentWidthNarrow = 900;
    static constexpr int contentWidthMedium = 1000;
    static constexpr int contentWidthWide = 1200;

    // Animation durations.
    static constexpr int durationFast = 150;
    static constexpr int durationShort = 200;
    static constexpr int durationMedium = 300;
    static constexpr int durationPageSlide = 350;
    // Slow transitions: a card's colour settling after an answer, a section opening.
    static constexpr int durationSlow = 400;
    static constexpr int durationLong = 600;
    static constexpr int durationVeryLong = 1000;
    // How long a snackbar stays.
    static constexpr int durationSnackbar = 3000;
};
