pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// One book on the shelf: its cover, or a generated cover in the book's colour with the title, the
// author and the progress text; the "EPUB" badge, and a thin progress bar once reading started.
// The same in light and dark mode. Every text and colour comes from the card's view
// (EpubBookCard::view).
Item {
    id: root

    required property var book
    signal tapped()
    signal longPressed()

    readonly property bool showGenerated: !root.book.hasCover || cover.status === Image.Error

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: Tokens.radiusMedium
        clip: true
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: root.book.bookColor }
            GradientStop { position: 0.6; color: root.book.midColor }
            GradientStop { position: 1; color: root.book.darkColor }
        }

        Image {
            id: cover
            objectName: "bookCover"
            anchors.fill: parent
            visible: root.book.hasCover && status !== Image.Error
            source: root.book.hasCover ? root.book.coverSource : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }

        // The generated look.
        Item {
            objectName: "generatedCover"
            anchors.fill: parent
            visible: root.showGenerated

            BookPatternPainter {
                anchors.fill: parent
                color: Tokens.alpha("white", 0.06)
            }

            // A cover that failed to load shows only the large book icon.
            Text {
                anchors.centerIn: parent
                visible: root.book.hasCover
                text: "📖"
                color: "white"
                font.pixelSize: Tokens.fontSizeDisplay
                font.family: Tokens.fontFamily
            }

            Column {
                visible: !root.book.hasCover
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                anchors.topMargin: Tokens.spacingXXLarge
                spacing: Tokens.spacingSmall

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Tokens.actionButtonSize
                    height: Tokens.actionButtonSize
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha("white", 0.2)
                    Text {
                        anchors.centerIn: parent
                        text: "📖"
                        color: "white"
                        font.pixelSize: Tokens.fontSizeTitle
                        font.family: Tokens.fontFamily
                    }
                }
                Text {
                    objectName: "cardTitle"
                    width: parent.width
                    text: root.book.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }

            Column {
                visible: !root.book.hasCover
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingTiny

                Rectangle {
                    visible: root.book.hasAuthor
                    width: Math.min(parent.width, authorText.implicitWidth + Tokens.spacingLarge)
                    height: authorText.implicitHeight + Tokens.spacingTiny * 2
                    radius: Tokens.radiusPill
                    color: Tokens.alpha("black", 0.25)
                    Text {
                        id: authorText
                        objectName: "cardAuthor"
                        anchors.fill: parent
                        anchors.leftMargin: Tokens.spacingSmall
                        anchors.rightMargin: Tokens.spacingSmall
                        verticalAlignment: Text.AlignVCenter
                        text: "👤 " + root.book.author
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        elide: Text.ElideRight
                    }
                }
                Rectangle {
                    width: Math.min(parent.width, progressText.implicitWidth + Tokens.spacingLarge)
                    height: progressText.implicitHeight + Tokens.spacingTiny * 2
                    radius: Tokens.radiusPill
                    color: "white"
                    Text {
                        id: progressText
                        objectName: "cardProgressText"
                        anchors.centerIn: parent
                        text: "🔖 " + root.book.progressText
                        color: root.book.bookColor
                        font.pixelSize: Tokens.fontSizeCaption
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                }
            }

            // The spine along the right edge.
            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: Tokens.spacingTiny
                color: Tokens.alpha("black", 0.2)
            }

            // The gloss over the top.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: Tokens.appBarHeight
                gradient: Gradient {
                    GradientStop { position: 0; color: Tokens.alpha("white", 0.15) }
                    GradientStop { position: 1; color: Tokens.alpha("white", 0) }
                }
            }
        }

        // The "EPUB" badge.
        Rectangle {
            x: Tokens.spacingSmall
            y: Tokens.spacingSmall
            width: badgeText.implicitWidth + Tokens.spacingMedium
            height: badgeText.implicitHeight + Tokens.spacingTiny
            radius: Tokens.radiusPill
            color: Tokens.alpha("black", 0.45)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: "📖 EPUB"
                color: "white"
                font.pixelSize: Tokens.fontSizeCaption
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }

        // The progress bar.
        Rectangle {
            objectName: "cardProgressBar"
            visible: root.book.started
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Tokens.spacingTiny
            color: Tokens.alpha("black", 0.3)
            Rectangle {
                objectName: "cardProgressFill"
                width: parent.width * root.book.progress
                height: parent.height
                color: Tokens.alpha("white", 0.9)
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
        onPressAndHold: root.longPressed()
    }
}
