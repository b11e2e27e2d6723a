/*
 * Looks up the widgets' colours by name and lists the names in use. color() goes through the
 * file-local palette(), which fetches the shared Palette on first use. colorNames() never consults
 * that palette but builds its own list, so the two are tied only by the spelling of the names.
 */
#include "widgets_palette.h"

#include "design/palette.h"
#include "epub_reader_color_picker.h"

namespace {

const Palette &palette()
{
    // Bound once, on the first call; later calls skip Palette::shared(). The reference is kept
    // until the process ends, so the object behind it has to live that long.
    static const Palette &palette = Palette::shared(QStringLiteral(":/widgets/palette.json"));
    return palette;
}

} // namespace

QColor WidgetsPalette::color(const QString &name, bool dark) { return palette().color(name, dark); }

const QStringList &WidgetsPalette::colorNames()
{
    // The lambda runs once, on the first call, which lets the list be const although a loop
    // completes it. Being static, it outlives the call, so returning a reference is valid.
    static const QStringList names = [] {
        // These are plain strings, so a misspelt one still compiles. Rename a colour here, in
        // palette.json and where it is asked for together.
        QStringList list{
            QStringLiteral("cardFill"), QStringLiteral("cardGradientStart"), QStringLiteral("cardGradientMiddle"),
            QStringLiteral("cardGradientEnd"), QStringLiteral("cardBorder"), QStringLiteral("cardShadow"),
            QStringLiteral("cardHighlight"), QStringLiteral("glassFill"), QStringLiteral("glassDiagonalStart"),
            QStringLiteral("glassDiagonalEnd"), QStringLiteral("glassBorder"), QStringLiteral("glassShadow"),
            QStringLiteral("glassHighlight"), QStringLiteral("stage1Day"), QStringLiteral("stage2Days"),
            QStringLiteral("stage4Days"), QStringLiteral("stage7Days"), QStringLiteral("stage15Days"),
            QStringLiteral("stage30Days"), QStringLiteral("ruleCorrect"), QStringLiteral("ruleWrong"),
            QStringLiteral("curveTitle"), QStringLiteral("curveDescription"), QStringLiteral("dialogCard"), QStringLiteral("dialogTitle"),
            QStringLiteral("dialogMessage"), QStringLiteral("dialogDanger"), QStringLiteral("dialogButton"),
            QStringLiteral("dialogGradientEnd"), QStringLiteral("dialogBadgeGradientEnd"),
            QStringLiteral("loadingSearchFill"), QStringLiteral("loadingSearchBorder"), QStringLiteral("loadingSearchText"),
            QStringLiteral("loadingSearchSpinner"), QStringLiteral("loadingCard"), QStringLiteral("loadingMessage"),
            QStringLiteral("loadingModal"), QStringLiteral("loadingDotsStart"), QStringLiteral("loadingDotsMiddle"),
            QStringLiteral("loadingDotsEnd"), QStringLiteral("backgroundStart"), QStringLiteral("backgroundMiddle"),
            QStringLiteral("backgroundEnd"), QStringLiteral("backgroundVeil"), QStringLiteral("shimmerBase"),
            QStringLiteral("shimmerHighlight"), QStringLiteral("skeletonWordFill"), QStringLiteral("skeletonWordBorder"),
            QStringLiteral("skeletonCategoryFill"), QStringLiteral("skeletonCategoryShadow"),
            QStringLiteral("skeletonRecordFill"), QStringLiteral("skeletonRecordBorder"), QStringLiteral("avatarBorder"),
            QStringLiteral("avatarDotLarge"), QStringLiteral("avatarDotSmall"), QStringLiteral("imageHairline"),
            QStringLiteral("imageFailureIcon"), QStringLiteral("settingsCardFill"), QStringLiteral("settingsCardBorder"),
            QStringLiteral("settingsCardShadow"), QStringLiteral("settingsCardHighlight"), QStringLiteral("homeTitle"),
            QStringLiteral("logoShadow"), QStringLiteral("snackbarBackground"), QStringLiteral("snackbarText"),
            QStringLiteral("handwritingInk"), QStringLiteral("pickerDialog"), QStringLiteral("pickerPreviewBorder"),
            QStringLiteral("pickerCancel")};
        // Numbering starts at 1 and includes the count itself: a count of 3 would add
        // readerSwatch1, readerSwatch2 and readerSwatch3. Raising kPresetCount therefore lengthens
        // this list, and the palette data needs an entry for each added number.
        for (int i = 1; i <= EpubReaderColorPicker::kPresetCount; ++i)
            list << QStringLiteral("readerSwatch%1").arg(i);
        return list;
    }();
    return names;
}
