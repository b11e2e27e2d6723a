pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The table of contents at the reader's side: "目录" with the chapter count, and one row per
// chapter, the current one highlighted. A chosen row goes to that chapter, closes the drawer and
// hides the bars.
Drawer {
    id: root

    required property EpubReaderViewController controller
    readonly property bool dark: Tokens.dark

    edge: Qt.LeftEdge
    // Each opening is a new drawer: its chapters start at the top, not where they were last scrolled.
    onAboutToShow: list.positionViewAtBeginning()
    width: Math.min(EpubReaderLook.drawerWidth(), (parent ? parent.width : EpubReaderLook.drawerWidth()) * 0.8)

    background: Rectangle { color: EpubReaderLook.drawerBackground(root.dark) }

    Column {
        anchors.fill: parent

        Item {
            width: parent.width
            height: Tokens.appBarHeight
            Text {
                anchors.left: parent.left
                anchors.leftMargin: Tokens.spacingLarge
                anchors.verticalCenter: parent.verticalCenter
                text: "目录"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }
            Text {
                objectName: "chapterCount"
                anchors.right: parent.right
                anchors.rightMargin: Tokens.spacingLarge
                anchors.verticalCenter: parent.verticalCenter
                text: EpubReaderLook.chapterCountText(root.controller.chapterCount)
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }

        ListView {
            id: list
            objectName: "chapterList"
            width: parent.width
            height: parent.height - Tokens.appBarHeight
            clip: true
            model: root.controller.chapterTitles
            delegate: Rectangle {
                id: row
                required property string modelData
                required property int index
                readonly property bool current: row.index === root.controller.currentChapterIndex
                objectName: "chapterRow_" + row.index
                width: list.width
                height: rowText.implicitHeight + 2 * Tokens.spacingMedium
                color: row.current ? EpubReaderLook.drawerHighlight(root.dark) : "transparent"
                Text {
                    id: rowText
                    objectName: row.current ? "currentChapterTitle" : "chapterTitle"
                    anchors.left: parent.left
                    anchors.leftMargin: Tokens.spacingLarge
                    anchors.right: mark.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: row.current ? EpubReaderLook.drawerAccent(root.dark) : Tokens.text
                    font.weight: row.current ? Font.DemiBold : Font.Normal
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.russianFontFamily
                }
                AppIcon {
                    id: mark
                    objectName: row.current ? "currentChapterMark" : "chapterMark"
                    anchors.right: parent.right
                    anchors.rightMargin: Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.current
                    name: "bookmark"
                    size: Tokens.fontSizeBody + 4
                    color: EpubReaderLook.drawerAccent(root.dark)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.controller.chooseChapter(row.index);
                        root.close();
                    }
                }
            }
        }
    }
}
