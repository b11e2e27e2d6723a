import QtQuick
import Zorkamo.EpubReader

// One page: inside the page margin, the chapter title on the book's first page, the page text in
// the body style the layout measured with, and, while the bars are hidden, the page number.
Item {
    id: root

    required property EpubReaderViewController controller
    required property int pageIndex

    readonly property bool titled: root.controller.pageHasTitle(root.pageIndex)
    readonly property real textWidth: root.width - 2 * root.controller.pagePadding

    Text {
        objectName: "pageTitle"
        visible: root.titled
        x: root.controller.pagePadding
        y: root.controller.pagePadding
        width: root.textWidth
        text: root.controller.pageTitle(root.pageIndex)
        textFormat: Text.PlainText
        color: root.controller.textColor
        font.family: root.controller.fontFamily
        font.pixelSize: root.controller.titlePixelSize
        font.bold: true
        lineHeight: EpubReaderLook.titleLineHeight()
        lineHeightMode: Text.ProportionalHeight
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    Text {
        id: body
        objectName: "pageText_" + root.pageIndex
        x: root.controller.pagePadding
        y: root.controller.pagePadding + (root.titled ? root.controller.titleReserve : 0)
        width: root.textWidth
        height: root.height - 2 * root.controller.pagePadding - root.controller.footerReserve
                - (root.titled ? root.controller.titleReserve : 0)
        text: root.controller.pageText(root.pageIndex)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.controller.textColor
        font.family: root.controller.fontFamily
        font.pixelSize: root.controller.bodyPixelSize
        font.letterSpacing: root.controller.letterSpacing
        lineHeight: root.controller.lineHeight
        lineHeightMode: Text.ProportionalHeight
    }

    Text {
        objectName: "pageNumber"
        visible: !root.controller.isToolbarVisible
        anchors.right: body.right
        y: body.y + body.height + EpubReaderLook.footerGap()
        text: root.controller.pageNumberText(root.pageIndex)
        color: EpubReaderLook.footerColor(root.controller.textColor)
        font.family: root.controller.fontFamily
        font.pixelSize: EpubReaderLook.footerSize()
    }
}
