import QtQuick
import Zorkamo.Widgets
import Zorkamo.BookResources

// One resource in the catalogue's grid: the category's diagonal gradient with its faint pattern,
// the file-type icon, the title, the uploader and category pills, the spine, the file-type badge
// and the gloss. Every text and colour comes from the card's view (BookResourceLook::cardView).
Item {
    id: root

    required property var view
    signal tapped()

    GradientSurface {
        id: surface
        objectName: "cardGradient"
        anchors.fill: parent
        radius: 10
        colors: root.view.gradientColors
    }
    BookPatternPainter {
        anchors.fill: parent
        color: Tokens.alpha("white", 0.06)
    }

    // The card's texts at the learner's text size or, where the enlarged labels would leave the
    // title less than two lines at its smallest (a phone's narrow cards at a large text size),
    // given back to the sizes the normal text size draws: the badge and the pills then read whole
    // and the title has the room and the size it has at the normal size. At the normal size the
    // card is as before.
    FontMetrics {
        id: enlargedLabel
        font.family: Tokens.fontFamily
        font.pixelSize: Math.round(Tokens.fontSizeCaption * Tokens.fontScale)
    }
    FontMetrics {
        id: smallestTitle
        font.family: Tokens.fontFamily
        font.weight: Font.Bold
        font.pixelSize: Tokens.fontSizeTiny
    }
    readonly property bool givesBackEnlargement: {
        const label = enlargedLabel.height + Tokens.spacingTiny
        const needed = 6 + label + Tokens.spacingTiny / 2 + 2 * smallestTitle.height + Tokens.spacingSmall
                       + 2 * label + Tokens.spacingTiny + Tokens.spacingSmall
        return Tokens.fontScale > 1 && needed > root.height
    }
    // `size` as the page sets it or, giving back the enlargement, the size that the text scale
    // draws no larger than `size` (it rounds to whole pixels).
    function textSize(size: real): real {
        if (!root.givesBackEnlargement)
            return size
        let given = Math.round(size / Tokens.fontScale)
        while (given > 1 && Math.round(given * Tokens.fontScale) > size)
            --given
        return given
    }
    readonly property real labelSize: root.textSize(Tokens.fontSizeCaption)

    // Where the title may start at the highest: under the file-type badge.
    readonly property real contentTop: typeBadge.y + typeBadge.height + Tokens.spacingTiny / 2
    // A card too narrow for its inset (a narrow phone's three columns) gives the title more width.
    readonly property real inset: width < 96 ? Tokens.spacingSmall : Tokens.spacingMedium

    Column {
        id: content
        objectName: "cardContent"
        x: root.inset
        width: parent.width - 2 * root.inset
        // A fifth down the card, or higher where a two-line title would reach the pills, never
        // over the badge.
        y: Math.max(root.contentTop, Math.min(parent.height * 0.2, pills.y - Tokens.spacingSmall - content.height))
        spacing: Tokens.spacingSmall

        Rectangle {
            objectName: "cardFileTypeSquare"
            // Only where the card has room for it above the title: the badge names the type too.
            visible: pills.y - Tokens.spacingSmall - root.contentTop >= height + content.spacing + title.height
            anchors.horizontalCenter: parent.horizontalCenter
            width: 42
            height: 42
            radius: Tokens.radiusMedium
            color: Tokens.alpha("white", 0.2)
            AppIcon {
                objectName: "cardFileTypeIcon"
                anchors.centerIn: parent
                name: root.view.fileTypeIcon
                size: Tokens.iconSizeMedium
                color: "white"
            }
        }
        Text {
            id: title
            objectName: "cardTitle"
            width: parent.width
            // Two lines: a narrow window's three columns leave a title one line too short. A title
            // that two lines do not hold at the full size, with a word wider than the line, or on
            // a card with less room between the badge and the pills, is set smaller rather than
            // cut or broken inside the word.
            height: Math.min(2 * titleMetrics.height, pills.y - Tokens.spacingSmall - root.contentTop)
            horizontalAlignment: Text.AlignHCenter
            text: root.view.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Tokens.fontSizeTiny
            elide: Text.ElideRight
            maximumLineCount: 2
            color: "white"
            font.pixelSize: root.textSize(Tokens.fontSizeSmall)
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
            FontMetrics {
                id: titleMetrics
                font: title.font
            }
        }
    }

    Column {
        id: pills
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Tokens.spacingSmall
        spacing: Tokens.spacingTiny

        Rectangle {
            objectName: "uploaderPill"
            visible: root.view.uploaderName !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, uploader.implicitWidth + Tokens.spacingMedium)
            height: uploader.implicitHeight + Tokens.spacingTiny
            radius: height / 2
            color: Tokens.alpha("black", 0.25)
            IconLabel {
                id: uploader
                anchors.centerIn: parent
                maximumWidth: parent.parent.width - Tokens.spacingMedium
                icon: "person"
                label: root.view.uploaderName
                color: "white"
                pixelSize: root.labelSize
            }
        }
        Rectangle {
            objectName: "categoryPill"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, category.implicitWidth + Tokens.spacingMedium)
            height: category.implicitHeight + Tokens.spacingTiny
            radius: height / 2
            color: "white"
            IconLabel {
                id: category
                objectName: "cardCategoryLabel"
                anchors.centerIn: parent
                maximumWidth: parent.parent.width - Tokens.spacingMedium
                icon: root.view.categoryIcon
                label: root.view.categoryName
                color: root.view.categoryColor
                pixelSize: root.labelSize
                weight: Font.DemiBold
            }
        }
    }

    // The spine along the right edge.
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: Tokens.spacingTiny
        anchors.bottomMargin: Tokens.spacingTiny
        width: 4
        color: Tokens.alpha("black", 0.2)
    }

    Rectangle {
        id: typeBadge
        objectName: "fileTypeBadge"
        x: 6
        y: 6
        width: badge.implicitWidth + Tokens.spacingSmall
        height: badge.implicitHeight + Tokens.spacingTiny
        radius: height / 2
        color: Tokens.alpha("black", 0.45)
        IconLabel {
            id: badge
            anchors.centerIn: parent
            icon: root.view.fileTypeIcon
            label: root.view.fileType
            color: "white"
            pixelSize: root.labelSize
            weight: Font.Bold
        }
    }

    // The gloss over the top.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.min(60, parent.height / 2)
        radius: 10
        gradient: Gradient {
            GradientStop { position: 0; color: Tokens.alpha("white", 0.18) }
            GradientStop { position: 1; color: Tokens.alpha("white", 0) }
        }
    }

    MouseArea {
        objectName: "cardTap"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
