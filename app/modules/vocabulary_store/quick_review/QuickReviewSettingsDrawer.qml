pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Favorites
import Zorkamo.VocabularyStore

// The bottom sheet in which the learner picks what the quick-review cards hide.
Popup {
    id: root
    objectName: "quickReviewSettingsDrawer"

    property WordbookWordsController controller: null
    // Taken once, when the sheet opens: the theme and the colours that follow it.
    property bool isDark: false
    property color sheetColor: Tokens.popup
    property color handleColor: Tokens.border
    property color subtitleColor: Tokens.secondaryText

    function openFor(target: WordbookWordsController) {
        root.controller = target;
        root.isDark = Tokens.dark;
        root.sheetColor = Tokens.popup;
        root.handleColor = Tokens.border;
        root.subtitleColor = Tokens.secondaryText;
        sheetDrag.reset();
        choices.contentY = 0;
        root.open();
    }

    parent: Overlay.overlay
    x: 0
    // Dragged down, the sheet follows the finger.
    y: parent ? parent.height - root.height + sheetDrag.offset : 0
    width: parent ? parent.width : 400
    // As tall as its content, however far a drag has moved it, and no taller than most of the
    // window: on a short one the choices scroll under the title.
    height: Math.min(content.implicitHeight + root.topPadding + root.bottomPadding, (parent ? parent.height : 600) * 0.85)
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    padding: Tokens.spacingXLarge
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: Rectangle {
        color: root.sheetColor
        radius: Tokens.radiusXLarge
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        id: content
        width: parent ? parent.width : 0
        height: root.availableHeight
        spacing: 12

        // A drag down anywhere on the sheet, its rows included, moves it and may close it.
        SheetDragHandler {
            id: sheetDrag
            // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
            margin: root.padding
            sheetHeight: root.height
            onDismissed: root.close()
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 40
            height: 4
            radius: height / 2
            color: root.handleColor
        }
        RowLayout {
            spacing: Tokens.spacingSmall
            Rectangle { width: 4; height: 18; radius: width / 2; color: Tokens.primary }
            Text {
                text: "显示设置"
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.fontFamily
                color: root.isDark ? "white" : Tokens.text
            }
        }
        Text {
            text: "自定义单词卡片显示方式"
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: root.subtitleColor
        }
        // Once they outgrow the sheet, the choices scroll under the title (a drag on them then
        // scrolls; the margins and the foot still move the sheet).
        Flickable {
            id: choices
            objectName: "displayChoices"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: options.implicitHeight
            contentHeight: options.implicitHeight
            // Choices that fit do not rubber-band: a drag on them moves the sheet.
            interactive: choices.contentHeight > choices.height + 1
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ColumnLayout {
                id: options
                width: choices.width
                spacing: 12
                LayoutRepeater {
                    model: [
                        { title: "全部显示", subtitle: "同时显示俄语和中文释义", icon: "visibility", value: "none" },
                        { title: "隐藏中文", subtitle: "点击卡片查看中文释义", icon: "translate", value: "chinese" },
                        { title: "隐藏俄语", subtitle: "点击卡片查看俄语单词", icon: "abc", value: "russian" }
                    ]
                    delegate: FavoriteOptionTile {
                        id: tile
                        required property var modelData
                        objectName: "option_" + tile.modelData.value
                        Layout.fillWidth: true
                        currentValue: root.controller ? root.controller.hideMode : ""
                        icon: tile.modelData.icon
                        isDark: root.isDark
                        subtitle: tile.modelData.subtitle
                        title: tile.modelData.title
                        value: tile.modelData.value
                        onTapped: {
                            if (root.controller)
                                root.controller.setHideMode(tile.value);
                            root.close();
                        }
                    }
                }
            }
        }
    }
}
