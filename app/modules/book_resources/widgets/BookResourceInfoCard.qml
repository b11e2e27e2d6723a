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
        radius: Tokens.radiusXXLarge
        colors: Tokens.dark ? [Tokens.card, Tokens.alpha(Tokens.card, 0.85)] : ["white", Tokens.pageBackground]
    }
    Item {
        anchors.fill: parent
        clip: true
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

        Item {
            objectName: "cover"
            width: 100
            height: 140
            GradientSurface {
                anchors.fill: parent
                radius: Tokens.radiusLarge
                colors: [root.view.categoryColor, root.view.gradientMiddle, root.view.gradientEnd]
            }
            BookStripePainter {
                anchors.fill: parent
                color: Tokens.alpha("white", 0.06)
            }
            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 36
                radius: Tokens.radiusMedium
                color: Tokens.alpha("white", 0.2)
                Text {
                    anchors.centerIn: parent
                    text: root.view.fileTypeIcon
                    color: "white"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.family: Tokens.fontFamily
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

            Text {
                objectName: "infoTitle"
                width: parent.width
                text: root.view.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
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
                    label: root.view.categoryIcon + " " + root.view.categoryName
                    tint: root.view.categoryColor
                }
                Chip {
                    objectName: "fileTypeChip"
                    label: root.view.fileTypeIcon + " " + root.view.fileType
                    tint: Tokens.secondaryText
                }
            }
            Text {
                objectName: "uploaderLine"
                visible: root.view.uploaderName !== ""
                width: parent.width
                text: "☺ 上传者：" + root.view.uploaderName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    }

    component Chip: Rectangle {
        id: chip
        property string label
        property color tint
        width: chipText.implicitWidth + Tokens.spacingLarge
        height: chipText.implicitHeight + Tokens.spacingSmall
        radius: height / 2
        color: Tokens.alpha(chip.tint, 0.12)
        border.color: Tokens.alpha(chip.tint, 0.3)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            color: chip.tint
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }
    }
}
