pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The tab with no word books yet, with the way to the store.
Flickable {
    id: root

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * Tokens.spacingXLarge)
    clip: true

    ColumnLayout {
        id: column
        width: Math.min(root.width - 2 * Tokens.spacingXLarge, 420)
        x: (root.width - width) / 2
        y: (root.contentHeight - implicitHeight) / 2
        spacing: Tokens.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 96
            height: 96
            radius: height / 2
            color: Tokens.alpha(Tokens.primary, 0.12)
            // An outlined book (the icon font draws its symbols filled).
            Item {
                id: book
                objectName: "emptyBookIcon"
                anchors.centerIn: parent
                width: 48
                height: 48
                // Made anew each time this item enters a window: see KitIcon.qml.
                Repeater {
                    model: book.Window.window ? 1 : 0
                    Shape {
                        anchors.fill: parent
                        ShapeClipping {}
                        ShapePath {
                            fillColor: Tokens.primary
                            strokeWidth: -1
                            fillRule: ShapePath.WindingFill
                            scale: Qt.size(book.width / 24, book.height / 24)
                            PathSvg {
                                path: "M18 2H6c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zM9 4h2v5l-1-.75L9 9V4zm9 16H6V4h1v9l3-2.25L13 13V4h5v16z"
                            }
                        }
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            text: "还没有添加词书"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeHeadline
            font.bold: true
            color: Tokens.text
        }
        Text {
            Layout.fillWidth: true
            text: "开始您的俄语学习之旅吧！\n添加词书，制定学习计划"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.4
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: Tokens.secondaryText
        }
        VocabularyButton {
            objectName: "emptyStoreButton"
            Layout.alignment: Qt.AlignHCenter
            label: "去词书商店"
            icon: "add"
            onClicked: Router.to(Routes.vocabularyStore)
        }
    }
}
