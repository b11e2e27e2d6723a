pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordGames

// The games hub: the chosen word book with its mode and word source, and the six games. Without
// a book, the way to choose one. Every rule is the controller's.
AppPage {
    id: root
    objectName: "wordGamesPage"

    required property WordGamesController controller
    required property RouteContext route

    title: "单词游戏"

    actions: [
        UnifiedAppBarButton {
            objectName: "chooseBookAction"
            icon: "menu_book"
            iconFamily: "Material Icons"
            tooltip: "选择词书"
            onPressed: root.controller.chooseWordbook()
        },
        UnifiedAppBarButton {
            objectName: "studySettingsAction"
            icon: "settings"
            iconFamily: "Material Icons"
            tooltip: "学习设置"
            onPressed: root.controller.openStudySettings()
        }
    ]

    component Tag: Rectangle {
        id: tag
        required property string label
        required property color tone
        implicitWidth: tagText.implicitWidth + 2 * Tokens.spacingSmall
        implicitHeight: tagText.implicitHeight + Tokens.spacingTiny * 2
        radius: Tokens.radiusSmall
        color: Tokens.alpha(tag.tone, 0.12)
        Text {
            id: tagText
            anchors.centerIn: parent
            text: tag.label
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeCaption
            color: tag.tone
        }
    }

    // No book chosen; on a window too short for it, it scrolls from its top.
    Flickable {
        id: noBookScroller
        objectName: "noBookStateScroller"
        anchors.fill: parent
        visible: !root.controller.hasWordbook
        contentWidth: width
        contentHeight: Math.max(height, noBookColumn.implicitHeight + 2 * Tokens.spacingLarge)
        interactive: noBookScroller.contentHeight > noBookScroller.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: noBookColumn
            objectName: "noBookState"
            x: (noBookScroller.width - width) / 2
            y: (noBookScroller.contentHeight - height) / 2
            spacing: Tokens.spacingMedium
            GameIcon {
                objectName: "noBookIcon"
                Layout.alignment: Qt.AlignHCenter
                name: "games"
                size: WordGamesStyle.emptyIconSize
                // The border colour sinks into the dark page; there the icon takes the secondary
                // text's grey, a little fainter than the hint under it.
                color: Tokens.dark ? Tokens.alpha(Tokens.secondaryText, 0.7) : Tokens.border
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "请先选择词书"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "选择词书后即可开始游戏"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                color: Tokens.secondaryText
            }
            GameButton {
                objectName: "chooseBookButton"
                Layout.alignment: Qt.AlignHCenter
                text: "选择词书"
                iconName: "menu_book"
                onClicked: root.controller.chooseWordbook()
            }
        }
    }

    Flickable {
        objectName: "gamesList"
        anchors.fill: parent
        visible: root.controller.hasWordbook
        contentHeight: gamesColumn.implicitHeight + 2 * Tokens.spacingLarge
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: gamesColumn
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingLarge

            Rectangle {
                objectName: "wordbookCard"
                Layout.fillWidth: true
                implicitHeight: bookRow.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                RowLayout {
                    id: bookRow
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    GameIcon { name: "book"; size: Tokens.iconSizeLarge; color: Tokens.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "wordbookName"
                            Layout.fillWidth: true
                            text: root.controller.wordbookName
                            textFormat: Text.PlainText
                            // A long name wraps on a phone at a large text size.
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            color: Tokens.text
                        }
                        RowLayout {
                            spacing: Tokens.spacingSmall
                            Tag { objectName: "modeTag"; label: root.controller.learningModeLabel; tone: Tokens.primary }
                            Tag {
                                objectName: "sourceTag"
                                label: root.controller.dataSourceLabel
                                tone: root.controller.isReviewSource ? WordGamesStyle.orange : WordGamesStyle.blue
                            }
                        }
                    }
                    GameIcon { name: "chevron"; size: Tokens.iconSizeMedium; color: Tokens.secondaryText }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.controller.chooseWordbook()
                }
            }

            Text {
                text: "选择游戏模式"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                color: Tokens.text
            }

            LayoutRepeater {
                model: root.controller.games
                delegate: Rectangle {
                    id: card
                    required property string title
                    required property string description
                    required property string icon
                    // The game's colour ("color" is the card's own).
                    required property var row
                    readonly property color tint: card.row.color
                    required property int index
                    objectName: "gameCard_" + card.index
                    Layout.fillWidth: true
                    implicitHeight: cardRow.implicitHeight + 2 * Tokens.spacingLarge
                    radius: Tokens.radiusLarge
                    color: Tokens.card
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border
                    RowLayout {
                        id: cardRow
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingLarge
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            implicitWidth: Tokens.controlSize
                            implicitHeight: Tokens.controlSize
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(card.tint, 0.15)
                            GameIcon {
                                anchors.centerIn: parent
                                name: card.icon
                                size: Tokens.iconSizeLarge
                                color: card.tint
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingTiny
                            Text {
                                textFormat: Text.PlainText
                                text: card.title
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeMedium
                                font.bold: true
                                color: Tokens.text
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: card.description
                                // Wraps at a large text size on a phone.
                                wrapMode: Text.Wrap
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                color: Tokens.secondaryText
                            }
                        }
                        Rectangle {
                            implicitWidth: startText.implicitWidth + 2 * Tokens.spacingMedium
                            implicitHeight: startText.implicitHeight + 2 * Tokens.spacingSmall
                            radius: Tokens.radiusPill
                            color: card.tint
                            Text {
                                id: startText
                                anchors.centerIn: parent
                                text: "开始"
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                font.bold: true
                                color: Tokens.card
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.openGame(card.index)
                    }
                }
            }
        }
    }

    LoadingAnimation {
        objectName: "hubLoading"
        anchors.centerIn: parent
        visible: root.controller.isLoading
        message: root.controller.loadingMessage
        size: 1
        showBackground: true
    }
}
