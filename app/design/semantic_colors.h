#pragma once

#include <QColor>
#include <QString>

// The colours that carry a meaning rather than a surface: an answer right or wrong, the middle
// score band, a star, a category's tone. Pages were drawn in three families of these and each
// keeps its own: the vivid family (the grammar pages and the default of every meaning), the
// material family (pronunciation practice, the quest's retry and badge) and the flat family (the
// quest's answers and lesson). Most hold the same value in light and dark; the surfaces and the
// few texts and fills drawn apart for dark mode hold their own dark values. A page asks for the
// current one. A colour only one module draws is in that module's palette instead (palette.h).
struct SemanticColors
{
    // The vivid family.
    QColor right, wrong, fair, star;
    // Named category tones of the vivid family; tone() gives grey for any other name.
    QColor toneBlue, tonePurple, toneOrange, toneGrey;

    // The material family.
    QColor materialRight, materialWrong, materialFair, materialFairDeep, materialStar, materialNeutral;
    // Errors and destructive actions in the material family (the theme's own is Tokens.error), and
    // its deeper shade (a clearing button, an error snackbar).
    QColor materialError, materialErrorDeep;

    // The flat family.
    QColor flatRightDeep, flatWrong;

    // The transcription and translation lines of an example.
    QColor transcription, translation;

    // Letter categories: vowels in a warm tone, every other letter in a cool one; their cards;
    // the amber of handwritten forms.
    QColor vowel, consonant, vowelCard, consonantCard, handwriting;

    // The material family's neutral in steps, from the faint fill of a field to the darkest text:
    // faint (fields, unselected tiles), light (disabled controls, placeholders, quiet outlines),
    // materialNeutral itself (inactive icons), deep (muted text), darkest (body text).
    QColor materialNeutralFaint, materialNeutralLight, materialNeutralDeep, materialNeutralDarkest;
    // Warnings of the material family (a failed connection, a spelling suggestion).
    QColor materialWarning;
    // Named tones of the material family (materialTone()).
    QColor materialBlue, materialPurple, materialDeepPurple, materialPink, materialTeal;

    // More of the flat family: a neutral.
    QColor flatNeutral;

    // A hint's bulb in the vivid family.
    QColor hint;
    // The red of a running recording.
    QColor recording;
    // A favourite: its heart and its section's border.
    QColor favorite;

    // Surfaces some pages draw in place of the theme's card: the panels of the settings and
    // dictionary pages, the drawers and dialogs of the favourites and the quick review; and their
    // muted text.
    QColor panel, popup, mutedText;
    // A bottom sheet: its surface.
    QColor sheet;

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
