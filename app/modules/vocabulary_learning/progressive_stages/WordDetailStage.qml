pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// The word-detail stage: one word with all its material and the self-assessment (认识, 模糊,
// 不认识) or the slash. A large screen puts the buttons in a side column; a narrow one in a bar
// under the content. Each rating goes to the controller, which moves on.
Item {
    id: root
    objectName: "wordDetailStage"

    required property ProgressiveLearningController controller

    readonly property var word: root.controller.currentWord
    readonly property bool hasWord: (root.word.id ?? "").length > 0 || (root.word.word ?? "").length > 0
    readonly property bool large: Screens.isLargeScreen
    // The content is made anew for every word: its place in the stage, and the word itself, since
    // a slash puts the next word where the slashed one stood. A new word starts with its translation
    // as the setting says, its explanation collapsed and its cards from the top.
    readonly property string contentKey: root.controller.wordKey + "|" + (root.word.id ?? "") + "|" + (root.word.word ?? "")

    Text {
        objectName: "noWordText"
        visible: !root.hasWord
        anchors.centerIn: parent
        text: "暂无单词数据"
        textFormat: Text.PlainText
        color: Tokens.secondaryText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
    }

    // Large screens: the content on the left, the buttons in a side column.
    Repeater {
        model: root.hasWord && root.large ? [root.contentKey] : []
        delegate: RowLayout {
            width: root.width
            height: root.height
            spacing: 0
            Flickable {
                id: wideScroll
                objectName: "wordDetailScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: wideCard.height + 2 * Tokens.spacingXLarge
                // The word card: the content in one bordered card with the emphasis shadow.
                ProgressiveCard {
                    id: wideCard
                    objectName: "wordDetailCard"
                    x: (wideScroll.width - width) / 2
                    y: Tokens.spacingXLarge
                    width: Math.min(500, wideScroll.width - 2 * Tokens.spacingXLarge)
                    height: implicitHeight
                    emphasis: true
                    WordDetailContent {
                        id: wideContent
                        width: parent.width
                        word: root.word
                        controller: root.controller
                        translationStartsHidden: root.controller.previewTranslationHidden
                    }
                    Favorite {
                        x: parent.width - width - Tokens.spacingMedium
                        y: Tokens.spacingMedium
                    }
                }
            }
            Flickable {
                id: sideScroll
                objectName: "wordDetailSidePanel"
                Layout.preferredWidth: ProgressiveStageRules.sidePanelWidth(Screens.isDesktop)
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: Math.max(height, side.implicitHeight + 2 * Tokens.spacingXLarge)
                ColumnLayout {
                    id: side
                    x: Tokens.spacingXLarge
                    width: sideScroll.width - 2 * Tokens.spacingXLarge
                    y: Math.max(Tokens.spacingXLarge, (sideScroll.height - side.implicitHeight) / 2)
                    spacing: Tokens.spacingMedium
                    ChoiceButton {
                        objectName: "knowButton"
                        Layout.fillWidth: true
                        icon: "check_circle"
                        title: "认识"
                        subtitle: "完全掌握这个单词"
                        tone: Tokens.right
                        onClicked: root.controller.choose(0)
                    }
                    ChoiceButton {
                        objectName: "vagueButton"
                        Layout.fillWidth: true
                        icon: "help"
                        title: "模糊"
                        subtitle: "有点印象但不确定"
                        tone: Tokens.fair
                        onClicked: root.controller.choose(1)
                    }
                    ChoiceButton {
                        objectName: "unknownButton"
                        Layout.fillWidth: true
                        icon: "close"
                        title: "不认识"
                        subtitle: "完全不认识这个单词"
                        tone: Tokens.wrong
                        onClicked: root.controller.choose(2)
                    }
                    ChoiceButton {
                        objectName: "slashPanelButton"
                        Layout.fillWidth: true
                        icon: "bolt"
                        title: "斩掉它"
                        subtitle: "标记为已完全掌握"
                        tone: Tokens.materialFair
                        glow: true
                        enabled: root.controller.canSlash
                        onClicked: root.controller.slash()
                    }
                    Rectangle {
                        objectName: "favoriteSection"
                        Layout.fillWidth: true
                        implicitHeight: favRow.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.alpha(Tokens.favorite, 0.06)
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(Tokens.favorite, 0.3)
                        RowLayout {
                            id: favRow
                            x: Tokens.spacingLarge
                            width: parent.width - 2 * Tokens.spacingLarge
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Tokens.spacingMedium
                            AppIcon {
                                name: "favorite"
                                color: Tokens.favorite
                                size: Tokens.fontSizeTitle
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    text: "收藏单词"
                                    textFormat: Text.PlainText
                                    color: Tokens.text
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.bold: true
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: "加入收藏夹随时复习"
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: Tokens.secondaryText
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeCaption
                                }
                            }
                            Favorite {}
                        }
                    }
                }
            }
        }
    }

    // Narrow screens: the content, and the compact buttons in a bar under it.
    Repeater {
        model: root.hasWord && !root.large ? [root.contentKey] : []
        delegate: ColumnLayout {
            width: root.width
            height: root.height
            spacing: 0
            Flickable {
                id: narrowScroll
                objectName: "wordDetailScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: narrowContent.implicitHeight + 2 * Tokens.spacingLarge
                WordDetailContent {
                    id: narrowContent
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: narrowScroll.width - 2 * Tokens.spacingLarge
                    word: root.word
                    controller: root.controller
                    translationStartsHidden: root.controller.previewTranslationHidden
                }
                Favorite {
                    x: narrowScroll.width - width - Tokens.spacingLarge - Tokens.spacingMedium
                    y: Tokens.spacingLarge + Tokens.spacingMedium
                }
            }
            Rectangle {
                objectName: "choiceBar"
                Layout.fillWidth: true
                implicitHeight: bar.implicitHeight + 2 * Tokens.spacingMedium
                color: Tokens.card
                radius: Tokens.radiusXLarge
                // Rounded at the top only: the bar stands on the page's bottom edge.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: parent.radius
                    color: parent.color
                }
                RowLayout {
                    id: bar
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingMedium
                    spacing: Tokens.spacingSmall
                    CompactButton {
                        objectName: "slashCompactButton"
                        Layout.preferredWidth: 2
                        icon: "bolt"
                        label: "斩词"
                        tone: Tokens.materialFair
                        enabled: root.controller.canSlash
                        onClicked: root.controller.slash()
                    }
                    CompactButton {
                        objectName: "unknownCompactButton"
                        Layout.preferredWidth: 2
                        icon: "close"
                        label: "不认识"
                        tone: Tokens.wrong
                        onClicked: root.controller.choose(2)
                    }
                    CompactButton {
                        objectName: "vagueCompactButton"
                        Layout.preferredWidth: 2
                        icon: "help_outline"
                        label: "模糊"
                        tone: Tokens.materialFair
                        onClicked: root.controller.choose(1)
                    }
                    CompactButton {
                        objectName: "knowCompactButton"
                        Layout.preferredWidth: 3
                        icon: "check"
                        label: "认识"
                        tone: Tokens.primary
                        primary: true
                        onClicked: root.controller.choose(0)
                    }
                }
            }
        }
    }

    component Favorite: FavoriteWordButton {
        wordId: root.word.id ?? ""
        word: root.word.word ?? ""
        source: "渐进式学习"
        size: 36
    }

    // A large rating button: filled with its colour, icon, title over subtitle, a chevron.
    component ChoiceButton: Rectangle {
        id: choice
        required property string icon
        required property string title
        required property string subtitle
        required property color tone
        // A soft shadow of its own colour while it can be tapped.
        property bool glow: false
        signal clicked()

        implicitHeight: 66
        radius: Tokens.radiusLarge
        opacity: choice.enabled ? 1 : 0.5
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        Item {
            id: choiceBox
            anchors.fill: parent
        }
        ShadowOf {
            id: choiceGlow
            z: -1
            // Fades with the rest of the button's look.
            opacity: choice.glow && choice.enabled ? 1 : 0
            visible: choiceGlow.opacity > 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
            target: choiceBox
            shadow: ({color: Tokens.alpha(choice.tone, 0.35), x: 0, y: 4, blur: 12, spread: 0})
            cornerRadius: choice.radius
        }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            // Greyed and back over the same 200 ms as the fade.
            GradientStop {
                position: 0
                color: choice.enabled ? choice.tone : Tokens.secondaryText
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
            GradientStop {
                position: 1
                color: Tokens.alpha(choice.enabled ? choice.tone : Tokens.secondaryText, 0.82)
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            AppIcon {
                name: choice.icon
                color: "white"
                size: Tokens.fontSizeTitle
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: choice.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    text: choice.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Tokens.alpha("white", 0.85)
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                }
            }
            AppIcon {
                name: "chevron_right"
                color: Tokens.alpha("white", 0.9)
                size: Tokens.fontSizeDisplay
            }
        }
        TapHandler {
            enabled: choice.enabled
            onTapped: choice.clicked()
        }
    }

    // A compact rating button of the narrow bar: icon over label, tinted with its colour, or
    // filled with it when primary.
    component CompactButton: Rectangle {
        id: compact
        required property string icon
        required property string label
        required property color tone
        property bool primary: false
        signal clicked()

        Layout.fillWidth: true
        implicitHeight: 56
        radius: Tokens.radiusMedium
        opacity: compact.enabled ? 1 : 0.5
        color: compact.primary ? compact.tone : Tokens.alpha(compact.tone, 0.12)
        Item {
            id: compactBox
            anchors.fill: parent
        }
        ShadowOf {
            z: -1
            visible: compact.primary && compact.enabled
            target: compactBox
            shadow: ({color: Tokens.alpha(compact.tone, 0.3), x: 0, y: 3, blur: 10, spread: 0})
            cornerRadius: compact.radius
        }
        Column {
            anchors.centerIn: parent
            spacing: 2
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: compact.icon
                color: compact.primary ? "white" : compact.tone
                size: Tokens.fontSizeMedium
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: compact.label
                textFormat: Text.PlainText
                color: compact.primary ? "white" : compact.tone
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                font.bold: true
            }
        }
        TapHandler {
            enabled: compact.enabled
            onTapped: compact.clicked()
        }
    }
}
