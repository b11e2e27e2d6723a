pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLearning
import Zorkamo.VocabularyLearning

// The matching stage "词义对对碰": the group's Russian words beside their translations, each column
// in its own order; a tap on one card of each column pairs them. Right pairs turn green and stay,
// wrong ones turn red, shake and are undone; the footer counts the right pairs.
Item {
    id: root
    objectName: "matchingStage"

    required property ProgressiveLearningController controller

    readonly property ProgressiveMatchingHelper board: root.controller.matchingHelper
    // Too short to keep the header fixed and still show the board between it and the footer
    // (a phone held sideways, a low window, a large text size). The header is as tall in either
    // place: both are as wide.
    readonly property bool compact: root.height - header.implicitHeight - 2 * Tokens.spacingLarge
                                    - footerBox.implicitHeight < root.boardRoom
    // The least room the board keeps: its labels and two cards.
    readonly property real boardRoom: 3 * 56 + 2 * Tokens.spacingMedium

    MatchingStageState {
        id: matching
        controller: root.controller
    }

    // While no board is prepared.
    ColumnLayout {
        objectName: "matchingLoading"
        visible: !root.board.hasBoard
        anchors.centerIn: parent
        spacing: Tokens.spacingMedium
        LoadingAnimation {
            Layout.alignment: Qt.AlignHCenter
            size: 1
        }
        Text {
            text: "正在准备对对碰游戏..."
            textFormat: Text.PlainText
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
        }
    }

    ColumnLayout {
        visible: root.board.hasBoard
        anchors.fill: parent
        spacing: 0

        // The header above the board; on a short stage it scrolls with the board instead, so
        // that the cards keep the room between it and the footer.
        Item {
            id: fixedSlot
            visible: !root.compact
            Layout.fillWidth: true
            Layout.margins: Tokens.spacingLarge
            implicitHeight: header.implicitHeight
        }

        // The board.
        Flickable {
            id: boardScroll
            objectName: "matchingBoard"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: boardContent.implicitHeight + 2 * Tokens.spacingLarge
            // Bounces back past either end, after a drag or a flick.
            boundsBehavior: Flickable.DragAndOvershootBounds
            ColumnLayout {
                id: boardContent
                x: Tokens.spacingLarge
                y: Tokens.spacingSmall
                width: boardScroll.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingLarge
                Item {
                    id: scrolledSlot
                    visible: root.compact
                    Layout.fillWidth: true
                    implicitHeight: header.implicitHeight
                }
                RowLayout {
                    id: columns
                    Layout.fillWidth: true
                    spacing: Tokens.spacingLarge
                    MatchingColumn {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        russian: true
                        label: "俄语单词"
                        accent: Tokens.primary
                        cards: root.board.russianCards
                    }
                    MatchingColumn {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        russian: false
                        label: "中文释义"
                        accent: Tokens.secondary
                        cards: root.board.chineseCards
                    }
                }
            }
        }

        // Progress footer.
        Rectangle {
            id: footerBox
            objectName: "matchingFooter"
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 2 * Tokens.spacingLarge
            radius: Tokens.radiusXXLarge
            color: Tokens.dark ? Tokens.card : "white"
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
            ColumnLayout {
                id: footer
                x: Tokens.spacingXLarge
                y: Tokens.spacingLarge
                width: parent.width - 2 * Tokens.spacingXLarge
                spacing: Tokens.spacingSmall
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    LearningIcon {
                        name: root.board.isComplete ? "checkCircle" : "trendingUp"
                        size: 18
                        color: root.board.isComplete ? Tokens.right : Tokens.primary
                    }
                    Text {
                        objectName: "matchingProgressLabel"
                        Layout.fillWidth: true
                        text: root.board.isComplete ? "恭喜！配对完成" : "配对进度"
                        textFormat: Text.PlainText
                        color: root.board.isComplete ? Tokens.right : Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                    }
                    Text {
                        objectName: "matchingProgressCount"
                        text: root.board.matchedCount + " / " + root.board.pairCount
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                    }
                }
                Rectangle {
                    id: track
                    Layout.fillWidth: true
                    implicitHeight: 10
                    radius: track.height / 2
                    color: Tokens.alpha(Tokens.secondaryText, 0.15)
                    Rectangle {
                        objectName: "matchingProgressBar"
                        height: parent.height
                        radius: parent.radius
                        width: root.board.pairCount > 0 ? track.width * root.board.matchedCount / root.board.pairCount : 0
                        color: root.board.isComplete ? Tokens.right : Tokens.primary
                        Behavior on width { NumberAnimation { duration: matching.progressDuration; easing.type: Easing.OutCubic } }
                    }
                }
            }
        }
    }

    MatchingHeader {
        id: header
        parent: root.compact ? scrolledSlot : fixedSlot
        width: header.parent ? header.parent.width : 0
    }

    // The badge, the title with its subtitle, and the "挑战中" pill.
    component MatchingHeader: RowLayout {
        objectName: "matchingHeader"
        spacing: Tokens.spacingMedium
        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: Tokens.radiusMedium
            color: Tokens.primary
            AppIcon {
                anchors.centerIn: parent
                name: "extension"
                color: "white"
                size: Tokens.fontSizeTitle
            }
        }
        // Title and subtitle take the room the badge and the pill leave, wrapping on a narrow
        // phone or at a large text size.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "matchingTitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "词义对对碰"
                textFormat: Text.PlainText
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
            }
            Text {
                objectName: "matchingSubtitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "锻炼瞬时记忆与反应能力"
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
            }
        }
        Rectangle {
            implicitWidth: pill.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: pill.implicitHeight + Tokens.spacingSmall
            radius: height / 2
            color: Tokens.alpha(Tokens.primary, 0.1)
            RowLayout {
                id: pill
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                AppIcon {
                    name: "timer"
                    size: 14
                    color: Tokens.primary
                }
                Text {
                    text: "挑战中"
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    font.bold: true
                }
            }
        }
    }

    component MatchingColumn: ColumnLayout {
        id: column
        required property bool russian
        required property string label
        required property color accent
        required property var cards
        spacing: Tokens.spacingMedium
        RowLayout {
            spacing: Tokens.spacingSmall
            AppIcon {
                name: column.russian ? "language" : "translate"
                color: column.accent
                size: Tokens.fontSizeBody
            }
            Text {
                text: column.label
                textFormat: Text.PlainText
                color: column.accent
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                font.bold: true
            }
        }
        // A republished board changes the rows in place: the cards stay (and a shake runs on).
        LayoutRepeater {
            model: column.cards
            delegate: Rectangle {
                id: card
                required property int index
                required property string text
                required property string look
                readonly property string cardKey: (column.russian ? "ru_" : "zh_") + card.index
                readonly property color tint: card.look === "matched" ? Tokens.right
                    : card.look === "wrong" ? Tokens.wrong
                    : card.look === "selected" ? column.accent : Tokens.secondaryText
                // How many times this card has shaken, and the running shake's value.
                property int shakes: 0
                property real shakeValue: 0
                objectName: "matchingCard_" + card.cardKey
                Layout.fillWidth: true
                implicitHeight: Math.max(56, cardRow.implicitHeight + 2 * Tokens.spacingMedium)
                radius: Tokens.radiusLarge
                color: card.look === "normal" ? Tokens.card : Tokens.alpha(card.tint, 0.1)
                border.width: card.look === "normal" ? Tokens.borderWidth : Tokens.borderWidthThick
                border.color: card.look === "normal" ? Tokens.alpha(Tokens.secondaryText, 0.25) : card.tint
                transform: Translate { x: matching.shakeOffset(card.shakeValue) }
                Behavior on color { ColorAnimation { duration: matching.lookDuration } }
                Behavior on border.color { ColorAnimation { duration: matching.lookDuration } }
                Behavior on border.width { NumberAnimation { duration: matching.lookDuration } }
                // A faint soft shadow under every card; while the card is selected a stronger one
                // in the column's colour fades in over it, with the rest of the look.
                Item {
                    id: cardBox
                    anchors.fill: parent
                }
                ShadowOf {
                    objectName: "matchingCardShadow"
                    z: -1
                    target: cardBox
                    shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.2 : 0.05), x: 0, y: 2, blur: 8, spread: 0})
                    cornerRadius: card.radius
                }
                ShadowOf {
                    id: selectedGlow
                    objectName: "matchingCardSelectedShadow"
                    z: -1
                    opacity: card.look === "selected" ? 1 : 0
                    visible: selectedGlow.opacity > 0
                    Behavior on opacity { NumberAnimation { duration: matching.lookDuration } }
                    target: cardBox
                    shadow: ({color: Tokens.alpha(column.accent, 0.3), x: 0, y: 4, blur: 12, spread: 0})
                    cornerRadius: card.radius
                }
                NumberAnimation {
                    id: shake
                    target: card
                    property: "shakeValue"
                    from: 0
                    to: 1
                    duration: matching.shakeDuration
                    easing.type: Easing.InElastic
                    onFinished: card.shakeValue = 0
                }
                Connections {
                    target: matching
                    function onShake(key: string) {
                        if (key !== card.cardKey)
                            return
                        card.shakes += 1
                        shake.restart()
                    }
                }
                RowLayout {
                    id: cardRow
                    x: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingMedium
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingSmall
                    Text {
                        objectName: "matchingCardText"
                        Layout.fillWidth: true
                        text: card.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        color: card.look === "normal" ? Tokens.text : card.tint
                        font: column.russian
                              ? WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeMedium, letterSpacing: 0.5,
                                                                      weight: card.look === "normal" ? Font.Medium : Font.Bold }))
                              : Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeSmall,
                                          weight: card.look === "normal" ? Font.Medium : Font.Bold })
                    }
                    LearningIcon {
                        visible: card.look !== "normal"
                        name: card.look === "matched" ? "checkCircle" : card.look === "wrong" ? "cancel" : "touch"
                        size: 18
                        color: card.tint
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: card.look !== "matched"
                    onClicked: matching.tapCard(card.index, column.russian)
                }
            }
        }
    }
}
