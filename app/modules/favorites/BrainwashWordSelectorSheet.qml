pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Favorites

// The looped-listening word selector: a tall bottom sheet listing the words with a check mark
// each, select all / none and a counter; "确定" hands the chosen positions to `confirmed`,
// "取消" or a dismissal hands nothing.
Popup {
    id: root
    objectName: "brainwashWordSelectorSheet"

    signal confirmed(var positions)

    // Opens the sheet over `items` ({word, translation, selectable}) starting from `selection`.
    function showBrainwashWordSelectorSheet(selection: var, items: var, title: string) {
        selector.openWith(selection, items, title)
        sheetDrag.reset()
        // One popup serves every opening: each starts at the top of its list, as a new sheet,
        // with the list's top inset (and the header, while it scrolls with the list) above the
        // first item. It stays there while the sheet takes its size at the opening (the header
        // wraps anew after a change of the window or of the text size) until the list is moved.
        itemList.toTop()
        itemList.keepsTop = true
        root.open()
    }

    BrainwashWordSelectorSheetState { id: selector }

    // Whether the header scrolls with the list: when, above it, it would leave the list less than
    // one and a half times its own height (about a row and a half).
    readonly property bool headerScrolls: root.height - (handle.implicitHeight + handle.Layout.topMargin + handle.Layout.bottomMargin)
                                          - topGrip.implicitHeight - bottomGrip.implicitHeight < 1.5 * topGrip.implicitHeight

    parent: Overlay.overlay
    width: parent ? parent.width : 400
    height: parent ? parent.height * 0.85 : 600
    x: 0
    y: parent ? parent.height - root.height : 0
    modal: true
    // It takes the keys while open: Escape and Back dismiss it without a result, as a tap
    // outside does, and never reach the dialog or the page under it. Closed, it gives the keys
    // back to where they were.
    focus: true
    property Item returnFocus: null
    onAboutToShow: root.returnFocus = sheet.Window.activeFocusItem
    onClosed: {
        if (root.returnFocus)
            root.returnFocus.forceActiveFocus()
        root.returnFocus = null
    }
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    // The panel is drawn under the content (an id cannot live in the deferred background).
    background: Item {}
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.54) }

    Item {
        id: sheet
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                event.accepted = true
                root.close()
            }
        }
        // Follows a drag down anywhere on it.
        transform: Translate { y: sheetDrag.offset }
        // A drag down anywhere on the sheet moves it: on the handle and the header, on the rows of
        // a list that fits and the room under them, on the bottom row. Past a quarter of its
        // height, or let go in a quick swipe down, it is dismissed without a result; short of that
        // it goes back. "全选", "全不选", the rows, "取消" and "确定" keep their taps. A list that
        // scrolls keeps its own drags below the header (and on the header while it scrolls with
        // the list); the handle's band, the sides and the bottom row still move the sheet.
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: root.height
            scope: content
            headerHeight: headerSlot.y + headerSlot.height
            onDismissed: root.close()
        }
        // The soft shadow the panel casts upwards over the page.
        ShadowOf {
            target: panel
            shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.3 : 0.08), x: 0, y: -4, blur: 20, spread: 0})
            cornerRadius: panel.radius
        }
        Rectangle {
            id: panel
            anchors.fill: parent
            color: Tokens.card
            radius: Tokens.radiusHuge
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
            anchors.fill: parent
            spacing: 0
            Rectangle {
                id: handle
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                Layout.bottomMargin: 8
                implicitWidth: 36
                implicitHeight: 4
                radius: height / 2
                color: Tokens.dark ? Tokens.alpha("white", 0.15) : Tokens.alpha("black", 0.15)
            }
            // The header's room above the list; none while the header scrolls with the list.
            Item {
                id: headerSlot
                Layout.fillWidth: true
                Layout.preferredHeight: root.headerScrolls ? 0 : topGrip.implicitHeight
            }
            ListView {
                id: itemList
                objectName: "selectorList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                clip: true
                spacing: 8
                // Above the first item; while the header scrolls with the list, the header's room too.
                topMargin: 8 + (root.headerScrolls ? topGrip.implicitHeight : 0)
                // The list's own inset below the last item's 8 px.
                bottomMargin: 16
                model: selector.items
                // Held at the top from the opening until the list is scrolled (a drag, a flick, the
                // wheel) or moved from code.
                property bool keepsTop: true
                property bool pinningTop: false
                function toTop() {
                    itemList.pinningTop = true
                    itemList.cancelFlick()
                    itemList.contentY = itemList.originY - itemList.topMargin
                    itemList.pinningTop = false
                }
                onTopMarginChanged: if (itemList.keepsTop) itemList.toTop()
                onOriginYChanged: if (itemList.keepsTop) itemList.toTop()
                onContentYChanged: if (!itemList.pinningTop) itemList.keepsTop = false
                delegate: Rectangle {
                    id: entry
                    required property string word
                    required property string translation
                    required property bool selectable
                    required property bool selected
                    required property int index
                    objectName: "selectorItem_" + entry.index
                    width: itemList.width
                    height: entryRow.implicitHeight + 24
                    radius: Tokens.radiusLarge
                    color: entry.selected ? Tokens.alpha(Tokens.primary, 0.08) : Tokens.alpha(Tokens.text, 0.03)
                    border.width: entry.selected ? 1.5 : 1
                    border.color: entry.selected ? Tokens.alpha(Tokens.primary, 0.3) : Tokens.alpha(Tokens.text, 0.08)
                    RowLayout {
                        id: entryRow
                        x: 16
                        width: parent.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Rectangle {
                            width: 24
                            height: 24
                            radius: Tokens.radiusMedium
                            color: entry.selected ? Tokens.primary : "transparent"
                            border.width: entry.selected ? 0 : 2
                            border.color: Tokens.materialNeutral
                            AppIcon {
                                anchors.centerIn: parent
                                visible: entry.selected
                                name: "check"
                                size: Tokens.fontSizeMedium
                                color: "white"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: entry.word
                                // A word too long for the row at a large text size gives back the
                                // enlargement, down to the normal size, before it loses its ending.
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Tokens.fontSizeBody
                                elide: Text.ElideRight
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: entry.selected ? Font.Bold : Font.Medium
                                font.family: Tokens.fontFamily
                                color: entry.selectable ? Tokens.text : Tokens.materialNeutral
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: entry.translation.length > 0
                                textFormat: Text.PlainText
                                text: entry.translation
                                elide: Text.ElideRight
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                color: Tokens.materialNeutral
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: entry.selectable
                        onClicked: selector.toggle(entry.index)
                    }
                }
            }
            ColumnLayout {
                id: bottomGrip
                objectName: "selectorBottomGrip"
                Layout.fillWidth: true
                spacing: 0
                Rectangle {
                    Layout.fillWidth: true
                    height: 1
                    color: Tokens.border
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    spacing: 12
                    // Half the width each; "取消" outlined, "确定" filled, grey at 30 % while disabled.
                    component SheetAction: Rectangle {
                        id: action
                        required property string label
                        property bool filled: false
                        property bool actionEnabled: true
                        signal activated()
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: actionLabel.implicitHeight + 28
                        radius: Tokens.radiusXXLarge
                        color: !action.filled ? "transparent"
                             : action.actionEnabled ? Tokens.primary : Tokens.alpha(Tokens.materialNeutral, 0.3)
                        border.width: action.filled ? 0 : 1
                        border.color: Tokens.alpha(Tokens.secondaryText, 0.4)
                        Text {
                            id: actionLabel
                            anchors.centerIn: parent
                            text: action.label
                            font.pixelSize: Tokens.fontSizeMedium
                            font.weight: action.filled ? Font.Bold : Font.DemiBold
                            font.family: Tokens.fontFamily
                            color: action.filled ? "white" : Tokens.secondaryText
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: action.actionEnabled
                            cursorShape: Qt.PointingHandCursor
                            onClicked: action.activated()
                        }
                    }
                    SheetAction {
                        objectName: "selectorCancel"
                        label: "取消"
                        onActivated: root.close()
                    }
                    SheetAction {
                        objectName: "selectorConfirm"
                        label: "确定"
                        filled: true
                        actionEnabled: selector.canConfirm
                        onActivated: {
                            root.confirmed(selector.confirmedSelection())
                            root.close()
                        }
                    }
                }
            }
        }

        // The title, the counter, "全选" and "全不选": above the list, as a rule; on a window too
        // short to leave the list room for more than a row beside them (a phone held sideways at a
        // large text size), at the top of the list, scrolling away with it, so that the words get
        // the room between the handle and the buttons.
        ColumnLayout {
            id: topGrip
            objectName: "selectorGrip"
            parent: root.headerScrolls ? itemList.contentItem : sheet
            x: root.headerScrolls ? -itemList.x : 0
            y: root.headerScrolls ? itemList.originY - itemList.topMargin : headerSlot.y
            width: sheet.width
            spacing: 0
            RowLayout {
                id: header
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 8
                Layout.bottomMargin: 16
                // "全选" and "全不选" 8 apart.
                spacing: 8
                // The title and the counter take the room "全选" and "全不选" leave; a title too
                // long for it (large text on a phone) wraps rather than pushing them out.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 6
                    Text {
                        objectName: "selectorTitle"
                        Layout.fillWidth: true
                        text: selector.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeTitle
                        font.weight: Font.ExtraBold
                        font.letterSpacing: 0.3
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    Text {
                        objectName: "selectorCounter"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: selector.counterText
                        font.pixelSize: Tokens.fontSizeLabel
                        font.family: Tokens.fontFamily
                        color: Tokens.materialNeutral
                    }
                }
                Text {
                    objectName: "selectAll"
                    text: "全选"
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                    color: selector.canSelectAll ? Tokens.primary : Tokens.materialNeutral
                    MouseArea {
                        anchors.fill: parent
                        enabled: selector.canSelectAll
                        onClicked: selector.selectAll()
                    }
                }
                Text {
                    objectName: "selectNone"
                    text: "全不选"
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                    color: selector.canSelectNone ? Tokens.primary : Tokens.materialNeutral
                    MouseArea {
                        anchors.fill: parent
                        enabled: selector.canSelectNone
                        onClicked: selector.selectNone()
                    }
                }
            }
        }
    }
}
