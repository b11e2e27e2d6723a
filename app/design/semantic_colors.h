#pragma once

#include <QColor>
#include <QString>

// The colours that carry a meaning rather than a surface: an answer right or wrong, the middle
// score band, a star, a category's tone. Pages were drawn in three families of these and each
// keeps its own: the vivid family (the grammar pages and the default of every meaning), the
// material family (pronunciation practice, the quest's retry and badge) and the flat family (the
// quest's answers and lesson). Light and dark hold the same values today; a page asks for the
// current one, so dark values can differ later without touching a page.
struct SemanticColors
{
    // The vivid family.
    QColor right, wrong, fair, star;
    // Named category tones of the vivid family; tone() gives grey for any other name.
    QColor toneBlue, tonePurple, toneOrange, toneGrey;

    // The material family.
    QColor materialRight, materialRightDeep, materialWrong, materialFair, materialFairDeep, materialStar,
        materialNeutral;
    // Errors and destructive actions in the material family (the theme's own is Tokens.error).
    QColor materialError;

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

    // "blue", "green", "red", "purple", "orange" of the vivid family; anything else grey.
    QColor tone(const QString &name) const;
    // A score band's colour: "good" right, "fair" fair, anything else wrong.
    QColor band(const QString &band) const;

    static const SemanticColors &of(bool dark);
};

// The shadow under a coloured node: each of red, green and blue at 80 % (truncated), at 60 %
// opacity.
QColor tintedShadow(const QColor &color);
