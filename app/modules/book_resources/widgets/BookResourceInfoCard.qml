import QtQuick
import Zorkamo.Widgets
import Zorkamo.BookResources

// The head of the detail page: the cover (the address's image, or the generated cover while it
// loads and when it fails), the title, the category and file-type chips and the uploader.
Item {
    id: root

    required property var view

    implicitHeight: row.implicitHeight + 2 * Tokens.spacingXLarge

    GradientSurface {
        anchors.fill: parent
        radius: Tokens.radiusXLarge
        colors: Tokens.dark ? [Tokens.card, Tokens.alpha(Tokens.card, 0.85)] : ["white", Tokens.pageBackground]
    }
    // The faint circle cut by the panel's rounded top right corner.
    RoundedClip {
        anchors.fill: parent
        radius: Tokens.radiusXLarge
        Rectangle {
            x: parent.width - width / 2
            y: -height / 2
            width: 120
            height: 120
            radius: width / 2
            color: Tokens.alpha(root.view.categoryColor, 0.05)
        }
    }

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingXLarge
        spacing: Tokens.spacingLarge

        // Cut to its rounded corners, the loaded picture included.
        RoundedClip {
            objectName: "cover"
            width: 100
            height: 140
            radius: Tokens.radiusMedium
            GradientSurface {
                objectName: "coverGradient"
                anchors.fill: parent
                colors: root.view.gradientColors
            }
            BookPatternPainter {
                anchors.fill: parent
                color: Tokens.alpha("white", 0.06)
            }
            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 36
                radius: Tokens.radiusMedium
                color: Tokens.alpha("white", 0.2)
                AppIcon {
                    objectName: "coverFileTypeIcon"
                    anchors.centerIn: parent
                    name: root.view.fileTypeIcon
                    size: Tokens.iconSizeMedium
                    color: "white"
                }
            }
            // The gloss over the top.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 40
                gradient: Gradient {
                    GradientStop { position: 0; color: Tokens.alpha("white", 0.18) }
                    GradientStop { position: 1; color: Tokens.alpha("white", 0) }
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 8
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.alpha("black", 0.25) }
                    GradientStop { position: 1; color: Tokens.alpha("black", 0) }
                }
            }
            Image {
                objectName: "coverImage"
                anchors.fill: parent
                source: root.view.coverUrl
                visible: root.view.coverUrl !== "" && status === Image.Ready
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
        }

        Column {
            width: row.width - 100 - row.spacing
            spacing: Tokens.spacingMedium

            // The whole title, on as many lines as it takes (only a word wider than the column
            // breaks inside itself).
            Text {
                objectName: "infoTitle"
                width: parent.width
                text: root.view.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeHeadline
                font.weight: Font.ExtraBold
                font.family: Tokens.fontFamily
            }
            Flow {
                width: parent.width
                spacing: Tokens.spacingSmall
                Chip {
                    objectName: "categoryChip"
                    icon: root.view.categoryIcon
                    label: root.view.categoryName
                    tint: root.view.categoryColor
                }
                Chip {
                    objectName: "fileTypeChip"
                    icon: root.view.fileTypeIcon
                    label: root.view.fileType
                    tint: Tokens.secondaryText
                }
            }
            Row {
                objectName: "uploaderLine"
                visible: root.view.uploaderName !== ""
                width: parent.width
                spacing: Tokens.spacingSmall
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Tokens.iconSizeMedium
                    height: width
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.secondaryText, 0.12)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "person"
                        size: Tokens.iconSizeSmall
                        color: Tokens.secondaryText
                    }
                }
                // Wraps on a narrow phone or at a large text size: the name is never cut.
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - Tokens.iconSizeMedium - parent.spacing
                    text: "上传者：" + root.view.uploaderName
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
        }
    }

    component Chip: Rectangle {
        id: chip
        property string icon
        property string label
        property color tint
        width: chipText.implicitWidth + Tokens.spacingLarge
        height: chipText.implicitHeight + Tokens.spacingSmall
        radius: height / 2
        color: Tokens.alpha(chip.tint, 0.12)
        border.color: Tokens.alpha(chip.tint, 0.3)
        IconLabel {
            id: chipText
            anchors.centerIn: parent
            icon: chip.icon
            label: chip.label
            // On its own faint fill a category's light colour (a green, a pink, a pale blue) fades
            // on the light card and a deep one sinks on the dark card: a deeper shade of it in the
            // light theme, the colour lifted towards the theme's ink in the dark one.
            color: Tokens.dark ? Qt.tint(chip.tint, Tokens.alpha(Tokens.text, 0.4)) : Qt.darker(chip.tint, 1.5)
            pixelSize: Tokens.fontSizeSmall
            weight: Font.DemiBold
        }
    }
}
