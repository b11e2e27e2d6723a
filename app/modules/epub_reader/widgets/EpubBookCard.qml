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

    // How a title wraps in its box of `width` and `height`, given its font at its smallest size
    // (`least`): between words only, while each word fits a line and the words fit the box at that
    // size. Otherwise it is broken inside words: a word wider than the card (a long Russian word on
    // a phone) would run past both its edges, and a title cut anyway shows its ellipsis (a title
    // wrapped at words and set smaller to the least size can lose its last lines without one).
    function titleWrap(text: string, least: FontMetrics, width: real, height: real): int {
        const words = text.split(/\s+/).filter(word => word.length > 0);
        let lines = 0;
        let line = "";
        for (const word of words) {
            if (least.advanceWidth(word) > width)
                return Text.Wrap;
            const longer = line.length > 0 ? line + " " + word : word;
            if (line.length > 0 && least.advanceWidth(longer) > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
        if (line.length > 0)
            ++lines;
        return lines * least.lineSpacing <= height + 0.5 ? Text.WordWrap : Text.Wrap;
    }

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
            height: coverTitle.height + Tokens.spacingMedium * 2 + EpubReaderLook.cardProgressHeight()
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
                // Two lines at the most; a title they do not hold (a phone's narrow cards at a large
                // text size) is set smaller before it is cut.
                height: Math.min(implicitHeight, Math.ceil(2 * coverTitleMetrics.lineSpacing))
                verticalAlignment: Text.AlignBottom
                text: root.book.title
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
                horizontalAlignment: Text.AlignHCenter
                // A title broken inside words is held to the lines its box has room for at its
                // smallest size, so that its cut ends in an ellipsis.
                wrapMode: root.titleWrap(coverTitle.text, coverTitleLeast, coverTitle.width, Math.ceil(2 * coverTitleMetrics.lineSpacing))
                maximumLineCount: coverTitle.wrapMode === Text.Wrap ? Math.max(1, Math.floor(Math.ceil(2 * coverTitleMetrics.lineSpacing) / coverTitleLeast.lineSpacing)) : 1000
                fontSizeMode: Text.Fit
                minimumPixelSize: Tokens.fontSizeSmall
                elide: Text.ElideRight
                FontMetrics {
                    id: coverTitleMetrics
                    font: coverTitle.font
                }
                // Not a text: the text size does not enlarge it.
                FontMetrics {
                    id: coverTitleLeast
                    font.family: Tokens.fontFamily
                    font.weight: Font.Bold
                    font.pixelSize: coverTitle.minimumPixelSize
                }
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
            // and the progress. A card too short for all of them (a phone's narrow cards at a large
            // text size) leaves out the icon box, then sets the title smaller, then leaves out the
            // author, then sets the progress smaller, before the title has less than two lines at
            // its smallest: the card is there to name its book. A progress text too wide for its
            // pill is set smaller too, its icon left out first.
            ColumnLayout {
                id: generated
                // The title's lines and the two pills, with the gaps between them.
                readonly property real textsHeight: Math.ceil(2 * titleMetrics.lineSpacing) + progressPill.fullHeight + generated.spacing
                    + (root.book.hasAuthor ? authorPill.implicitHeight + generated.spacing : 0)
                // Two lines of the title at its smallest.
                readonly property real titleLeast: Math.ceil(2 * leastMetrics.lineSpacing)
                anchors.fill: parent
                anchors.leftMargin: Tokens.spacingSmall
                anchors.rightMargin: Tokens.spacingSmall
                anchors.topMargin: badge.y + badge.height + EpubReaderLook.cardBadgeInset()
                anchors.bottomMargin: Tokens.spacingSmall + EpubReaderLook.cardProgressHeight()
                spacing: Tokens.spacingTiny

                FontMetrics {
                    id: titleMetrics
                    font: cardTitle.font
                }
                // Not a text: the text size does not enlarge it.
                FontMetrics {
                    id: leastMetrics
                    font.family: Tokens.fontFamily
                    font.weight: Font.Bold
                    font.pixelSize: cardTitle.minimumPixelSize
                }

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
                    Layout.maximumHeight: Math.ceil(2 * titleMetrics.lineSpacing)
                    text: root.book.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignTop
                    // The height the title may take.
                    readonly property real room: Math.min(cardTitle.height, cardTitle.Layout.maximumHeight)
                    // Two lines at the most, set smaller where they do not hold it; cut only at
                    // the smallest size. A title broken inside words is held to the lines its box
                    // has room for at that size, so that its cut ends in an ellipsis.
                    wrapMode: root.titleWrap(cardTitle.text, leastMetrics, cardTitle.width, cardTitle.room)
                    fontSizeMode: Text.Fit
                    maximumLineCount: cardTitle.wrapMode === Text.Wrap ? Math.max(1, Math.floor(cardTitle.room / leastMetrics.lineSpacing)) : 1000
                    minimumPixelSize: Tokens.fontSizeTiny
                    elide: Text.ElideRight
                    clip: true
                }
                Item { Layout.fillHeight: true }
                Rectangle {
                    id: authorPill
                    objectName: "cardAuthorPill"
                    visible: root.book.hasAuthor
                             && generated.height >= generated.titleLeast + progressPill.fullHeight + implicitHeight + 3 * generated.spacing
                    Layout.maximumWidth: parent.width
                    // The row's own margins on both sides, so a name that fits is never cut.
                    Layout.preferredWidth: authorRow.implicitWidth + 2 * Tokens.spacingSmall
                    Layout.preferredHeight: implicitHeight
                    implicitHeight: authorRow.implicitHeight + Tokens.spacingTiny * 2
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
                    id: progressPill
                    objectName: "cardProgressPill"
                    // What the pill leaves its row inside its margins, across and down.
                    readonly property real room: parent.width - Tokens.spacingMedium
                    readonly property real roomDown: generated.height - generated.titleLeast - 2 * generated.spacing - Tokens.spacingTiny * 2
                    // The pill at the progress text's own size.
                    readonly property real fullHeight: Math.max(progressIcon.implicitHeight, progressWidth.height) + Tokens.spacingTiny * 2
                    Layout.maximumWidth: parent.width
                    Layout.preferredWidth: progressRow.implicitWidth + Tokens.spacingMedium
                    Layout.preferredHeight: implicitHeight
                    implicitHeight: progressRow.implicitHeight + Tokens.spacingTiny * 2
                    radius: Tokens.radiusPill
                    color: "white"
                    RowLayout {
                        id: progressRow
                        anchors.centerIn: parent
                        spacing: Tokens.spacingTiny
                        Icon {
                            id: progressIcon
                            visible: progressWidth.advanceWidth + progressIcon.implicitWidth + progressRow.spacing <= progressPill.room
                                     && progressIcon.implicitHeight <= progressPill.roomDown
                            name: "bookmark"
                            color: root.book.bookColor
                            font.pixelSize: Tokens.fontSizeCaption
                        }
                        Text {
                            id: progressText
                            objectName: "cardProgressText"
                            readonly property real room: progressPill.room - (progressIcon.visible ? progressIcon.implicitWidth + progressRow.spacing : 0)
                            readonly property bool fits: progressWidth.advanceWidth <= progressText.room && progressWidth.height <= progressPill.roomDown
                            Layout.preferredWidth: Math.min(progressWidth.advanceWidth, progressText.room)
                            Layout.preferredHeight: Math.max(Math.min(progressWidth.height, progressPill.roomDown), leastMetrics.lineSpacing)
                            text: root.book.progressText
                            textFormat: Text.PlainText
                            color: root.book.bookColor
                            font.pixelSize: Tokens.fontSizeCaption
                            font.weight: Font.DemiBold
                            font.family: Tokens.fontFamily
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: progressText.fits ? Text.FixedSize : Text.Fit
                            minimumPixelSize: Tokens.fontSizeTiny
                            TextMetrics {
                                id: progressWidth
                                // The text's own font, as the text size scales it.
                                font: progressText.font
                                text: progressText.text
                            }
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
