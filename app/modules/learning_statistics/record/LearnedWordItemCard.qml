import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// One learned word of the learning record: the mastery bar (green mastered, orange learning),
// the word with its "Lv." stage badge, the translation, the word book and when it was last
// learned. The display mode covers the Russian word ("russian") or the translation ("chinese")
// with a chip until tapped; one reveal flag serves both, and a tap there does not open the word.
Rectangle {
    id: root
    objectName: "learnedWordCard_" + root.word.wordId

    required property var word
    required property string hideMode
    property bool selected: false
    property bool revealed: false

    signal tapped()

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: root.selected ? 2 * Tokens.borderWidth : 0
    border.color: Tokens.primary

    component RevealChip: Rectangle {
        id: chip
        required property string hint
        implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingMedium
        implicitHeight: chipText.implicitHeight + Tokens.spacingSmall
        radius: Tokens.radiusSmall
        color: Tokens.alpha(Tokens.primary, 0.1)
        Row {
            id: chipText
            anchors.centerIn: parent
            spacing: 2
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "touch_app"
                size: Tokens.fontSizeSmall + 2
                color: Tokens.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.hint
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.primary
            }
        }
    }

    InkRipple {
        id: ink
        anchors.fill: parent
        radius: root.radius
        color: Tokens.alpha(Tokens.primary, 0.12)
        opacity: 0
    }
    ParallelAnimation {
        id: spreadInk
        NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
        NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
    }
    NumberAnimation {
        id: fadeInk
        target: ink
        property: "opacity"
        to: 0
        duration: Tokens.durationMedium
    }
    MouseArea {
        objectName: "cardArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => {
            fadeInk.stop()
            ink.center = Qt.point(mouse.x, mouse.y)
            spreadInk.restart()
        }
        onReleased: fadeInk.restart()
        onCanceled: fadeInk.restart()
        onClicked: root.tapped()
    }

    RowLayout {
        id: content
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        width: root.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        Rectangle {
            objectName: "masteryBar"
            Layout.alignment: Qt.AlignVCenter
            width: 4
            height: 40
            radius: Tokens.radiusTiny / 2
            color: root.word.isMastered ? Tokens.right : Tokens.fair
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny

            // The word and its stage badge. At a larger text size a word too long for its room
            // gives back the enlargement (down to its normal 20 px) instead of being cut, and when
            // even that does not fit beside the badge, the badge goes under it; at the normal size
            // the word stays beside the badge, cut with an ellipsis when it is too long.
            GridLayout {
                id: topRow
                // The word at its full size as the learner's text size draws it.
                readonly property real enlargement: Math.max(1, wordMetrics.font.pixelSize / Tokens.fontSizeHeadline)
                readonly property bool stacked: wordText.visible && topRow.enlargement > 1
                                                && wordMetrics.implicitWidth / topRow.enlargement
                                                   > topRow.width - stageBadge.implicitWidth - topRow.columnSpacing
                Layout.fillWidth: true
                columns: topRow.stacked ? 1 : 2
                columnSpacing: Tokens.spacingSmall
                rowSpacing: Tokens.spacingTiny
                Text {
                    id: wordMetrics
                    visible: false
                    text: root.word.word
                    textFormat: Text.PlainText
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.bold: true
                    font.family: Tokens.russianFontFamily
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(wordText.implicitHeight, wordChip.implicitHeight)
                    Text {
                        id: wordText
                        objectName: "cardWord"
                        width: parent.width
                        visible: root.hideMode !== "russian" || root.revealed
                        text: root.word.word
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeHeadline
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.bold: true
                        font.family: Tokens.russianFontFamily
                        color: Tokens.text
                    }
                    RevealChip {
                        id: wordChip
                        objectName: "wordChip"
                        visible: root.hideMode === "russian" && !root.revealed
                        hint: "点击查看单词"
                    }
                    MouseArea {
                        objectName: "wordRevealArea"
                        anchors.fill: parent
                        enabled: root.hideMode === "russian"
                        onClicked: root.revealed = !root.revealed
                    }
                }
                Rectangle {
                    id: stageBadge
                    objectName: "stageBadge"
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    implicitWidth: badgeText.implicitWidth + 2 * Tokens.spacingSmall
                    implicitHeight: badgeText.implicitHeight + Tokens.spacingTiny
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.primary, Tokens.dark ? 0.25 : 0.1)
                    // On the dark card the primary colour sinks into the badge's own tint: its
                    // ink is lifted towards the theme's text there.
                    readonly property color ink: Tokens.dark ? Qt.tint(Tokens.primary, Tokens.alpha(Tokens.text, 0.4)) : Tokens.primary
                    Row {
                        id: badgeText
                        anchors.centerIn: parent
                        spacing: 2
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "bar_chart"
                            size: Tokens.fontSizeCaption + 2
                            color: stageBadge.ink
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Lv." + root.word.memoryStage
                            font.pixelSize: Tokens.fontSizeCaption
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: stageBadge.ink
                        }
                    }
                }
            }

            // The translation line: hidden behind a chip in "chinese", an 18 px gap for a mode
            // this card does not know.
            Item {
                Layout.fillWidth: true
                readonly property bool known: root.hideMode === "none" || root.hideMode === "chinese" || root.hideMode === "russian"
                implicitHeight: known ? Math.max(translationText.implicitHeight, translationChip.implicitHeight) : 18
                Text {
                    id: translationText
                    objectName: "cardTranslation"
                    width: parent.width
                    visible: parent.known && (root.hideMode !== "chinese" || root.revealed)
                    text: root.word.translation
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                RevealChip {
                    id: translationChip
                    objectName: "translationChip"
                    visible: root.hideMode === "chinese" && !root.revealed
                    hint: "点击查看释义"
                }
                MouseArea {
                    objectName: "translationRevealArea"
                    anchors.fill: parent
                    enabled: root.hideMode === "chinese"
                    onClicked: root.revealed = !root.revealed
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                AppIcon {
                    name: "menu_book"
                    size: Tokens.fontSizeCaption + 2
                    color: Tokens.secondaryText
                }
                Text {
                    objectName: "cardBook"
                    Layout.fillWidth: true
                    text: root.word.wordbookTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                Text {
                    objectName: "cardTime"
                    text: root.word.relativeTime
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
        }
    }
}
