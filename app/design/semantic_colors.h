#pragma once

#include <QColor>
#include <QString>

// The colours that carry a meaning rather than a surface: an answer right or wrong, the middle
// score band, a star, a category's tone. Pages were drawn in three families of these and each
// keeps its own: the vivid family (the grammar pages and the default of every meaning), the
// material family (pronunciation practice, the quest's retry and badge) and the flat family (the
// quest's answers and lesson). Most hold the same value in light and dark; the surfaces and the
// few texts and fills drawn apart for dark mode hold their own dark values. A page asks for the
// current one.
struct SemanticColors
{
    // The vivid family.
    QColor right, wrong, fair, star;
    // Named category tones of the vivid family; tone() gives grey for any other name.
    QColor toneBlue, tonePurple, toneOrange, toneGrey;

    // The material family.
    QColor materialRight, materialRightDeep, materialWrong, materialFair, materialFairDeep, materialStar,
        materialNeutral;
    // Errors and destructive actions in the material family (the theme's own is Tokens.error), and
    // its deeper shade (a clearing button, an error snackbar).
    QColor materialError, materialErrorDeep;

    // The flat family.
    QColor flatAccent, flatRight, flatRightDeep, flatWrong, flatStar;

    // Gradient accent of the pronunciation practice and the "all" chips: its two ends.
    QColor gradientAccent, gradientAccentEnd;

    // Syllable categories: soft syllables green, hard ones blue (border, text, gradient ends), and
    // the tile of a single letter in the hard tone.
    QColor softBorder, softText, softFrom, softTo;
    QColor hardBorder, hardText, hardFrom, hardTo;
    QColor letterTile;
    // The transcription and translation lines of an example.
    QColor transcription, translation;

    // Letter categories: vowels in a warm tone, every other letter in a cool one; their cards;
    // the amber of handwritten forms.
    QColor vowel, consonant, vowelCard, consonantCard, handwriting;

    // A label laid over a picture: its text and its box.
    QColor overlayLabelText, overlayLabelBox;

    // The material family's neutral in steps, from the faint fill of a field to the darkest text:
    // faint (fields, unselected tiles), light (disabled controls, placeholders, quiet outlines),
    // materialNeutral itself (inactive icons), deep and deeper (muted text), darkest (body text).
    QColor materialNeutralFaint, materialNeutralLight, materialNeutralDeep, materialNeutralDeeper,
        materialNeutralDarkest;
    // Warnings of the material family (a failed connection, a spelling suggestion) and its hint
    // (a tip's bulb).
    QColor materialWarning, materialHint;
    // The accent of the settings pages: their switches and badges.
    QColor materialAccent;
    // Named tones of the material family (materialTone()).
    QColor materialBlue, materialPurple, materialDeepPurple, materialPink, materialTeal;

    // More of the flat family: the middle band (a middle difficulty, a private book), a warning in
    // it, a neutral, a purple, and its text (white in dark mode).
    QColor flatFair, flatWarning, flatNeutral, flatPurple, flatText;

    // A hint's bulb in the vivid family.
    QColor hint;
    // The red of a running recording: vivid and material.
    QColor recording, materialRecording;
    // A favourite: its heart and its section's border, and the soft fill of that section.
    QColor favorite, favoriteSoft;
    // Marking a word mastered ("slash"): its button's colour and deeper end, and the soft button
    // of the phone layout (text, gradient ends, border).
    QColor slash, slashDeep, slashText, slashFrom, slashTo, slashBorder;
    // The trophy of a finished session: the ends and middle of its gold.
    QColor trophyFrom, trophyMid, trophyTo;
    // The share button of a finished session: the ends of its amber.
    QColor shareFrom, shareTo;
    // The badge of a shared note: its fill and its text.
    QColor sharedBadge, sharedBadgeText;
    // The quiet button of a question's bar ("back"): its gradient ends; the confirm button's
    // gradient ends while nothing is chosen.
    QColor quietButtonFrom, quietButtonTo, disabledFrom, disabledTo;

    // Surfaces some pages draw in place of the theme's card: the panels of the settings and
    // dictionary pages, the drawers and dialogs of the favourites and the quick review, the box
    // set into a card (a case relation's row); and their muted text and the track of a progress
    // bar.
    QColor panel, popup, insetFill, mutedText, progressTrack;
    // A bottom sheet of the word picker: its surface, the fill of its fields and badges, its drag
    // handle.
    QColor sheet, sheetField, sheetHandle;
    // The outlines and eyes of a drawn illustration.
    QColor illustrationInk;

    // "blue", "green", "red", "purple", "orange" of the vivid family; anything else grey.
    QColor tone(const QString &name) const;
    // "blue", "green", "red", "orange", "purple", "deepPurple", "pink", "teal" of the material
    // family; anything else its neutral.
    QColor materialTone(const QString &name) const;
    // A score band's colour: "good" right, "fair" fair, anything else wrong.
    QColor band(const QString &band) const;

    static const SemanticColors &of(bool dark);
};

// The shadow under a coloured node: each of red, green and blue at 80 % (truncated), at 60 %
// opacity.
QColor tintedShadow(const QColor &color);
