pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.Announcement

// Markdown laid out block by block: headings at 24, 20 and 18, paragraphs at 16, quotes with the
// primary bar, list items on their marker, code on a framed panel, rules, and pictures fitted to
// the width that open full screen on a tap. Text is selectable; links go to `linkActivated`.
Column {
    id: root

    required property var blocks // a list model of the blocks

    signal linkActivated(string link)
    signal imageTapped(string url)

    spacing: Tokens.spacingMedium

    // Links in the primary colour, emphasis in grey, inline code at its own size; rich text would
    // otherwise take the palette's link colour and the paragraph's colour and size.
    function styled(html: string): string {
        return html.replace(/<a href=/g, "<a style=\"color:" + Tokens.primary + ";\" href=")
                   .replace(/<i>/g, "<i style=\"color:" + Tokens.secondaryText + ";\">")
                   .replace(/<code>/g, "<code style=\"font-size:" + AnnouncementStyle.codeSize + "px;\">")
    }

    Repeater {
        model: root.blocks
        delegate: Item {
            id: block
            required property string kind
            required property var level
            required property var depth
            required property var marker
            required property var html
            required property var text
            required property var source
            required property var url
            readonly property bool textual: block.kind === "heading" || block.kind === "paragraph"
                                            || block.kind === "quote" || block.kind === "item"
            readonly property int headingLevel: block.level === undefined ? 0 : block.level
            width: root.width
            height: block.textual ? Math.max(body.implicitHeight, marker.implicitHeight) + (block.kind === "quote" ? 2 * Tokens.spacingMedium : 0)
                  : block.kind === "code" ? code.implicitHeight + 2 * Tokens.spacingLarge
                  : block.kind === "rule" ? Tokens.spacingLarge
                  : block.kind === "image" ? picture.frameHeight + 2 * Tokens.spacingLarge
                  : 0

            Rectangle {
                visible: block.kind === "quote"
                anchors.fill: parent
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.primary, 0.06)
                Rectangle {
                    width: 4
                    height: parent.height
                    color: Tokens.primary
                }
            }
            Text {
                id: marker
                visible: block.kind === "item"
                x: (block.depth === undefined ? 0 : block.depth) * Tokens.spacingXLarge
                // On the item's first line, baseline to baseline: the text's fixed line height sets
                // its glyphs lower than the text's own baseline says (read again on every layout).
                anchors.baseline: body.baseline
                anchors.baselineOffset: (body.contentHeight, body.positionToRectangle(0).y)
                width: visible ? Tokens.spacingXLarge : 0
                text: block.marker === undefined ? "" : block.marker
                textFormat: Text.PlainText
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: AnnouncementStyle.paragraphSize
            }
            TextEdit {
                id: body
                objectName: "markdownText"
                visible: block.textual
                x: block.kind === "quote" ? Tokens.spacingLarge : marker.x + marker.width
                y: block.kind === "quote" ? Tokens.spacingMedium : 0
                width: parent.width - x - (block.kind === "quote" ? Tokens.spacingMedium : 0)
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.RichText
                // The line height is a multiple of the type's size: a percentage would be read as a
                // multiple of the font's own line spacing, which stands far wider.
                text: block.textual ? "<p style=\"-qt-line-height-type:fixed; line-height:"
                                      + (body.font.pixelSize * (block.kind === "heading" ? AnnouncementStyle.headingLineHeight : AnnouncementStyle.paragraphLineHeight)).toFixed(1)
                                      + "px\">" + root.styled(block.html) + "</p>" : ""
                color: block.kind === "quote" ? Tokens.secondaryText : Tokens.text
                selectedTextColor: "white"
                selectionColor: Tokens.primary
                font.family: Tokens.fontFamily
                font.italic: block.kind === "quote"
                font.pixelSize: block.kind !== "heading" ? (block.kind === "quote" ? AnnouncementStyle.quoteSize : AnnouncementStyle.paragraphSize)
                               : AnnouncementStyle.headingSize(block.headingLevel)
                font.weight: block.kind !== "heading" ? Font.Normal
                             : block.headingLevel === 1 ? Font.ExtraBold : block.headingLevel === 2 ? Font.Bold : Font.DemiBold
                onLinkActivated: link => root.linkActivated(link)
                HoverHandler {
                    cursorShape: body.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
                }
            }
            Rectangle {
                visible: block.kind === "code"
                anchors.fill: parent
                anchors.topMargin: Tokens.spacingTiny
                anchors.bottomMargin: Tokens.spacingTiny
                radius: Tokens.radiusMedium
                color: Tokens.dark ? AnnouncementStyle.codeDark : AnnouncementStyle.codeLight
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                TextEdit {
                    id: code
                    objectName: "markdownCode"
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge - Tokens.spacingTiny
                    width: parent.width - 2 * Tokens.spacingLarge
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    textFormat: TextEdit.PlainText
                    text: block.kind === "code" ? block.text : ""
                    color: Tokens.text
                    font.family: "monospace"
                    font.pixelSize: AnnouncementStyle.codeSize
                }
            }
            Rectangle {
                visible: block.kind === "rule"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: Tokens.border
            }
            // A picture: fitted to the width without cropping, a pale box while it loads and a
            // broken-picture box when it cannot.
            Item {
                id: picture
                objectName: "markdownPicture"
                visible: block.kind === "image"
                readonly property real naturalWidth: image.sourceSize.width
                readonly property real naturalHeight: image.sourceSize.height
                readonly property bool ready: image.status === ShapedImage.Ready && picture.naturalWidth > 0
                // The width of the text, a small picture widened to it as a large one is narrowed.
                readonly property real frameHeight: picture.ready ? width * picture.naturalHeight / picture.naturalWidth : 200
                readonly property bool broken: image.status === ShapedImage.Error
                                               || (block.kind === "image" && block.source.length === 0)
                y: Tokens.spacingLarge
                width: parent.width
                height: picture.frameHeight
                Rectangle {
                    anchors.fill: parent
                    visible: !picture.ready
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.06)
                    LoadingAnimation {
                        anchors.centerIn: parent
                        visible: !picture.broken
                        size: 1
                    }
                    AppIcon {
                        objectName: "brokenPicture"
                        anchors.centerIn: parent
                        visible: picture.broken
                        name: "broken_image"
                        color: Tokens.secondaryText
                        size: Tokens.fontSizeHeadline
                    }
                }
                ShadowOf {
                    target: image
                    visible: picture.ready
                    shadow: ({color: Tokens.alpha("black", 0.12), x: 0, y: 4, blur: 12, spread: 0})
                    cornerRadius: Tokens.radiusMedium
                }
                ShapedImage {
                    id: image
                    anchors.horizontalCenter: parent.horizontalCenter
                    opacity: picture.ready ? 1 : 0
                    width: picture.ready ? picture.frameHeight * picture.naturalWidth / picture.naturalHeight : parent.width
                    height: picture.frameHeight
                    source: block.kind === "image" ? block.source : ""
                    shape: ShapedImage.RoundedRectangle
                    radius: Tokens.radiusMedium
                    fillMode: ShapedImage.Contain
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.imageTapped(block.url)
                }
            }
        }
    }
}
