/*
 * Fills two fixed sets of colours, light and dark, and picks from them by tone name or score band.
 * build makes a whole set, of keeps both for the life of the process and returns references to
 * them, and the lookups read the fields of the set they are called on. The two sets differ only in
 * the surfaces and the muted text. tintedShadow stands apart and derives its result from whatever
 * colour it is given.
 */
#include "semantic_colors.h"

#include "design_tokens.h"

#include <initializer_list>
#include <utility>

namespace {

QColor rgb(QRgb value)
{
    // This overload ignores the alpha byte, so the result is opaque whatever the top two digits
    // say.
    return QColor::fromRgb(value);
}

SemanticColors build(bool dark)
{
    SemanticColors c;
    c.right = rgb(0xFF22C55E);
    c.wrong = rgb(0xFFEF4444);
    c.fair = rgb(0xFFF59E0B);
    c.star = rgb(0xFFFBBF24);
    c.toneBlue = rgb(0xFF3B82F6);
    c.tonePurple = rgb(0xFF8B5CF6);
    c.toneOrange = rgb(0xFFF97316);
    c.toneGrey = rgb(0xFF9CA3AF);

    c.materialRight = rgb(0xFF4CAF50);
    c.materialWrong = rgb(0xFFF44336);
    c.materialFair = rgb(0xFFFF9800);
    c.materialFairDeep = rgb(0xFFF57C00);
    c.materialStar = rgb(0xFFFFC107);
    c.materialNeutral = rgb(0xFF9E9E9E);
    // Copies the value at this moment, so the source field has to be assigned first; a QColor not
    // yet set would be copied as invalid. The same holds for the other fields below that are
    // filled from c.
    c.materialError = c.materialWrong;
    c.materialErrorDeep = rgb(0xFFE53935);

    c.flatRightDeep = rgb(0xFF27AE60);
    c.flatWrong = rgb(0xFFE74C3C);


    c.transcription = rgb(0xFF2196F3);
    c.translation = rgb(0xFF388E3C);

    c.vowel = rgb(0xFF8B4513);
    c.consonant = rgb(0xFF1E3A8A);
    c.vowelCard = rgb(0xFFFFB3B3);
    c.consonantCard = rgb(0xFFB3D9FF);
    c.handwriting = rgb(0xFFD97706);

    // Black at 87 % on white at 80 %.

    c.materialNeutralFaint = rgb(0xFFF5F5F5);
    c.materialNeutralLight = rgb(0xFFBDBDBD);
    c.materialNeutralDeep = rgb(0xFF757575);
    c.materialNeutralDarkest = rgb(0xFF424242);
    c.materialWarning = c.materialFair;
    c.materialBlue = c.transcription;
    c.materialPurple = rgb(0xFF9C27B0);
    c.materialDeepPurple = rgb(0xFF7E57C2);
    c.materialPink = rgb(0xFFE91E63);
    c.materialTeal = rgb(0xFF009688);

    c.flatNeutral = rgb(0xFF95A5A6);

    c.hint = c.fair;
    c.recording = c.wrong;
    c.favorite = c.materialPink;

    // From here on the mode matters; everything above is equal in both sets.
    c.panel = dark ? rgb(0xFF2A2A3E) : QColor(Qt::white);
    c.popup = dark ? rgb(0xFF1F2937) : QColor(Qt::white);
    // The steps swap with the background: the lighter grey (BDBDBD) in dark mode, the deeper one
    // (757575) in light mode.
    c.mutedText = dark ? c.materialNeutralLight : c.materialNeutralDeep;
    c.sheet = dark ? rgb(0xFF1E1E2E) : QColor(Qt::white);
    return c;
}

} // namespace

const SemanticColors &SemanticColors::of(bool dark)
{
    // Both sets are built on the first call, whichever is asked for, and the language makes that
    // initialisation thread-safe. The references stay valid until the process ends.
    static const SemanticColors light = build(false);
    static const SemanticColors darkColors = build(true);
    return dark ? darkColors : light;
}

namespace {

// The colour a name stands for in `tones`, or `otherwise`.
QColor toneNamed(const QString &name, std::initializer_list<std::pair<QLatin1StringView, QColor>> tones, const QColor &otherwise)
{
    // The comparison is exact and case-sensitive, so "Blue" does not match "blue" and falls
    // through to the default.
    for (const auto &[key, color] : tones)
        if (name == key)
            return color;
    return otherwise;
}

} // namespace

QColor SemanticColors::tone(const QString &name) const
{
    // "green" and "red" have no tone fields of their own: changing right or wrong changes these
    // tones as well.
    return toneNamed(name,
                 {{QLatin1StringView("blue"), toneBlue},
                  {QLatin1StringView("green"), right},
                  {QLatin1StringView("red"), wrong},
                  {QLatin1StringView("purple"), tonePurple},
                  {QLatin1StringView("orange"), toneOrange}},
                 toneGrey);
}

QColor SemanticColors::materialTone(const QString &name) const
{
    return toneNamed(name,
                 {{QLatin1StringView("blue"), materialBlue},
                  {QLatin1StringView("green"), materialRight},
                  {QLatin1StringView("red"), materialWrong},
                  {QLatin1StringView("orange"), materialFair},
                  {QLatin1StringView("purple"), materialPurple},
                  {QLatin1StringView("deepPurple"), materialDeepPurple},
                  {QLatin1StringView("pink"), materialPink},
                  {QLatin1StringView("teal"), materialTeal}},
                 materialNeutral);
}

QColor SemanticColors::band(const QString &band) const
{
    if (band == QLatin1String("good"))
        return right;
    if (band == QLatin1String("fair"))
        return fair;
    // Also reached by a misspelt or differently cased band: "Good" comes out as wrong.
    return wrong;
}

QColor tintedShadow(const QColor &color)
{
    // For 3B82F6 (59, 130, 246) the products 47.2, 104 and 196.8 become 47, 104 and 196. The alpha
    // of the given colour is not carried over; the shadow gets its own below.
    QColor shadow(int(color.red() * 0.8), int(color.green() * 0.8), int(color.blue() * 0.8));
    shadow.setAlphaF(0.6f);
    return shadow;
}
