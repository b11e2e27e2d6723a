pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.EpubReader

// One book on the shelf: its cover with the title along its foot, or a generated cover in the
// book's colour with the title, the author and the progress text (also in place of a cover that
// fails to load); the "EPUB" badge, and a thin progress bar once reading started.
// The same in light and dark mode. Every text and colour comes from the card's view
// (EpubBookCard::view).
Item {
    id: root

    required property var book
    signal tapped()
    signal longPressed()

    readonly property bool showGenerated: !root.book.hasCover || cover.status === Image.Error

    component Icon: Text {
        property string name
        text: name
        font.family: EpubReaderLook.iconFamily()
        color: "white"
    }

    RoundedClip {
        id: frame
        anchors.fill: parent
        radius: EpubReaderLook.cardRadius()

        // The book's colour from the top left to its darkened shade at the bottom right; only for
        // the generated look, so a cover that is still loading has nothing in its place.
        DiagonalGradient {
            objectName: "generatedGradient"
            anchors.fill: parent
            visible: root.showGenerated
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.book.bookColor }
                GradientStop { position: 0.6; color: root.book.midColor }
                GradientStop { position: 1; color: root.book.darkColor }
            }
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

        // The title along the foot of a cover, on a shade that keeps it readable on any picture.
        Rectangle {
            objectName: "coverTitleShade"
            visible: cover.visible
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: coverTitle.implicitHeight + Tokens.spacingMedium * 2 + EpubReaderLook.cardProgressHeight()
            gradient: Gradient {
                GradientStop { position: 0; color: Tokens.alpha("black", 0) }
                GradientStop { position: 0.35; color: Tokens.alpha("black", 0.55) }
                GradientStop { position: 1; color: Tokens.alpha("black", 0.7) }
            }
            Text {
                id: coverTitle
                objectName: "coverTitle"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Tokens.spacingSmall
                anchors.bottomMargin: Tokens.spacingSmall + EpubReaderLook.cardProgressHeight()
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

        // The generated look.
        Item {
            objectName: "generatedCover"
            anchors.fill: parent
            visible: root.showGenerated

            BookPatternPainter {
                anchors.fill: parent
                color: Tokens.alpha("white", 0.06)
            }

            // Below the badge, top to bottom: the icon box, the title, and at the foot the author
            // and the progress; a card too short for all of them leaves out the icon box before it
            // cuts the title, and a shorter one gives the title less room, never an overlap.
            ColumnLayout {
                id: generated
                // The title's lines and the two pills, with the gaps between them.
                readonly property real textsHeight: cardTitle.implicitHeight
                    + (root.book.hasAuthor ? authorRow.implicitHeight + Tokens.spacingTiny * 2 + generated.spacing : 0)
                    + progressRow.implicitHeight + Tokens.spacingTiny * 2 + generated.spacing
                anchors.fill: parent
                anchors.leftMargin: Tokens.spacingSmall
                anchors.rightMargin: Tokens.spacingSmall
                anchors.topMargin: badge.y + badge.height + EpubReaderLook.cardBadgeInset()
                anchors.bottomMargin: Tokens.spacingSmall + EpubReaderLook.cardProgressHeight()
                spacing: Tokens.spacingTiny

                Rectangle {
                    objectName: "cardIconBox"
                    visible: generated.height >= generated.textsHeight + EpubReaderLook.cardIconBox() + generated.spacing
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: EpubReaderLook.cardIconBox()
                    Layout.preferredHeight: EpubReaderLook.cardIconBox()
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha("white", 0.2)
                    Icon {
                        anchors.centerIn: parent
                        name: "menu_book"
                        font.pixelSize: Tokens.iconSizeMedium
                    }
                }
                Text {
                    id: cardTitle
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.maximumHeight: implicitHeight
                    text: root.book.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignTop
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    clip: true
                }
                Item { Layout.fillHeight: true }
                Rectangle {
                    objectName: "cardAuthorPill"
                    visible: root.book.hasAuthor
                    Layout.maximumWidth: parent.width
                    // The row's own margins on both sides, so a name that fits is never cut.
                    Layout.preferredWidth: authorRow.implicitWidth + 2 * Tokens.spacingSmall
                    Layout.preferredHeight: authorRow.implicitHeight + Tokens.spacingTiny * 2
                    radius: Tokens.radiusPill
                    color: Tokens.alpha("black", 0.25)
                    RowLayout {
                        id: authorRow
                        anchors.fill: parent
                        anchors.leftMargin: Tokens.spacingSmall
                        anchors.rightMargin: Tokens.spacingSmall
                        spacing: Tokens.spacingTiny
                        Icon { name: "person"; font.pixelSize: Tokens.fontSizeCaption }
                        Text {
                            objectName: "cardAuthor"
                            Layout.fillWidth: true
                            text: root.book.author
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Tokens.fontSizeCaption
                            font.family: Tokens.fontFamily
                            elide: Text.ElideRight
                        }
                    }
                }
                Rectangle {
                    Layout.maximumWidth: parent.width
                    Layout.preferredWidth: progressRow.implicitWidth + Tokens.spacingMedium
                    Layout.preferredHeight: progressRow.implicitHeight + Tokens.spacingTiny * 2
                    radius: Tokens.radiusPill
                    color: "white"
                    RowLayout {
                        id: progressRow
                        anchors.centerIn: parent
                        spacing: Tokens.spacingTiny
                        Icon { name: "bookmark"; color: root.book.bookColor; font.pixelSize: Tokens.fontSizeCaption }
                        Text {
                            objectName: "cardProgressText"
                            text: root.book.progressText
                            color: root.book.bookColor
                            font.pixelSize: Tokens.fontSizeCaption
                            font.weight: Font.DemiBold
                            font.family: Tokens.fontFamily
                        }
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
        }

        // The "EPUB" badge.
        Rectangle {
            id: badge
            objectName: "cardBadge"
            x: EpubReaderLook.cardBadgeInset()
            y: EpubReaderLook.cardBadgeInset()
            width: badgeRow.implicitWidth + Tokens.spacingMedium
            height: badgeRow.implicitHeight + Tokens.spacingTiny
            radius: Tokens.radiusPill
            color: Tokens.alpha("black", 0.45)
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "menu_book"
                    font.pixelSize: Tokens.fontSizeCaption
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "EPUB"
                    color: "white"
                    font.pixelSize: Tokens.fontSizeCaption
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
            }
        }

        // The gloss over the top of the generated look, over its badge too.
        Rectangle {
            visible: root.showGenerated
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: EpubReaderLook.cardGlossHeight()
            gradient: Gradient {
                GradientStop { position: 0; color: Tokens.alpha("white", 0.15) }
                GradientStop { position: 1; color: Tokens.alpha("white", 0) }
            }
        }

        // The progress bar.
        Rectangle {
            objectName: "cardProgressBar"
            visible: root.book.started
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: EpubReaderLook.cardProgressHeight()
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
