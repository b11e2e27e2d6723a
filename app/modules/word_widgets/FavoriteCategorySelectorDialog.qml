pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The favourite category picker: a modal dialog over the window (a tap outside does not close
// it) listing the categories; "确定" answers the selected one, "取消" none.
Item {
    id: root
    objectName: "favoriteCategorySelector"

    required property FavoriteCategorySelectorState selector

    readonly property bool dark: Tokens.dark

    // Modal for the keyboard too: while the picker is open it holds the keys, so typing, Escape
    // and Back reach neither a field nor a page below (only its two buttons answer), and it gives
    // them back to where they were once it goes.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => event.accepted = true
    Keys.onReleased: event => event.accepted = true
    Component.onCompleted: {
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    onVisibleChanged: {
        if (!root.visible)
            root.giveBackFocus()
    }
    Component.onDestruction: root.giveBackFocus()
    function giveBackFocus() {
        const now = root.Window.activeFocusItem
        if (root.returnFocus && (root.activeFocus || !now || now === root.Window.contentItem))
            root.returnFocus.forceActiveFocus()
        root.returnFocus = null
    }

    // The barrier: takes every tap and wheel outside the dialog, closes nothing.
    Rectangle {
        anchors.fill: parent
        color: Tokens.alpha("black", 0.5)
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: card
        objectName: "selectorCard"
        anchors.centerIn: parent
        width: Math.min(400, root.width - 48)
        height: Math.min(column.implicitHeight + 48, root.height - 48)
        radius: Tokens.radiusXXLarge
        color: Tokens.card

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            RowLayout {
                spacing: 8
                FolderIcon {
                    size: 24
                    special: true
                    color: Tokens.primary
                }
                Text {
                    objectName: "selectorTitle"
                    text: "选择收藏分类"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.DemiBold
                    color: Tokens.text
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: hint.implicitHeight + 24
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.primary, 0.1)
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    AppIcon {
                        name: "info_outline"
                        size: 16
                        color: Tokens.primary
                    }
                    Text {
                        id: hint
                        Layout.fillWidth: true
                        text: "请选择要保存到的收藏分类"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        color: Tokens.primary
                        wrapMode: Text.Wrap
                    }
                }
            }

            Flickable {
                id: list
                objectName: "categoryList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: items.implicitHeight
                contentHeight: items.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: items
                    width: list.width
                    spacing: 8
                    Repeater {
                        model: root.selector.categories
                        delegate: CategoryItem {
                            width: items.width
                        }
                    }
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Text {
                    objectName: "cancelButton"
                    text: "取消"
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 12
                    bottomPadding: 12
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    color: Tokens.materialNeutral
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.selector.cancel()
                    }
                }
                Rectangle {
                    objectName: "confirmButton"
                    implicitWidth: confirmLabel.implicitWidth + 48
                    implicitHeight: confirmLabel.implicitHeight + 24
                    radius: Tokens.radiusSmall
                    color: Tokens.primary
                    Text {
                        id: confirmLabel
                        anchors.centerIn: parent
                        text: "确定"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.Medium
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.selector.confirm()
                    }
                }
            }
        }
    }

    component CategoryItem: Rectangle {
        id: item
        required property int index
        required property bool selected
        required property bool isDefault
        required property string name
        required property string description
        required property int wordCount

        objectName: "categoryItem_" + item.index
        implicitHeight: itemRow.implicitHeight + 24
        radius: Tokens.radiusLarge
        color: item.selected ? Tokens.alpha(Tokens.primary, 0.1) : (root.dark ? "#303030" : Tokens.materialNeutralFaint)
        border.width: item.selected ? 2 : 0
        border.color: Tokens.primary

        RowLayout {
            id: itemRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: Tokens.radiusSmall
                color: item.selected ? Tokens.primary : (root.dark ? Tokens.materialNeutralDarkest : Tokens.border)
                FolderIcon {
                    anchors.centerIn: parent
                    size: 20
                    special: item.isDefault
                    color: item.selected ? "white" : Tokens.materialNeutral
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                // The room the icon and the count leave, not the texts' own widths: a long name
                // or description ends in an ellipsis there instead of pushing the count and the
                // mark out of the row.
                Layout.preferredWidth: 0
                spacing: 4
                // The name and, 6 px after it, the default badge: the name breaks into a second
                // line, then ends in an ellipsis, where it would push the badge out of the room it
                // has (a large text size leaves little of it).
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(nameText.implicitHeight, badge.visible ? badge.implicitHeight : 0)
                    Text {
                        id: nameText
                        objectName: "categoryName"
                        anchors.verticalCenter: parent.verticalCenter
                        // All the room the badge leaves; the badge follows the text's own width.
                        width: parent.width - (badge.visible ? badge.width + 6 : 0)
                        textFormat: Text.PlainText
                        text: item.name
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.DemiBold
                        color: item.selected ? Tokens.primary : Tokens.text
                    }
                    Rectangle {
                        id: badge
                        objectName: "defaultBadge"
                        visible: item.isDefault
                        anchors.verticalCenter: parent.verticalCenter
                        x: Math.min(nameText.contentWidth, nameText.width) + 6
                        width: badgeText.implicitWidth + 12
                        height: badgeText.implicitHeight + 4
                        radius: Tokens.radiusTiny
                        color: Tokens.alpha(Tokens.secondary, 0.2)
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: "默认"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMicro
                            font.weight: Font.Medium
                            color: Tokens.secondary
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: item.description.length > 0
                    textFormat: Text.PlainText
                    text: item.description
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.materialNeutral
                }
            }
            // The word count and, 8 px after it, the selection mark.
            RowLayout {
                spacing: 8
                Rectangle {
                    implicitWidth: countText.implicitWidth + 16
                    implicitHeight: countText.implicitHeight + 8
                    radius: Tokens.radiusMedium
                    color: item.selected ? Tokens.alpha(Tokens.primary, 0.2) : (root.dark ? Tokens.materialNeutralDarkest : Tokens.border)
                    Text {
                        id: countText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: String(item.wordCount)
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        font.weight: Font.DemiBold
                        color: item.selected ? Tokens.primary : Tokens.materialNeutralDeep
                    }
                }
                AppIcon {
                    objectName: "selectionMark"
                    name: item.selected ? "check_circle" : "radio_button_unchecked"
                    size: 20
                    color: item.selected ? Tokens.primary : Tokens.materialNeutral
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.selector.select(item.index)
        }
    }
}
