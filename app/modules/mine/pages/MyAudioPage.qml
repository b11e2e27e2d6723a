pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Mine

// "/my-audio" ("我的语音库"): the count of the user's recordings over one row each (play or stop,
// the length, delete after confirmation), or "暂无录音"; pull to reload.
AppPage {
    id: root
    objectName: "myAudioPage"

    required property MyAudioController controller
    required property RouteContext route

    title: "我的语音库"

    readonly property bool loadingOnly: root.controller.isLoading && root.controller.count === 0

    LoadingAnimation {
        objectName: "myAudioLoading"
        visible: root.loadingOnly
        anchors.centerIn: parent
        size: 2
        message: "正在获取语音..."
    }

    Flickable {
        id: flick
        objectName: "myAudioList"
        visible: !root.loadingOnly
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(column.implicitHeight, height + 1)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ColumnLayout {
            id: column
            width: flick.width
            spacing: 0

            Item { Layout.preferredHeight: Tokens.spacingMedium }

            // The header card.
            Rectangle {
                objectName: "myAudioHeader"
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                implicitHeight: headerRow.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.color: Tokens.border
                RowLayout {
                    id: headerRow
                    x: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: width / 2
                        color: Tokens.alpha(Tokens.primary, 0.12)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "mic"
                            size: Tokens.fontSizeTitle
                            color: Tokens.primary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "myAudioTitle"
                            Layout.fillWidth: true
                            text: root.controller.headerTitle
                            font.family: Tokens.fontFamily
                            font.pixelSize: 17
                            font.bold: true
                            color: Tokens.text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "您的专属发音足迹"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.secondaryText
                        }
                    }
                }
            }

            LayoutRepeater {
                model: root.controller.pronunciations
                delegate: Rectangle {
                    id: row
                    required property var recordingId
                    required property string durationText
                    required property int index
                    readonly property bool playing: root.controller.playingId !== null && root.controller.playingId === row.recordingId
                    objectName: "audioRow_" + row.index
                    Layout.fillWidth: true
                    Layout.leftMargin: Tokens.spacingLarge
                    Layout.rightMargin: Tokens.spacingLarge
                    // Padded 8 above and below, and 10 under the card itself.
                    Layout.topMargin: Tokens.spacingSmall
                    Layout.bottomMargin: Tokens.spacingSmall + 10
                    implicitHeight: 64
                    radius: Tokens.radiusLarge
                    color: Tokens.card
                    border.color: row.playing ? Tokens.alpha(Tokens.primary, 0.4) : Tokens.border

                    RowLayout {
                        x: Tokens.spacingMedium
                        width: parent.width - 2 * Tokens.spacingMedium
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Tokens.spacingSmall
                        Rectangle {
                            objectName: "playButton_" + row.index
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 40
                            radius: Tokens.radiusIconBox
                            color: row.playing ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.1)
                            AppIcon {
                                objectName: "playIcon_" + row.index
                                anchors.centerIn: parent
                                name: row.playing ? "pause" : "play_arrow"
                                size: Tokens.fontSizeMedium
                                color: row.playing ? "white" : Tokens.primary
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.playAt(row.index)
                            }
                        }
                        AppIcon {
                            Layout.leftMargin: Tokens.spacingLarge - Tokens.spacingSmall
                            name: "volume_up"
                            size: Tokens.fontSizeBody
                            color: row.playing ? Tokens.primary : Tokens.secondaryText
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "语音片段"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            color: Tokens.text
                        }
                        Text {
                            objectName: "duration_" + row.index
                            text: row.durationText
                            textFormat: Text.PlainText
                            font.family: "Monospace"
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            color: row.playing ? Tokens.primary : Tokens.text
                        }
                        Rectangle {
                            objectName: "deleteButton_" + row.index
                            Layout.leftMargin: Tokens.spacingMedium - Tokens.spacingSmall
                            Layout.preferredWidth: 32
                            Layout.preferredHeight: 32
                            radius: Tokens.radiusSmall
                            color: Tokens.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha(Tokens.secondaryText, 0.1)
                            AppIcon {
                                anchors.centerIn: parent
                                name: "delete"
                                opacity: 0.7
                                size: Tokens.fontSizeBody
                                color: Tokens.error
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.confirmDeleteAt(row.index)
                            }
                        }
                    }
                }
            }

            // The empty view.
            ColumnLayout {
                objectName: "myAudioEmpty"
                visible: root.controller.count === 0
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(240, flick.height - 160)
                spacing: Tokens.spacingLarge
                Item { Layout.fillHeight: true }
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "mic"
                    opacity: 0.4
                    size: Tokens.fontSizeFigure
                    color: Tokens.secondaryText
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "暂无录音"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    color: Tokens.secondaryText
                }
                Item { Layout.fillHeight: true }
            }

            Item { Layout.preferredHeight: 32 }
        }
    }

    UnifiedSliverRefreshControl {
        objectName: "myAudioRefresh"
        flickable: flick
        refreshAction: () => new Promise(resolve => root.controller.reload(resolve))
    }
}
