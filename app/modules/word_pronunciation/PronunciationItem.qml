import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// One recording: the uploader, the time, and a bar that plays or stops it.
Rectangle {
    id: root

    required property var item
    property bool inOwnList: false
    property bool playing: false

    signal playRequested()
    signal deleteRequested()

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingMedium
    radius: Tokens.radiusLarge
    color: Tokens.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha("black", 0.03)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Tokens.spacingMedium
        spacing: Tokens.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            UserAvatar {
                objectName: "pronunciationAvatar"
                implicitWidth: 32
                implicitHeight: 32
                imageUrl: root.item.avatar
                name: root.item.displayName
                userId: root.item.userId
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                RowLayout {
                    spacing: Tokens.spacingTiny
                    Text {
                        Layout.maximumWidth: 180
                        text: root.item.displayName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.DemiBold
                        color: Tokens.text
                    }
                    Rectangle {
                        visible: root.item.isMine === true
                        implicitWidth: 20
                        implicitHeight: 16
                        radius: Tokens.radiusTiny
                        color: Tokens.primary
                        Text { anchors.centerIn: parent; text: "我"; color: "white"; font.pixelSize: Tokens.fontSizeMicro }
                    }
                }
                Text {
                    text: root.item.uploadTimeText
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                }
            }
            AppIcon {
                objectName: "pronunciationMoreButton"
                visible: root.inOwnList && root.item.isMine === true
                name: "more_horiz"
                size: Tokens.iconSizeMedium
                color: Tokens.secondaryText
                TapHandler { onTapped: root.deleteRequested() }
                HoverHandler { id: moreHover }
                ToolTip.visible: moreHover.hovered
                ToolTip.text: "更多操作"
            }
        }

        Rectangle {
            objectName: "pronunciationPlayerBar"
            Layout.fillWidth: true
            implicitHeight: 40
            radius: Tokens.radiusXLarge
            color: Tokens.card
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.playing ? Tokens.primary : Tokens.card }
                GradientStop { position: 1; color: root.playing ? Tokens.alpha(Tokens.primary, 0.8) : Tokens.card }
            }
            border.width: root.playing ? 0 : 1
            border.color: Tokens.border
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: Tokens.spacingMedium
                spacing: Tokens.spacingSmall
                Rectangle {
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: height / 2
                    color: root.playing ? Tokens.alpha("white", 0.25) : "transparent"
                    AppIcon {
                        objectName: "pronunciationPlayIcon"
                        anchors.centerIn: parent
                        name: root.playing ? "pause" : "play_arrow"
                        size: Tokens.iconSizeMedium
                        color: root.playing ? "white" : (Tokens.dark ? "white" : Tokens.primary)
                    }
                }
                PronunciationWaveform {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    isPlaying: root.playing
                    color: root.playing ? "white" : "grey"
                }
                Text {
                    text: root.item.durationText
                    font.pixelSize: Tokens.fontSizeSmall
                    color: root.playing ? "white" : "grey"
                }
            }
            TapHandler { onTapped: root.playRequested() }
        }
    }
}
