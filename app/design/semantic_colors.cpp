#include "semantic_colors.h"

namespace {

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

SemanticColors build()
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
    c.materialRightDeep = rgb(0xFF2E7D32);
    c.materialWrong = rgb(0xFFF44336);
    c.materialFair = rgb(0xFFFF9800);
    c.materialFairDeep = rgb(0xFFF57C00);
    c.materialStar = rgb(0xFFFFC107);
    c.materialNeutral = rgb(0xFF9E9E9E);
    c.materialError = c.materialWrong;

    c.flatAccent = rgb(0xFF4F7CFF);
    c.flatRight = rgb(0xFF2ECC71);
    c.flatRightDeep = rgb(0xFF27AE60);
    c.flatWrong = rgb(0xFFE74C3C);
    c.flatStar = rgb(0xFFFFD700);

    c.gradientAccent = rgb(0xFF667EEA);
    c.gradientAccentEnd = rgb(0xFF764BA2);

    c.softBorder = c.materialRight;
    c.softText = c.materialRightDeep;
    c.softFrom = rgb(0xFFE8F5E9);
    c.softTo = rgb(0xFFC8E6C9);
    c.hardBorder = rgb(0xFF2196F3);
    c.hardText = rgb(0xFF1976D2);
    c.hardFrom = rgb(0xFFE3F2FD);
    c.hardTo = rgb(0xFFBBDEFB);
    c.letterTile = rgb(0xFFE1F5FE);
    c.transcription = c.hardBorder;
    c.translation = rgb(0xFF388E3C);

    c.vowel = rgb(0xFF8B4513);
    c.consonant = rgb(0xFF1E3A8A);
    c.vowelCard = rgb(0xFFFFB3B3);
    c.consonantCard = rgb(0xFFB3D9FF);
    c.handwriting = rgb(0xFFD97706);

    // Black at 87 % on white at 80 %.
    c.overlayLabelText = QColor(0, 0, 0, 222);
    c.overlayLabelBox = QColor(255, 255, 255, 204);
    return c;
}

} // namespace

const SemanticColors &SemanticColors::of(bool dark)
{
    static const SemanticColors light = build();
    static const SemanticColors darkColors = build();
    return dark ? darkColors : light;
}

QColor SemanticColors::tone(const QString &name) const
{
    if (name == QLatin1String("blue"))
        return toneBlue;
    if (name == QLatin1String("green"))
        return right;
    if (name == QLatin1String("red"))
        return wrong;
    if (name == QLatin1String("purple"))
        return tonePurple;
    if (name == QLatin1String("orange"))
        return toneOrange;
    return toneGrey;
}

QColor SemanticColors::band(const QString &band) const
{
    if (band == QLatin1String("good"))
        return right;
    if (band == QLatin1String("fair"))
        return fair;
    return wrong;
}

QColor tintedShadow(const QColor &color)
{
    QColor shadow(int(color.red() * 0.8), int(color.green() * 0.8), int(color.blue() * 0.8));
    shadow.setAlphaF(0.6f);
    return shadow;
}
