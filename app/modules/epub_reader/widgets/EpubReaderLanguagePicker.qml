pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Translate

// The translate sheet's language picker: a sheet from the bottom, at most 60 % of the window,
// listing the languages by their Chinese names; the side's current language is in semi-bold with
// a check mark. Any language can be chosen: when it is the other side's, the controller moves that
// side away. Choosing one sets it and closes the picker.
Popup {
    id: root

    required property TranslateController controller
    // Which side is being chosen.
    property bool source: true
    // Without a controller (the sheet drops its own as it closes) no row is marked.
    readonly property string current: root.controller ? (root.source ? root.controller.sourceLanguage : root.controller.targetLanguage) : ""

    // A language was chosen (and set on the controller).
    signal chosen(string code)

    function openFor(isSource: bool) {
        root.source = isSource
        root.open()
    }

    objectName: "languagePicker"
    parent: Overlay.overlay
    modal: true
    // The keyboard is the picker's while it is open: Escape closes the picker alone, and the
    // keyboard goes back to the sheet under it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Each opening is a new sheet: it starts at the top, not where the last one was scrolled.
    onAboutToShow: {
        list.positionViewAtBeginning()
        sheetDrag.reset()
    }
    width: parent ? parent.width : 0
    height: Math.min(sheetColumn.implicitHeight, (parent ? parent.height : 0) * 0.6)
    x: 0
    // Dragged down, the sheet follows the finger.
    y: (parent ? parent.height : 0) - root.height + sheetDrag.offset
    padding: 0
    Overlay.modal: ModalBackdrop {
        objectName: "languagePickerBackdrop"
        color: Tokens.alpha(Tokens.text, 0.35)
    }
    // Rounded at the top only.
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: Tokens.radiusLarge
            color: Tokens.card
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Tokens.radiusLarge
            color: Tokens.card
        }
    }

    ColumnLayout {
        id: sheetColumn
        anchors.fill: parent
        spacing: 0
        // Back closes the picker as Escape does.
        focus: true
        Keys.onBackPressed: event => {
            event.accepted = true
            root.close()
        }
        // A drag down on the handle, the title or the languages while they do not scroll moves
        // the picker: past a quarter of its height, or on a quick swipe, it closes without a
        // choice; short of that it goes back.
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: root.height
            onDismissed: root.close()
        }
        Rectangle {
            objectName: "pickerHandle"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Tokens.spacingLarge
            implicitWidth: Tokens.spacingHuge + Tokens.spacingSmall
            implicitHeight: Tokens.spacingTiny
            radius: height / 2
            color: Tokens.border
        }
        Text {
            objectName: "pickerTitle"
            Layout.fillWidth: true
            Layout.margins: Tokens.spacingXXLarge
            text: TranslatePageRules.pickerTitle(root.source)
            textFormat: Text.PlainText
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: list.contentHeight
            clip: true
            model: TranslatePageRules.languages()
            delegate: Item {
                id: row
                required property var modelData
                readonly property bool chosen: row.modelData.code === root.current
                objectName: "language_" + row.modelData.code
                width: list.width
                implicitHeight: rowLayout.implicitHeight + 2 * Tokens.spacingLarge
                RowLayout {
                    id: rowLayout
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: Tokens.spacingLarge
                    anchors.rightMargin: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    Text {
                        objectName: "languageName"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: row.modelData.name
                        color: Tokens.text
                        font.weight: row.chosen ? Font.DemiBold : Font.Normal
                        font.pixelSize: Tokens.fontSizeMedium
                        font.family: Tokens.fontFamily
                    }
                    AppIcon {
                        objectName: "checkMark"
                        visible: row.chosen
                        name: "check"
                        size: Tokens.iconSizeMedium
                        color: Tokens.primary
                    }
                }
                MouseArea {
                    objectName: "languageTap"
                    anchors.fill: parent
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
}
