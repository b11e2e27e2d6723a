#include "semantic_colors.h"

#include "design_tokens.h"

#include <initializer_list>
#include <utility>

namespace {

QColor rgb(QRgb value)
{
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
    c.materialRightDeep = rgb(0xFF2E7D32);
    c.materialWrong = rgb(0xFFF44336);
    c.materialFair = rgb(0xFFFF9800);
    c.materialFairDeep = rgb(0xFFF57C00);
    c.materialStar = rgb(0xFFFFC107);
    c.materialNeutral = rgb(0xFF9E9E9E);
    c.materialError = c.materialWrong;
    c.materialErrorDeep = rgb(0xFFE53935);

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

    c.materialNeutralFaint = rgb(0xFFF5F5F5);
    c.materialNeutralLight = rgb(0xFFBDBDBD);
    c.materialNeutralDeep = rgb(0xFF757575);
    c.materialNeutralDeeper = rgb(0xFF616161);
    c.materialNeutralDarkest = rgb(0xFF424242);
    c.materialWarning = c.materialFair;
    c.materialHint = rgb(0xFFFFB300);
    c.materialAccent = rgb(0xFF7C4DFF);
    c.materialBlue = c.hardBorder;
    c.materialPurple = rgb(0xFF9C27B0);
    c.materialDeepPurple = rgb(0xFF7E57C2);
    c.materialPink = rgb(0xFFE91E63);
    c.materialTeal = rgb(0xFF009688);

    c.flatFair = rgb(0xFFE67E22);
    c.flatWarning = c.flatFair;
    c.flatNeutral = rgb(0xFF95A5A6);
    c.flatPurple = rgb(0xFF8E44AD);
    c.flatText = dark ? QColor(Qt::white) : rgb(0xFF2D3436);

    c.hint = c.fair;
    c.recording = c.wrong;
    c.materialRecording = c.materialWrong;
    c.favorite = c.materialPink;
    c.favoriteSoft = rgb(0xFFFCE4EC);
    c.slash = c.flatFair;
    c.slashDeep = rgb(0xFFD35400);
    c.slashText = dark ? rgb(0xFFFFAB40) : c.slash;
    c.slashFrom = dark ? rgb(0xFF3A2A1A) : rgb(0xFFFFF4E5);
    c.slashTo = dark ? rgb(0xFF2E2216) : rgb(0xFFFFEDD5);
    c.slashBorder = withOpacity(rgb(0xFFFFB347), 0.3);
    c.trophyFrom = c.flatStar;
    c.trophyMid = rgb(0xFFFFA500);
    c.trophyTo = rgb(0xFFFF8C00);
    c.shareFrom = c.materialHint;
    c.shareTo = rgb(0xFFFF8F00);
    c.sharedBadge = rgb(0xFF10B981);
    c.sharedBadgeText = rgb(0xFF059669);
    c.quietButtonFrom = dark ? withOpacity(Qt::white, 0.08) : rgb(0xFFF1F5F9);
    c.quietButtonTo = dark ? withOpacity(Qt::white, 0.05) : rgb(0xFFE2E8F0);
    c.disabledFrom = c.toneGrey;
    c.disabledTo = rgb(0xFFD1D5DB);

    c.panel = dark ? rgb(0xFF2A2A3E) : QColor(Qt::white);
    c.popup = dark ? rgb(0xFF1F2937) : QColor(Qt::white);
    c.insetFill = dark ? withOpacity(c.materialNeutralDarkest, 0.1) : rgb(0xFFFAFAFA);
    c.mutedText = dark ? c.materialNeutralLight : c.materialNeutralDeep;
    c.progressTrack = dark ? rgb(0xFF555555) : rgb(0xFFE0E0E0);
    c.sheet = dark ? rgb(0xFF1E1E2E) : QColor(Qt::white);
    c.sheetField = dark ? c.panel : rgb(0xFFF3F4F8);
    c.sheetHandle = dark ? withOpacity(Qt::white, 0.24) : rgb(0xFFD0D3DC);
    c.illustrationInk = rgb(0xFF37474F);
    return c;
}

} // namespace

const SemanticColors &SemanticColors::of(bool dark)
{
    static const SemanticColors light = build(false);
    static const SemanticColors darkColors = build(true);
    return dark ? darkColors : light;
}

namespace {

// The colour a name stands for in `tones`, or `otherwise`.
QColor toneNamed(const QString &name, std::initializer_list<std::pair<QLatin1StringView, QColor>> tones, const QColor &otherwise)
{
    for (const auto &[key, color] : tones)
        if (name == key)
            return color;
    return otherwise;
}

} // namespace

QColor SemanticColors::tone(const QString &name) const
{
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
    return wrong;
}

QColor tintedShadow(const QColor &color)
{
    QColor shadow(int(color.red() * 0.8), int(color.green() * 0.8), int(color.blue() * 0.8));
    shadow.setAlphaF(0.6f);
    return shadow;
}
