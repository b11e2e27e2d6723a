pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The word-book export's preview: the rendered page images, one per horizontal page, with the
// book title and the page counter; "取消" or a tap outside answers false, "导出压缩包" true.
Item {
    id: root
    anchors.fill: parent

    // The dialog request: title, subtitle (the book title), images (local paths), hint,
    // cancelText, confirmText, dark.
    required property var dialog
    readonly property bool dark: root.dialog.dark ?? false

    signal confirmed()
    signal cancelled()

    // While open it holds the keyboard: Escape and Back dismiss it like a tap outside (false), and
    // no key reaches the page below; the focus goes back where it was when it closes.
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

    WordbookExportPreviewState {
        id: preview
        images: root.dialog.images ?? []
    }

    Rectangle {
        objectName: "exportPreviewBarrier"
        anchors.fill: parent
        color: KitPalette.color("exportPreviewBarrier")
        MouseArea {
            anchors.fill: parent
            onClicked: root.cancelled()
        }
    }

    Rectangle {
        id: card
        objectName: "exportPreviewCard"
        anchors.centerIn: parent
        width: Math.min(600, root.width - 2 * Tokens.spacingXLarge)
        // 70 % of the window. On a short window, where the header, the hint and the buttons would
        // leave the pages a sliver, the card closes up its gaps and grows as far as the pages need,
        // up to the window's height.
        readonly property real parts: header.implicitHeight + hintRow.implicitHeight + buttons.implicitHeight
        readonly property real pagesRoom: 240
        readonly property bool cramped: root.height * 0.7 < card.parts + 2 * Tokens.spacingXLarge + 3 * Tokens.spacingMedium
                                                             + card.pagesRoom
        readonly property real pad: card.cramped ? Tokens.spacingMedium : Tokens.spacingXLarge
        readonly property real gap: card.cramped ? Tokens.spacingSmall : Tokens.spacingMedium
        height: Math.max(root.height * 0.7, Math.min(root.height - 2 * Tokens.spacingMedium,
                                                     card.parts + 2 * card.pad + 3 * card.gap + card.pagesRoom))
        radius: Tokens.radiusXLarge
        color: DialogStyle.cardColor(root.dark)
        clip: true
        MouseArea { anchors.fill: parent }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: card.pad
            spacing: card.gap

            RowLayout {
                id: header
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "image"
                        size: 20
                        color: Tokens.primary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "exportPreviewTitle"
                        text: root.dialog.title ?? ""
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        color: DialogStyle.titleColor(root.dark)
                    }
                    Text {
                        objectName: "exportPreviewSubtitle"
                        Layout.fillWidth: true
                        text: root.dialog.subtitle ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: DialogStyle.messageColor(root.dark)
                    }
                }
                Rectangle {
                    Layout.preferredHeight: counter.implicitHeight + Tokens.spacingSmall
                    Layout.preferredWidth: counter.implicitWidth + 2 * Tokens.spacingMedium
                    radius: height / 2
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    Text {
                        id: counter
                        objectName: "exportPreviewCounter"
                        anchors.centerIn: parent
                        text: preview.counterText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        font.bold: true
                        color: Tokens.primary
                    }
                }
            }

            RowLayout {
                id: hintRow
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                AppIcon {
                    name: "swipe"
                    size: Tokens.fontSizeBody
                    color: DialogStyle.messageColor(root.dark)
                }
                Text {
                    objectName: "exportPreviewHint"
                    text: root.dialog.hint ?? ""
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: DialogStyle.messageColor(root.dark)
                }
            }

            ListView {
                id: pager
                objectName: "exportPreviewPages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: preview.count
                onCurrentIndexChanged: preview.currentIndex = pager.currentIndex
                delegate: Item {
                    id: page
                    required property int index
                    width: pager.width
                    height: pager.height
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingTiny
                        radius: Tokens.radiusMedium
                        color: KitPalette.color("exportPreviewPage", root.dark)
                        Image {
                            objectName: "exportPreviewImage"
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingSmall
                            source: preview.sourceAt(page.index)
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            smooth: true
                            mipmap: true
                        }
                    }
                }
            }

            RowLayout {
                id: buttons
                Layout.alignment: Qt.AlignRight
                spacing: Tokens.spacingMedium
                DialogActionButton {
                    objectName: "exportPreviewCancel"
                    Layout.preferredWidth: 96
                    label: root.dialog.cancelText ?? ""
                    dark: root.dark
                    primary: false
                    onTapped: root.cancelled()
                }
                DialogActionButton {
                    objectName: "exportPreviewConfirm"
                    Layout.preferredWidth: 150
                    icon: "file_download"
                    label: root.dialog.confirmText ?? ""
                    dark: root.dark
                    primary: true
                    onTapped: root.confirmed()
                }
            }
        }
    }
}
