pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The reader's top bar: back, the book's title on one line, the book information and the
// chapter list, on a blurred, nearly opaque bar. A tap anywhere else on the bar stops there.
Item {
    id: root

    required property EpubReaderViewController controller
    property Item backdrop: null
    readonly property bool dark: Tokens.dark

    height: Tokens.appBarHeight

    // Swallows taps, so they never reach the page beneath.
    MouseArea {
        objectName: "topBarSurface"
        anchors.fill: parent
    }
    BackdropBlur {
        anchors.fill: parent
        backdrop: root.backdrop
        sigma: EpubReaderLook.blurSigma()
    }
    Rectangle {
        anchors.fill: parent
        color: EpubReaderLook.barSurface(root.dark)
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: EpubReaderLook.hairline()
            color: EpubReaderLook.barBorder(root.dark)
        }
    }

    BarButton {
        id: backButton
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: Tokens.spacingSmall
        glyph: "arrow_back_ios_new"
        onClicked: root.controller.back()
    }
    Text {
        objectName: "topBarTitle"
        anchors.left: backButton.right
        anchors.right: infoButton.left
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: root.controller.bookTitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: EpubReaderLook.iconColor(root.dark)
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.DemiBold
        font.family: Tokens.russianFontFamily
    }
    BarButton {
        id: infoButton
        objectName: "infoButton"
        anchors.right: listButton.left
        glyph: "info_outline"
        onClicked: root.controller.openBookInfo()
    }
    BarButton {
        id: listButton
        objectName: "chapterListButton"
        anchors.right: parent.right
        anchors.rightMargin: Tokens.spacingSmall
        glyph: "toc"
        onClicked: root.controller.openDrawer()
    }

    component BarButton: Rectangle {
        id: button
        property string glyph
        signal clicked()
        anchors.verticalCenter: parent.verticalCenter
        width: Tokens.controlSize
        height: Tokens.controlSize
        radius: EpubReaderLook.itemRadius()
        color: area.pressed ? Tokens.alpha(EpubReaderLook.iconColor(root.dark), 0.1) : "transparent"
        AppIcon {
            anchors.centerIn: parent
            name: button.glyph
            size: EpubReaderLook.iconSize()
            color: EpubReaderLook.iconColor(root.dark)
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }
}
