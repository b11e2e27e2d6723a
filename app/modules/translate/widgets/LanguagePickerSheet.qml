pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Translate

// The language picker: a sheet from the bottom listing the fifteen languages. The side's current
// language has the filled mark; the other side's language is greyed and cannot be chosen.
// Choosing one sets that side's language and closes the sheet; nothing is translated.
Popup {
    id: root

    required property TranslateController controller
    // Which side is being chosen.
    property bool source: true
    // Without a controller (its host dropping it as the sheet closes) no row is marked or greyed.
    readonly property string current: root.controller ? (root.source ? root.controller.sourceLanguage : root.controller.targetLanguage) : ""
    readonly property string other: root.controller ? (root.source ? root.controller.targetLanguage : root.controller.sourceLanguage) : ""

    // How far a drag by the handle has pulled the sheet down.
    property real dragOffset: 0

    // A language was chosen (and set on the controller).
    signal chosen(string code)

    // Each opening starts at rest with the list at its first language.
    function openFor(isSource: bool) {
        root.source = isSource
        root.dragOffset = 0
        list.positionViewAtBeginning()
        root.open()
    }

    objectName: "languagePicker"
    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : 0
    height: Math.min(sheetColumn.implicitHeight + Tokens.spacingLarge, (parent ? parent.height : 0) * 0.7)
    x: 0
    y: (parent ? parent.height : 0) - root.height + root.dragOffset
    padding: 0
    Overlay.modal: ModalBackdrop {
        objectName: "languagePickerBackdrop"
        color: Tokens.alpha(Tokens.text, 0.35)
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: Tokens.radiusXLarge
            color: Tokens.card
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Tokens.radiusXLarge
            color: Tokens.card
        }
    }

    ColumnLayout {
        id: sheetColumn
        anchors.fill: parent
        spacing: Tokens.spacingMedium
        // The sheet's keys: Back closes it as Escape does.
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back) {
                event.accepted = true
                root.close()
            }
        }
        Rectangle {
            id: handle
            objectName: "languagePickerHandle"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Tokens.spacingSmall
            implicitWidth: Tokens.spacingHuge + Tokens.spacingSmall
            implicitHeight: Tokens.spacingTiny
            radius: Tokens.radiusTiny
            color: Tokens.border
        }
        Text {
            id: title
            objectName: "pickerTitle"
            Layout.leftMargin: Tokens.spacingXLarge
            text: TranslatePageRules.pickerTitle(root.source)
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        DragHandler {
            id: rowsDrag
            objectName: "languagePickerRowsDrag"
            target: null
            xAxis.enabled: false
            enabled: !list.interactive
            onCentroidChanged: root.followDrag(rowsDrag)
            onActiveChanged: root.endDrag(rowsDrag)
        }
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: list.contentHeight
            // Rows that fit do not rubber-band: a drag on them moves the sheet.
            interactive: list.contentHeight > list.height
            clip: true
            model: TranslatePageRules.languages()
            delegate: Item {
                id: row
                required property var modelData
                readonly property bool chosen: row.modelData.code === root.current
                readonly property bool blocked: row.modelData.code === root.other
                objectName: "language_" + row.modelData.code
                enabled: !row.blocked
                opacity: row.blocked ? 0.4 : 1
                width: list.width
                implicitHeight: rowLayout.implicitHeight + 2 * Tokens.spacingSmall
                RowLayout {
                    id: rowLayout
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: Tokens.spacingXLarge
                    anchors.rightMargin: Tokens.spacingXLarge
                    spacing: Tokens.spacingMedium
                    AppIcon {
                        objectName: "radioMark"
                        name: row.chosen ? "radio_button_checked" : "radio_button_unchecked"
                        size: Tokens.fontSizeTitle
                        color: row.chosen ? Tokens.primary : Tokens.secondaryText
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        // Filling, so the column takes the row's room and starts after the mark.
                        Text {
                            objectName: "languageName"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: row.modelData.name
                            color: row.chosen ? Tokens.primary : Tokens.text
                            font.weight: row.chosen ? Font.Bold : Font.Normal
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: Tokens.fontFamily
                        }
                        Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: row.modelData.englishName
                            color: Tokens.secondaryText
                            font.pixelSize: Tokens.fontSizeCaption
                            font.family: Tokens.fontFamily
                        }
                    }
                }
                MouseArea {
                    objectName: "languageTap"
                    anchors.fill: parent
                    enabled: !row.blocked
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        if (root.source)
                            root.controller.setSourceLanguage(row.modelData.code)
                        else
                            root.controller.setTargetLanguage(row.modelData.code)
                        root.close()
                        root.chosen(row.modelData.code)
                    }
                }
            }
        }
    }
    // The rows take a drag down too while all fifteen fit (a longer list scrolls under the finger
    // instead), and a dragged row is not chosen: their mouse areas would keep the press from the
    // grip under them. The offset is measured in the window, so the sheet follows the pointer
    // whole although the rows move with it.
    function followDrag(drag: DragHandler) {
        if (drag.active)
            root.dragOffset = Math.max(0, drag.centroid.scenePosition.y - drag.centroid.scenePressPosition.y)
    }
    function endDrag(drag: DragHandler) {
        if (drag.active)
            return
        if (root.dragOffset > root.height / 4 || drag.centroid.velocity.y > 700)
            root.close()
        else
            root.dragOffset = 0
    }
    // A drag down anywhere else on the sheet: past a quarter of the sheet's height, or in a quick
    // swipe, the sheet closes; short of that it goes back. The grip lies under the sheet's
    // content.
    Item {
        objectName: "languagePickerGrip"
        z: -1
        width: root.availableWidth
        height: root.availableHeight
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: root.height
            scope: sheetColumn
            onOffsetChanged: root.dragOffset = sheetDrag.offset
            onDismissed: root.close()
        }
    }
}
