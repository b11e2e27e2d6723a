import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Announcement

// One announcement of the list: the megaphone tile, the "未读" pill while unread, the title, the
// summary in a tinted box and the creation time with "查看". A tap opens the announcement.
Item {
    id: root

    required property var row
    readonly property bool unread: root.row.unread

    signal opened()

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingLarge

    // A faint shadow, primary-tinted and stronger while unread.
    ShadowOf {
        target: face
        shadow: root.unread ? ({color: Tokens.alpha(Tokens.primary, 0.12), x: 0, y: 6, blur: 16, spread: 0})
                            : ({color: Tokens.standardShadow, x: 0, y: 4, blur: 12, spread: 0})
        cornerRadius: face.radius
    }

    // A soft gradient from the top left corner to the bottom right under a faint border (the
    // primary one, 2 wide, while unread).
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Tokens.radiusXLarge
        color: "transparent"
        border.width: root.unread ? 2 : Tokens.borderWidth
        border.color: root.unread ? Tokens.alpha(Tokens.primary, 0.4) : Tokens.border
        RoundedClip {
            anchors.fill: parent
            anchors.margins: face.border.width
            radius: face.radius - face.border.width
            DiagonalGradient {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha("white", 0.96) }
                    GradientStop { position: 1; color: Tokens.dark ? Tokens.alpha("white", 0.04) : Tokens.alpha("white", 0.86) }
                }
            }
        }
    }

    // The unread wash.
    Rectangle {
        anchors.fill: parent
        radius: face.radius
        visible: root.unread
        opacity: 0.06
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Tokens.primary }
            GradientStop { position: 1; color: Tokens.secondary }
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.secondaryText, 0.15)
                gradient: root.unread ? tileGradient : null
                Gradient {
                    id: tileGradient
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.secondary }
                }
                AppIcon {
                    anchors.centerIn: parent
                    name: "campaign"
                    size: Tokens.fontSizeTitle + 4
                    opacity: root.unread ? 1 : 0.5
                    color: root.unread ? "white" : Tokens.secondaryText
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "unreadPill"
                visible: root.unread
                implicitWidth: pill.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: pill.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: AnnouncementStyle.unread
                Row {
                    id: pill
                    anchors.centerIn: parent
                    spacing: Tokens.spacingTiny
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: width / 2
                        color: "white"
                    }
                    Text {
                        text: "未读"
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        font.weight: Font.Bold
                    }
                }
            }
        }
        Text {
            objectName: "cardTitle"
            Layout.fillWidth: true
            text: root.row.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
        }
        Rectangle {
            visible: root.row.summary.length > 0
            Layout.fillWidth: true
            implicitHeight: summary.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.06)
            Text {
                id: summary
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                text: root.row.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            // A notice sent without a time shows no clock beside an empty place.
            AppIcon {
                visible: root.row.time.length > 0
                name: "schedule"
                size: Tokens.fontSizeCaption + 2
                color: Tokens.secondaryText
            }
            Text {
                objectName: "cardTime"
                Layout.fillWidth: true
                text: root.row.time
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
            }
            Rectangle {
                implicitWidth: view.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: view.implicitHeight + Tokens.spacingTiny * 2
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.1)
                Row {
                    id: view
                    anchors.centerIn: parent
                    spacing: 2
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "查看"
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        font.weight: Font.DemiBold
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_forward"
                        size: Tokens.fontSizeCaption
                        color: Tokens.primary
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.opened()
    }
}
