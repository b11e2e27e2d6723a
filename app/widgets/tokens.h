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


// The design tokens for QML: the theme's colour roles and the design units. A colour here is a
// role several modules draw with (text, background, surface, primary, positive, star, border,
// sheet ...), with a light and a dark value; a colour only one module draws is an entry of that
// module's palette (its palette.json, read in QML through ModulePalette). Every colour property is
// re-read when the look switches (lookChanged). Sizes and durations are the constants of
// DesignUnits.
class Tokens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY lookChanged)
    // The roles, each with its light and dark value, for new code to ask by: text, background,
    // surface, primary, positive / negative / neutral (a right or good outcome, a wrong or failed
    // one, the middle band or a caution), star, hint. They read the values of the names beside
    // them (`text`, `pageBackground`, `card`, `primary`, `right`, `wrong`, `fair`, `star`, `hint`),
    // which stay for the pages that use them. A meaning any page may draw stays a role here even
    // while one module draws it (hint, sheet, favorite, recording, translation); a colour of one
    // module's own look belongs in its palette.
    Q_PROPERTY(QColor background READ pageBackground NOTIFY lookChanged)
    Q_PROPERTY(QColor surface READ card NOTIFY lookChanged)
    Q_PROPERTY(QColor positive READ right NOTIFY lookChanged)
    Q_PROPERTY(QColor negative READ wrong NOTIFY lookChanged)
    Q_PROPERTY(QColor neutral READ fair NOTIFY lookChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY lookChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY lookChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY lookChanged)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY lookChanged)
    Q_PROPERTY(QColor card READ card NOTIFY lookChanged)
    Q_PROPERTY(QColor text READ text NOTIFY lookChanged)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY lookChanged)
    Q_PROPERTY(QColor border READ border NOTIFY lookChanged)
    // Errors and destructive actions (delete, a warning that cannot be undone, a required mark).
    Q_PROPERTY(QColor error READ error NOTIFY lookChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY lookChanged)
    Q_PROPERTY(QColor standardShadow READ standardShadow NOTIFY lookChanged)
    // Colours with a meaning (SemanticColors): answers, score bands, stars, category tones.
    Q_PROPERTY(QColor right READ right NOTIFY lookChanged)
    Q_PROPERTY(QColor wrong READ wrong NOTIFY lookChanged)
    Q_PROPERTY(QColor fair READ fair NOTIFY lookChanged)
    Q_PROPERTY(QColor star READ star NOTIFY lookChanged)
    Q_PROPERTY(QColor materialRight READ materialRight NOTIFY lookChanged)
    Q_PROPERTY(QColor materialWrong READ materialWrong NOTIFY lookChanged)
    Q_PROPERTY(QColor materialFair READ materialFair NOTIFY lookChanged)
    Q_PROPERTY(QColor materialFairDeep READ materialFairDeep NOTIFY lookChanged)
    Q_PROPERTY(QColor materialStar READ materialStar NOTIFY lookChanged)
    Q_PROPERTY(QColor materialNeutral READ materialNeutral NOTIFY lookChanged)
    Q_PROPERTY(QColor materialError READ materialError NOTIFY lookChanged)
    Q_PROPERTY(QColor flatRightDeep READ flatRightDeep NOTIFY lookChanged)
    Q_PROPERTY(QColor flatWrong READ flatWrong NOTIFY lookChanged)
    Q_PROPERTY(QColor transcription READ transcription NOTIFY lookChanged)
    Q_PROPERTY(QColor translation READ translation NOTIFY lookChanged)
    Q_PROPERTY(QColor handwriting READ handwriting NOTIFY lookChanged)
    Q_PROPERTY(QColor materialNeutralFaint READ materialNeutralFaint NOTIFY lookChanged)
    Q_PROPERTY(QColor materialNeutralLight READ materialNeutralLight NOTIFY lookChanged)
    Q_PROPERTY(QColor materialNeutralDeep READ materialNeutralDeep NOTIFY lookChanged)
    Q_PROPERTY(QColor materialNeutralDarkest READ materialNeutralDarkest NOTIFY lookChanged)
    Q_PROPERTY(QColor materialWarning READ materialWarning NOTIFY lookChanged)
    Q_PROPERTY(QColor flatNeutral READ flatNeutral NOTIFY lookChanged)
    Q_PROPERTY(QColor hint READ hint NOTIFY lookChanged)
    Q_PROPERTY(QColor recording READ recording NOTIFY lookChanged)
    Q_PROPERTY(QColor favorite READ favorite NOTIFY lookChanged)
    Q_PROPERTY(QColor panel READ panel NOTIFY lookChanged)
    Q_PROPERTY(QColor popup READ popup NOTIFY lookChanged)
    Q_PROPERTY(QColor mutedText READ mutedText NOTIFY lookChanged)
    Q_PROPERTY(QColor materialErrorDeep READ materialErrorDeep NOTIFY lookChanged)
    Q_PROPERTY(QColor sheet READ sheet NOTIFY lookChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // The face for Russian (and mixed Russian and Chinese) text; see AppFonts::russianFamily.
    Q_PROPERTY(QString russianFontFamily READ russianFontFamily CONSTANT)
    // The colour-emoji face, for a text that is one emoji sequence (a badge): the text faces carry
    // plain glyphs of signs such as ♂, which would split a joined sequence across two faces.
    Q_PROPERTY(QString emojiFontFamily READ emojiFontFamily CONSTANT)
    // The face for transcriptions; see AppFonts::transcriptionFamily.
    Q_PROPERTY(QString transcriptionFontFamily READ transcriptionFontFamily CONSTANT)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY lookChanged)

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
    QColor tertiary() const { return DesignTokens::tertiary(); }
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
    QColor materialWrong() const { return semantic().materialWrong; }
    QColor materialFair() const { return semantic().materialFair; }
    QColor materialFairDeep() const { return semantic().materialFairDeep; }
    QColor materialStar() const { return semantic().materialStar; }
    QColor materialNeutral() const { return semantic().materialNeutral; }
    QColor materialError() const { return semantic().materialError; }
    QColor flatRightDeep() const { return semantic().flatRightDeep; }
    QColor flatWrong() const { return semantic().flatWrong; }
    QColor transcription() const { return semantic().transcription; }
    QColor translation() const { return semantic().translation; }
    QColor handwriting() const { return semantic().handwriting; }
    QColor materialNeutralFaint() const { return semantic().materialNeutralFaint; }
    QColor materialNeutralLight() const { return semantic().materialNeutralLight; }
    QColor materialNeutralDeep() const { return semantic().materialNeutralDeep; }
    QColor materialNeutralDarkest() const { return semantic().materialNeutralDarkest; }
    QColor materialWarning() const { return semantic().materialWarning; }
    QColor flatNeutral() const { return semantic().flatNeutral; }
    QColor hint() const { return semantic().hint; }
    QColor recording() const { return semantic().recording; }
    QColor favorite() const { return semantic().favorite; }
    QColor panel() const { return semantic().panel; }
    QColor popup() const { return semantic().popup; }
    QColor mutedText() const { return semantic().mutedText; }
    QColor materialErrorDeep() const { return semantic().materialErrorDeep; }
    QColor sheet() const { return semantic().sheet; }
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
    // The look switched: dark mode, the theme's colours or the text scale. Every colour (and the
    // scale) notifies with it, as one theme switch.
    void lookChanged();

private:
    ThemeData theme() const;
    const SemanticColors &semantic() const { return SemanticColors::of(dark()); }
};
