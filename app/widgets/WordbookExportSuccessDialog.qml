import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The word-book export's result: a green check, the counts of images and words, "稍后" (false)
// and "打开文件" (true: the archive is opened).
Item {
    id: root
    anchors.fill: parent

    // The dialog request: title, imageCount and wordCount (with their units), cancelText,
    // confirmText, dark.
    required property var dialog
    readonly property bool dark: root.dialog.dark ?? false
    readonly property color green: KitPalette.color("exportSuccessGreen")

    signal confirmed()
    signal cancelled()

    // While open it holds the keyboard: Escape and Back close it like "稍后", and no key reaches
    // the page below; the focus goes back where it was when it closes.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            root.cancelled()
        }
    }
    Component.onCompleted: {
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    Component.onDestruction: {
        if (root.activeFocus && root.returnFocus)
            root.returnFocus.forceActiveFocus()
    }

    component CountRow: RowLayout {
        id: countRow
        required property string label
        required property string value
        required property bool dark
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: countRow.label
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: DialogStyle.messageColor(countRow.dark)
        }
        Text {
            text: countRow.value
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            color: DialogStyle.titleColor(countRow.dark)
        }
    }

    Rectangle {
        objectName: "exportSuccessBarrier"
        anchors.fill: parent
        color: KitPalette.color("modalBarrier")
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: card
        objectName: "exportSuccessCard"
        anchors.centerIn: parent
        width: Math.min(400, root.width - 2 * Tokens.spacingXLarge)
        // A window too short for the card's usual gaps closes them up, so that the card, its
        // accent line and its buttons stay on screen.
        readonly property real parts: badge.Layout.preferredHeight + titleText.implicitHeight + counts.implicitHeight
                                      + actions.implicitHeight
        readonly property bool tight: root.height < card.parts + 3 * Tokens.spacingLarge + 2 * Tokens.spacingXXLarge
                                                    + 2 * Tokens.spacingMedium
        readonly property real margin: card.tight ? Tokens.spacingLarge : Tokens.spacingXXLarge
        height: column.implicitHeight + 2 * card.margin
        radius: Tokens.radiusXLarge
        color: DialogStyle.cardColor(root.dark)
        clip: true
        MouseArea { anchors.fill: parent }

        // The green line along the top edge, following the rounded corners.
        Rectangle {
            objectName: "exportSuccessAccent"
            width: parent.width
            height: 2 * card.radius
            radius: card.radius
            color: root.green
        }
        Rectangle {
            y: 4
            width: parent.width
            height: 2 * card.radius
            radius: card.radius
            color: card.color
        }

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: card.margin
            spacing: card.tight ? Tokens.spacingSmall : Tokens.spacingLarge

            Rectangle {
                id: badge
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                radius: 32
                color: Tokens.alpha(root.green, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: "check"
                    size: 34
                    color: root.green
                }
            }
            Text {
                id: titleText
                objectName: "exportSuccessTitle"
                Layout.alignment: Qt.AlignHCenter
                text: root.dialog.title ?? ""
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: DialogStyle.titleColor(root.dark)
            }
            Rectangle {
                id: counts
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusMedium
                color: Tokens.alpha(root.green, 0.06)
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(root.green, 0.25)
                ColumnLayout {
                    id: rows
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    CountRow {
                        objectName: "exportSuccessImages"
                        label: "图片数量"
                        dark: root.dark
                        value: root.dialog.imageCount ?? ""
                    }
                    CountRow {
                        objectName: "exportSuccessWords"
                        label: "单词数量"
                        dark: root.dark
                        value: root.dialog.wordCount ?? ""
                    }
                }
            }
            RowLayout {
                id: actions
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                DialogActionButton {
                    objectName: "exportSuccessLater"
                    Layout.fillWidth: true
                    label: root.dialog.cancelText ?? ""
                    dark: root.dark
                    primary: false
                    onTapped: root.cancelled()
                }
                DialogActionButton {
                    objectName: "exportSuccessOpen"
                    Layout.fillWidth: true
                    icon: "folder_open"
                    label: root.dialog.confirmText ?? ""
                    dark: root.dark
                    primary: true
                    onTapped: root.confirmed()
                }
            }
        }
    }
}
