pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Reading

// The card of one Russian paragraph: its words tappable (a tap opens the look-up), its Chinese
// translation when asked, a glow while it is read aloud, and the listen, follow-reading,
// intensive listening and translation buttons.
Rectangle {
    id: root

    required property string paragraph
    required property int index
    required property ReadingDetailController controller
    property bool isTablet: false

    readonly property bool dark: Tokens.dark
    readonly property bool highlighted: root.controller.highlightedParagraphIndex === root.index
    readonly property bool ownTranslation: {
        void root.controller.translationRevision
        return root.controller.isParagraphTranslationVisible(root.index)
    }
    readonly property bool translationShown: root.controller.hasArticle && root.controller.article.contentTranslation.length > 0
                                             && (root.controller.showChineseTranslation || root.ownTranslation)
    readonly property color textColor: root.dark ? "white" : root.controller.fontColor
    // More room on the tablet layout (the text's size is the reader's own choice).
    readonly property int inset: root.isTablet ? Tokens.spacingXXLarge : Tokens.spacingLarge

    implicitHeight: column.implicitHeight + 2 * root.inset
    radius: ReadingDetailStyle.cardRadius()
    gradient: Gradient {
        GradientStop { position: 0; color: root.highlighted ? Tokens.alpha(Tokens.primary, 0.08) : Tokens.alpha(root.controller.backgroundColor, 0.95) }
        GradientStop { position: 1; color: root.highlighted ? Tokens.alpha(Tokens.primary, 0.08) : Tokens.alpha(root.controller.backgroundColor, 0.9) }
    }
    border.width: root.highlighted ? 2 : 1
    border.color: root.highlighted ? Tokens.alpha(Tokens.primary, 0.5) : Tokens.alpha("white", 0.6)

    // The glow of the paragraph being read, behind the card.
    Item {
        id: frame
        width: root.width
        height: root.height
    }
    ShadowOf {
        visible: root.highlighted
        z: -1
        target: frame
        shadow: ({color: Tokens.alpha(Tokens.primary, 0.35), x: 0, y: 0, blur: 16, spread: 1})
        cornerRadius: root.radius
    }

    Column {
        id: column
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        spacing: root.isTablet ? Tokens.spacingLarge : Tokens.spacingMedium

        ClickableText {
            objectName: "paragraphText_" + root.index
            width: column.width
            text: root.paragraph
            articleWords: true
            dottedUnderline: true
            solidUnderline: true
            wordWeight: 600
            underlineOpacity: 0.3
            wordTint: root.textColor
            color: root.textColor
            lineHeight: 1.6
            font: Qt.font({ family: root.controller.layoutFamily.length > 0 ? root.controller.layoutFamily : Tokens.fontFamily,
                            pixelSize: root.controller.fontSize })
            onWordTapped: word => WordQueryOpener.open(word)
        }

        Rectangle {
            objectName: "paragraphTranslation_" + root.index
            visible: root.translationShown
            width: column.width
            height: visible ? translation.implicitHeight + 2 * Tokens.spacingMedium : 0
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.05)
            border.width: 1
            border.color: Tokens.alpha(Tokens.primary, 0.15)
            Text {
                id: translation
                x: Tokens.spacingMedium
                y: Tokens.spacingMedium
                width: parent.width - 2 * Tokens.spacingMedium
                wrapMode: Text.Wrap
                text: root.translationShown ? root.controller.chineseParagraph(root.index) : ""
                font.family: Tokens.fontFamily
                font.italic: true
                font.weight: Font.Medium
                font.pixelSize: Math.max(1, root.controller.fontSize - 2)
                lineHeight: 1.6
                // In the dark look it follows the paragraph's white text: the chosen text colour
                // is meant for the light look and would be lost on the dark card.
                color: Tokens.alpha(root.dark ? "white" : root.controller.fontColor, 0.8)
            }
        }

        RowLayout {
            width: column.width
            spacing: root.isTablet ? Tokens.spacingMedium : Tokens.spacingSmall
            ArticleParagraphButton {
                isTablet: root.isTablet
                readonly property bool on: root.controller.isPlaying && root.controller.readingStatus.indexOf("段落") >= 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: on ? "stop_circle" : "play_circle_outline"
                label: on ? "停止" : "朗读"
                active: on
                doubleClickTapsTwice: false
                onClicked: root.controller.listen(root.paragraph)
            }
            ArticleParagraphButton {
                isTablet: root.isTablet
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "mic"
                label: "跟读"
                onClicked: root.controller.followRead(root.index, root.paragraph)
            }
            ArticleParagraphButton {
                isTablet: root.isTablet
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "headphones"
                label: "精听"
                active: root.controller.isIntensivePlayerVisible && root.controller.currentParagraphIndex === root.index
                onClicked: root.controller.intensiveListen(root.index)
            }
            ArticleParagraphButton {
                isTablet: root.isTablet
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: root.ownTranslation ? "visibility_off" : "translate"
                label: root.ownTranslation ? "隐藏" : "翻译"
                active: root.ownTranslation
                activeTint: Tokens.primary
                onClicked: root.controller.toggleParagraphTranslation(root.index)
            }
        }
    }
}
