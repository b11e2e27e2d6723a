#pragma once

#include "design/design_tokens.h"
#include "design/design_units.h"
#include "design/icon_glyphs.h"
#include "design/semantic_colors.h"
#include "global/services/theme_service.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>


// The design tokens for QML. Colours change with the theme: every colour property is re-read when
// the theme's dark mode or colours (or the text scale) change. Sizes and durations are the
// constants of DesignUnits.
class Tokens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    // The roles, each with its light and dark value, for new code to ask by: text, background,
    // surface, primary, positive / negative / neutral (a right or good outcome, a wrong or failed
    // one, the middle band or a caution), star, hint. They read the values of the names beside
    // them (`text`, `pageBackground`, `card`, `primary`, `right`, `wrong`, `fair`, `star`, `hint`),
    // which stay for the pages that use them; a colour of one page only belongs in its module's
    // palette rather than here.
    Q_PROPERTY(QColor background READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor surface READ card NOTIFY changed)
    Q_PROPERTY(QColor positive READ right NOTIFY changed)
    Q_PROPERTY(QColor negative READ wrong NOTIFY changed)
    Q_PROPERTY(QColor neutral READ fair NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    // Errors and destructive actions (delete, a warning that cannot be undone, a required mark).
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor standardShadow READ standardShadow NOTIFY changed)
    // Colours with a meaning (SemanticColors): answers, score bands, stars, category tones.
    Q_PROPERTY(QColor right READ right NOTIFY changed)
    Q_PROPERTY(QColor wrong READ wrong NOTIFY changed)
    Q_PROPERTY(QColor fair READ fair NOTIFY changed)
    Q_PROPERTY(QColor star READ star NOTIFY changed)
    Q_PROPERTY(QColor materialRight READ materialRight NOTIFY changed)
    Q_PROPERTY(QColor materialRightDeep READ materialRightDeep NOTIFY changed)
    Q_PROPERTY(QColor materialWrong READ materialWrong NOTIFY changed)
    Q_PROPERTY(QColor materialFair READ materialFair NOTIFY changed)
    Q_PROPERTY(QColor materialFairDeep READ materialFairDeep NOTIFY changed)
    Q_PROPERTY(QColor materialStar READ materialStar NOTIFY changed)
    Q_PROPERTY(QColor materialNeutral READ materialNeutral NOTIFY changed)
    Q_PROPERTY(QColor materialError READ materialError NOTIFY changed)
    Q_PROPERTY(QColor flatAccent READ flatAccent NOTIFY changed)
    Q_PROPERTY(QColor flatRight READ flatRight NOTIFY changed)
    Q_PROPERTY(QColor flatRightDeep READ flatRightDeep NOTIFY changed)
    Q_PROPERTY(QColor flatWrong READ flatWrong NOTIFY changed)
    Q_PROPERTY(QColor flatStar READ flatStar NOTIFY changed)
    Q_PROPERTY(QColor gradientAccent READ gradientAccent NOTIFY changed)
    Q_PROPERTY(QColor gradientAccentEnd READ gradientAccentEnd NOTIFY changed)
    Q_PROPERTY(QColor softBorder READ softBorder NOTIFY changed)
    Q_PROPERTY(QColor softText READ softText NOTIFY changed)
    Q_PROPERTY(QColor softFrom READ softFrom NOTIFY changed)
    Q_PROPERTY(QColor softTo READ softTo NOTIFY changed)
    Q_PROPERTY(QColor hardBorder READ hardBorder NOTIFY changed)
    Q_PROPERTY(QColor hardText READ hardText NOTIFY changed)
    Q_PROPERTY(QColor hardFrom READ hardFrom NOTIFY changed)
    Q_PROPERTY(QColor hardTo READ hardTo NOTIFY changed)
    Q_PROPERTY(QColor letterTile READ letterTile NOTIFY changed)
    Q_PROPERTY(QColor transcription READ transcription NOTIFY changed)
    Q_PROPERTY(QColor translation READ translation NOTIFY changed)
    Q_PROPERTY(QColor handwriting READ handwriting NOTIFY changed)
    Q_PROPERTY(QColor overlayLabelText READ overlayLabelText NOTIFY changed)
    Q_PROPERTY(QColor overlayLabelBox READ overlayLabelBox NOTIFY changed)
    Q_PROPERTY(QColor materialNeutralFaint READ materialNeutralFaint NOTIFY changed)
    Q_PROPERTY(QColor materialNeutralLight READ materialNeutralLight NOTIFY changed)
    Q_PROPERTY(QColor materialNeutralDeep READ materialNeutralDeep NOTIFY changed)
    Q_PROPERTY(QColor materialNeutralDeeper READ materialNeutralDeeper NOTIFY changed)
    Q_PROPERTY(QColor materialNeutralDarkest READ materialNeutralDarkest NOTIFY changed)
    Q_PROPERTY(QColor materialWarning READ materialWarning NOTIFY changed)
    Q_PROPERTY(QColor materialHint READ materialHint NOTIFY changed)
    Q_PROPERTY(QColor materialAccent READ materialAccent NOTIFY changed)
    Q_PROPERTY(QColor flatFair READ flatFair NOTIFY changed)
    Q_PROPERTY(QColor flatNeutral READ flatNeutral NOTIFY changed)
    Q_PROPERTY(QColor flatPurple READ flatPurple NOTIFY changed)
    Q_PROPERTY(QColor flatText READ flatText NOTIFY changed)
    Q_PROPERTY(QColor hint READ hint NOTIFY changed)
    Q_PROPERTY(QColor recording READ recording NOTIFY changed)
    Q_PROPERTY(QColor materialRecording READ materialRecording NOTIFY changed)
    Q_PROPERTY(QColor favorite READ favorite NOTIFY changed)
    Q_PROPERTY(QColor slash READ slash NOTIFY changed)
    Q_PROPERTY(QColor slashDeep READ slashDeep NOTIFY changed)
    Q_PROPERTY(QColor slashText READ slashText NOTIFY changed)
    Q_PROPERTY(QColor slashFrom READ slashFrom NOTIFY changed)
    Q_PROPERTY(QColor slashTo READ slashTo NOTIFY changed)
    Q_PROPERTY(QColor slashBorder READ slashBorder NOTIFY changed)
    Q_PROPERTY(QColor trophyFrom READ trophyFrom NOTIFY changed)
    Q_PROPERTY(QColor trophyMid READ trophyMid NOTIFY changed)
    Q_PROPERTY(QColor trophyTo READ trophyTo NOTIFY changed)
    Q_PROPERTY(QColor shareFrom READ shareFrom NOTIFY changed)
    Q_PROPERTY(QColor shareTo READ shareTo NOTIFY changed)
    Q_PROPERTY(QColor sharedBadge READ sharedBadge NOTIFY changed)
    Q_PROPERTY(QColor sharedBadgeText READ sharedBadgeText NOTIFY changed)
    Q_PROPERTY(QColor quietButtonFrom READ quietButtonFrom NOTIFY changed)
    Q_PROPERTY(QColor quietButtonTo READ quietButtonTo NOTIFY changed)
    Q_PROPERTY(QColor disabledFrom READ disabledFrom NOTIFY changed)
    Q_PROPERTY(QColor disabledTo READ disabledTo NOTIFY changed)
    Q_PROPERTY(QColor panel READ panel NOTIFY changed)
    Q_PROPERTY(QColor popup READ popup NOTIFY changed)
    Q_PROPERTY(QColor insetFill READ insetFill NOTIFY changed)
    Q_PROPERTY(QColor mutedText READ mutedText NOTIFY changed)
    Q_PROPERTY(QColor progressTrack READ progressTrack NOTIFY changed)
    Q_PROPERTY(QColor flatWarning READ flatWarning NOTIFY changed)
    Q_PROPERTY(QColor favoriteSoft READ favoriteSoft NOTIFY changed)
    Q_PROPERTY(QColor materialErrorDeep READ materialErrorDeep NOTIFY changed)
    Q_PROPERTY(QColor sheet READ sheet NOTIFY changed)
    Q_PROPERTY(QColor sheetField READ sheetField NOTIFY changed)
    Q_PROPERTY(QColor sheetHandle READ sheetHandle NOTIFY changed)
    Q_PROPERTY(QColor illustrationInk READ illustrationInk NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // The face for Russian (and mixed Russian and Chinese) text; see AppFonts::russianFamily.
    Q_PROPERTY(QString russianFontFamily READ russianFontFamily CONSTANT)
    // The colour-emoji face, for a text that is one emoji sequence (a badge): the text faces carry
    // plain glyphs of signs such as ♂, which would split a joined sequence across two faces.
    Q_PROPERTY(QString emojiFontFamily READ emojiFontFamily CONSTANT)
    // The face for transcriptions; see AppFonts::transcriptionFamily.
    Q_PROPERTY(QString transcriptionFontFamily READ transcriptionFontFamily CONSTANT)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)

    Q_PROPERTY(int spacingTiny READ spacingTiny CONSTANT)
    Q_PROPERTY(int spacingSmall READ spacingSmall CONSTANT)
    Q_PROPERTY(int spacingMedium READ spacingMedium CONSTANT)
    Q_PROPERTY(int spacingLarge READ spacingLarge CONSTANT)
    Q_PROPERTY(int spacingXLarge READ spacingXLarge CONSTANT)
    Q_PROPERTY(int spacingXXLarge READ spacingXXLarge CONSTANT)
    Q_PROPERTY(int spacingHuge READ spacingHuge CONSTANT)
    Q_PROPERTY(int radiusTiny READ radiusTiny CONSTANT)
    Q_PROPERTY(int radiusSmall READ radiusSmall CONSTANT)
    Q_PROPERTY(int radiusMedium READ radiusMedium CONSTANT)
    Q_PROPERTY(int radiusLarge READ radiusLarge CONSTANT)
    Q_PROPERTY(int radiusXLarge READ radiusXLarge CONSTANT)
    Q_PROPERTY(int radiusXXLarge READ radiusXXLarge CONSTANT)
    Q_PROPERTY(int radiusPill READ radiusPill CONSTANT)
    Q_PROPERTY(int fontSizeCaption READ fontSizeCaption CONSTANT)
    Q_PROPERTY(int fontSizeSmall READ fontSizeSmall CONSTANT)
    Q_PROPERTY(int fontSizeBody READ fontSizeBody CONSTANT)
    Q_PROPERTY(int fontSizeMedium READ fontSizeMedium CONSTANT)
    Q_PROPERTY(int fontSizeTitle READ fontSizeTitle CONSTANT)
    Q_PROPERTY(int fontSizeHeadline READ fontSizeHeadline CONSTANT)
    Q_PROPERTY(int fontSizeDisplay READ fontSizeDisplay CONSTANT)
    Q_PROPERTY(int iconSizeSmall READ iconSizeSmall CONSTANT)
    Q_PROPERTY(int iconSizeMedium READ iconSizeMedium CONSTANT)
    Q_PROPERTY(int iconSizeLarge READ iconSizeLarge CONSTANT)
    Q_PROPERTY(int borderWidth READ borderWidth CONSTANT)
    Q_PROPERTY(int borderWidthThick READ borderWidthThick CONSTANT)
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int controlSize READ controlSize CONSTANT)
    Q_PROPERTY(int actionButtonSize READ actionButtonSize CONSTANT)
    Q_PROPERTY(int appBarHeight READ appBarHeight CONSTANT)
    Q_PROPERTY(int contentWidthNarrow READ contentWidthNarrow CONSTANT)
    Q_PROPERTY(int contentWidthMedium READ contentWidthMedium CONSTANT)
    Q_PROPERTY(int contentWidthWide READ contentWidthWide CONSTANT)
    Q_PROPERTY(int durationFast READ durationFast CONSTANT)
    Q_PROPERTY(int durationShort READ durationShort CONSTANT)
    Q_PROPERTY(int durationMedium READ durationMedium CONSTANT)
    Q_PROPERTY(int durationPageSlide READ durationPageSlide CONSTANT)
    Q_PROPERTY(int durationLong READ durationLong CONSTANT)
    Q_PROPERTY(int durationVeryLong READ durationVeryLong CONSTANT)
    Q_PROPERTY(int radiusMicro READ radiusMicro CONSTANT)
    Q_PROPERTY(int radiusCheckBox READ radiusCheckBox CONSTANT)
    Q_PROPERTY(int radiusIconBox READ radiusIconBox CONSTANT)
    Q_PROPERTY(int radiusHuge READ radiusHuge CONSTANT)
    Q_PROPERTY(int fontSizeMicro READ fontSizeMicro CONSTANT)
    Q_PROPERTY(int fontSizeTiny READ fontSizeTiny CONSTANT)
    Q_PROPERTY(int fontSizeLabel READ fontSizeLabel CONSTANT)
    Q_PROPERTY(int fontSizeBrand READ fontSizeBrand CONSTANT)
    Q_PROPERTY(int fontSizeFigure READ fontSizeFigure CONSTANT)
    Q_PROPERTY(int glyphSizeSmall READ glyphSizeSmall CONSTANT)
    Q_PROPERTY(int glyphSizeMedium READ glyphSizeMedium CONSTANT)
    Q_PROPERTY(int glyphSizeLarge READ glyphSizeLarge CONSTANT)
    Q_PROPERTY(int glyphSizeXLarge READ glyphSizeXLarge CONSTANT)
    Q_PROPERTY(int stateGlyphSmall READ stateGlyphSmall CONSTANT)
    Q_PROPERTY(int stateGlyphMedium READ stateGlyphMedium CONSTANT)
    Q_PROPERTY(int stateGlyphLarge READ stateGlyphLarge CONSTANT)
    Q_PROPERTY(int stateGlyphXLarge READ stateGlyphXLarge CONSTANT)
    Q_PROPERTY(int durationSlow READ durationSlow CONSTANT)
    Q_PROPERTY(int durationSnackbar READ durationSnackbar CONSTANT)

public:
    explicit Tokens(QObject *parent = nullptr);
    static Tokens *create(QQmlEngine *, QJSEngine *);

    bool dark() const;
    QColor primary() const { return DesignTokens::primary(); }
    QColor secondary() const { return DesignTokens::secondary(); }
    QColor pageBackground() const;
    QColor card() const;
    QColor text() const;
    QColor secondaryText() const;
    QColor error() const;
    QColor border() const { return DesignTokens::getThemeBorderColor(dark()); }
    QColor shadow() const { return DesignTokens::getThemeShadowColor(dark()); }
    QColor standardShadow() const { return DesignTokens::getDynamicShadow(dark())[0].color; }
    QColor right() const { return semantic().right; }
    QColor wrong() const { return semantic().wrong; }
    QColor fair() const { return semantic().fair; }
    QColor star() const { return semantic().star; }
    QColor materialRight() const { return semantic().materialRight; }
    QColor materialRightDeep() const { return semantic().materialRightDeep; }
    QColor materialWrong() const { return semantic().materialWrong; }
    QColor materialFair() const { return semantic().materialFair; }
    QColor materialFairDeep() const { return semantic().materialFairDeep; }
    QColor materialStar() const { return semantic().materialStar; }
    QColor materialNeutral() const { return semantic().materialNeutral; }
    QColor materialError() const { return semantic().materialError; }
    QColor flatAccent() const { return semantic().flatAccent; }
    QColor flatRight() const { return semantic().flatRight; }
    QColor flatRightDeep() const { return semantic().flatRightDeep; }
    QColor flatWrong() const { return semantic().flatWrong; }
    QColor flatStar() const { return semantic().flatStar; }
    QColor gradientAccent() const { return semantic().gradientAccent; }
    QColor gradientAccentEnd() const { return semantic().gradientAccentEnd; }
    QColor softBorder() const { return semantic().softBorder; }
    QColor softText() const { return semantic().softText; }
    QColor softFrom() const { return semantic().softFrom; }
    QColor softTo() const { return semantic().softTo; }
    QColor hardBorder() const { return semantic().hardBorder; }
    QColor hardText() const { return semantic().hardText; }
    QColor hardFrom() const { return semantic().hardFrom; }
    QColor hardTo() const { return semantic().hardTo; }
    QColor letterTile() const { return semantic().letterTile; }
    QColor transcription() const { return semantic().transcription; }
    QColor translation() const { return semantic().translation; }
    QColor handwriting() const { return semantic().handwriting; }
    QColor overlayLabelText() const { return semantic().overlayLabelText; }
    QColor overlayLabelBox() const { return semantic().overlayLabelBox; }
    QColor materialNeutralFaint() const { return semantic().materialNeutralFaint; }
    QColor materialNeutralLight() const { return semantic().materialNeutralLight; }
    QColor materialNeutralDeep() const { return semantic().materialNeutralDeep; }
    QColor materialNeutralDeeper() const { return semantic().materialNeutralDeeper; }
    QColor materialNeutralDarkest() const { return semantic().materialNeutralDarkest; }
    QColor materialWarning() const { return semantic().materialWarning; }
    QColor materialHint() const { return semantic().materialHint; }
    QColor materialAccent() const { return semantic().materialAccent; }
    QColor flatFair() const { return semantic().flatFair; }
    QColor flatNeutral() const { return semantic().flatNeutral; }
    QColor flatPurple() const { return semantic().flatPurple; }
    QColor flatText() const { return semantic().flatText; }
    QColor hint() const { return semantic().hint; }
    QColor recording() const { return semantic().recording; }
    QColor materialRecording() const { return semantic().materialRecording; }
    QColor favorite() const { return semantic().favorite; }
    QColor slash() const { return semantic().slash; }
    QColor slashDeep() const { return semantic().slashDeep; }
    QColor slashText() const { return semantic().slashText; }
    QColor slashFrom() const { return semantic().slashFrom; }
    QColor slashTo() const { return semantic().slashTo; }
    QColor slashBorder() const { return semantic().slashBorder; }
    QColor trophyFrom() const { return semantic().trophyFrom; }
    QColor trophyMid() const { return semantic().trophyMid; }
    QColor trophyTo() const { return semantic().trophyTo; }
    QColor shareFrom() const { return semantic().shareFrom; }
    QColor shareTo() const { return semantic().shareTo; }
    QColor sharedBadge() const { return semantic().sharedBadge; }
    QColor sharedBadgeText() const { return semantic().sharedBadgeText; }
    QColor quietButtonFrom() const { return semantic().quietButtonFrom; }
    QColor quietButtonTo() const { return semantic().quietButtonTo; }
    QColor disabledFrom() const { return semantic().disabledFrom; }
    QColor disabledTo() const { return semantic().disabledTo; }
    QColor panel() const { return semantic().panel; }
    QColor popup() const { return semantic().popup; }
    QColor insetFill() const { return semantic().insetFill; }
    QColor mutedText() const { return semantic().mutedText; }
    QColor progressTrack() const { return semantic().progressTrack; }
    QColor flatWarning() const { return semantic().flatWarning; }
    QColor favoriteSoft() const { return semantic().favoriteSoft; }
    QColor materialErrorDeep() const { return semantic().materialErrorDeep; }
    QColor sheet() const { return semantic().sheet; }
    QColor sheetField() const { return semantic().sheetField; }
    QColor sheetHandle() const { return semantic().sheetHandle; }
    QColor illustrationInk() const { return semantic().illustrationInk; }
    QString fontFamily() const;
    static QString russianFontFamily();
    QString emojiFontFamily() const;
    static QString transcriptionFontFamily();
    // `preferred` when it draws every character of `text`, else the transcription face.
    Q_INVOKABLE static QString familyCovering(const QString &preferred, const QString &text);
    double fontScale() const;

    static int spacingTiny() { return DesignUnits::spacingTiny; }
    static int spacingSmall() { return DesignUnits::spacingSmall; }
    static int spacingMedium() { return DesignUnits::spacingMedium; }
    static int spacingLarge() { return DesignUnits::spacingLarge; }
    static int spacingXLarge() { return DesignUnits::spacingXLarge; }
    static int spacingXXLarge() { return DesignUnits::spacingXXLarge; }
    static int spacingHuge() { return DesignUnits::spacingHuge; }
    static int radiusTiny() { return DesignUnits::radiusTiny; }
    static int radiusSmall() { return DesignUnits::radiusSmall; }
    static int radiusMedium() { return DesignUnits::radiusMedium; }
    static int radiusLarge() { return DesignUnits::radiusLarge; }
    static int radiusXLarge() { return DesignUnits::radiusXLarge; }
    static int radiusXXLarge() { return DesignUnits::radiusXXLarge; }
    static int radiusPill() { return DesignUnits::radiusPill; }
    static int fontSizeCaption() { return DesignUnits::fontSizeCaption; }
    static int fontSizeSmall() { return DesignUnits::fontSizeSmall; }
    static int fontSizeBody() { return DesignUnits::fontSizeBody; }
    static int fontSizeMedium() { return DesignUnits::fontSizeMedium; }
    static int fontSizeTitle() { return DesignUnits::fontSizeTitle; }
    static int fontSizeHeadline() { return DesignUnits::fontSizeHeadline; }
    static int fontSizeDisplay() { return DesignUnits::fontSizeDisplay; }
    static int iconSizeSmall() { return DesignUnits::iconSizeSmall; }
    static int iconSizeMedium() { return DesignUnits::iconSizeMedium; }
    static int iconSizeLarge() { return DesignUnits::iconSizeLarge; }
    static int borderWidth() { return DesignUnits::borderWidth; }
    static int borderWidthThick() { return DesignUnits::borderWidthThick; }
    static int buttonHeight() { return DesignUnits::buttonHeight; }
    static int controlSize() { return DesignUnits::controlSize; }
    static int actionButtonSize() { return DesignUnits::actionButtonSize; }
    static int appBarHeight() { return DesignUnits::appBarHeight; }
    static int contentWidthNarrow() { return DesignUnits::contentWidthNarrow; }
    static int contentWidthMedium() { return DesignUnits::contentWidthMedium; }
    static int contentWidthWide() { return DesignUnits::contentWidthWide; }
    static int durationFast() { return DesignUnits::durationFast; }
    static int durationShort() { return DesignUnits::durationShort; }
    static int durationMedium() { return DesignUnits::durationMedium; }
    static int durationPageSlide() { return DesignUnits::durationPageSlide; }
    static int durationLong() { return DesignUnits::durationLong; }
    static int durationVeryLong() { return DesignUnits::durationVeryLong; }
    static int radiusMicro() { return DesignUnits::radiusMicro; }
    static int radiusCheckBox() { return DesignUnits::radiusCheckBox; }
    static int radiusIconBox() { return DesignUnits::radiusIconBox; }
    static int radiusHuge() { return DesignUnits::radiusHuge; }
    static int fontSizeMicro() { return DesignUnits::fontSizeMicro; }
    static int fontSizeTiny() { return DesignUnits::fontSizeTiny; }
    static int fontSizeLabel() { return DesignUnits::fontSizeLabel; }
    static int fontSizeBrand() { return DesignUnits::fontSizeBrand; }
    static int fontSizeFigure() { return DesignUnits::fontSizeFigure; }
    static int glyphSizeSmall() { return DesignUnits::glyphSizeSmall; }
    static int glyphSizeMedium() { return DesignUnits::glyphSizeMedium; }
    static int glyphSizeLarge() { return DesignUnits::glyphSizeLarge; }
    static int glyphSizeXLarge() { return DesignUnits::glyphSizeXLarge; }
    static int stateGlyphSmall() { return DesignUnits::stateGlyphSmall; }
    static int stateGlyphMedium() { return DesignUnits::stateGlyphMedium; }
    static int stateGlyphLarge() { return DesignUnits::stateGlyphLarge; }
    static int stateGlyphXLarge() { return DesignUnits::stateGlyphXLarge; }
    static int durationSlow() { return DesignUnits::durationSlow; }
    static int durationSnackbar() { return DesignUnits::durationSnackbar; }

    // `color` with its opacity replaced.
    Q_INVOKABLE QColor alpha(const QColor &color, double opacity) const { return withOpacity(color, opacity); }
    // A category tone by name ("blue", "green", "red", "purple", "orange"; grey otherwise).
    Q_INVOKABLE QColor tone(const QString &name) const { return semantic().tone(name); }
    // A tone of the material family by name ("blue", "green", "red", "orange", "purple",
    // "deepPurple", "pink", "teal"; its neutral otherwise).
    Q_INVOKABLE QColor materialTone(const QString &name) const { return semantic().materialTone(name); }
    // A score band's colour ("good", "fair", anything else).
    Q_INVOKABLE QColor band(const QString &band) const { return semantic().band(band); }
    // A letter's colour and its card's: the vowel or the consonant tone.
    Q_INVOKABLE QColor letterTone(bool vowel) const { return vowel ? semantic().vowel : semantic().consonant; }
    Q_INVOKABLE QColor letterCard(bool vowel) const { return vowel ? semantic().vowelCard : semantic().consonantCard; }
    Q_INVOKABLE QColor tintedShadow(const QColor &color) const { return ::tintedShadow(color); }
    Q_INVOKABLE QString stars(int filled) const { return starRating(filled); }
    Q_INVOKABLE QColor categoryColor(const QString &category) const { return mapThemeColor(category); }
    // The loading indicator's sizes for a LoadingSize (0 small, 1 medium, 2 large):
    // {indicatorSize, strokeWidth, labelSize}.
    Q_INVOKABLE QVariantMap loadingMetrics(int size) const;

signals:
    void changed();

private:
    ThemeData theme() const;
    const SemanticColors &semantic() const { return SemanticColors::of(dark()); }
};
