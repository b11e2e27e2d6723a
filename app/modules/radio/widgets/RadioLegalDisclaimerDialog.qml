pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Radio

// The legal disclaimer. `show(confirming)`: with `confirming` its button also stores the
// confirmation (the first visit); a tap outside or going back closes it without storing.
Popup {
    id: root

    required property RadioController controller
    property bool confirming: false

    // Each opening starts at rest at the top of the notices, wherever the last one was left.
    function show(confirming: bool) {
        root.confirming = confirming
        scroller.cancelFlick()
        scroller.contentY = 0
        root.open()
    }

    objectName: "radioDisclaimerPopup"
    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.5) }
    // Takes the keyboard focus as it opens, so that Escape (going back) reaches it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width - Tokens.spacingXLarge * 2 : Tokens.contentWidthNarrow, Tokens.contentWidthNarrow)
    // As tall as the window allows: the notices scroll inside it.
    height: parent ? parent.height - Tokens.spacingHuge * 2 : Tokens.contentWidthNarrow
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: Tokens.spacingLarge
    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
    }

    Column {
        id: content
        objectName: "radioDisclaimerDialog"
        anchors.fill: parent
        spacing: Tokens.spacingMedium

        Row {
            spacing: Tokens.spacingSmall
            Rectangle {
                width: Tokens.controlSize
                height: width
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.error, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: "warning"
                    size: Tokens.iconSizeLarge
                    color: Tokens.error
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "重要声明"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }

        Flickable {
            id: scroller
            objectName: "radioDisclaimerScroll"
            width: parent.width
            height: root.availableHeight - Tokens.controlSize - Tokens.buttonHeight - Tokens.spacingMedium * 2
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: body
                width: scroller.width
                spacing: Tokens.spacingMedium

                Rectangle {
                    width: parent.width
                    height: bannerText.implicitHeight + Tokens.spacingMedium * 2
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.error, 0.1)
                    AppIcon {
                        id: bannerIcon
                        x: Tokens.spacingMedium
                        y: Tokens.spacingMedium
                        name: "warning"
                        size: Tokens.iconSizeSmall
                        color: Tokens.error
                    }
                    Text {
                        id: bannerText
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        anchors.leftMargin: Tokens.spacingMedium + bannerIcon.width + Tokens.spacingSmall
                        text: "请仔细阅读以下条款，使用本功能即表示您完全理解并同意承担所有法律责任"
                        wrapMode: Text.Wrap
                        color: Tokens.error
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                }

                Repeater {
                    model: root.controller ? root.controller.disclaimerSections(Tokens.dark) : []
                    delegate: Rectangle {
                        id: box
                        required property var modelData
                        required property int index
                        objectName: "disclaimerSection_" + box.index
                        width: body.width
                        height: boxColumn.implicitHeight + Tokens.spacingMedium * 2
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(box.modelData.color, 0.08)
                        border.color: Tokens.alpha(box.modelData.color, 0.3)
                        border.width: Tokens.borderWidth
                        Column {
                            id: boxColumn
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            spacing: Tokens.spacingTiny
                            // The title wraps beside its icon where one line does not fit.
                            Row {
                                width: boxColumn.width
                                spacing: Tokens.spacingSmall
                                AppIcon {
                                    id: titleIcon
                                    objectName: "sectionIcon"
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: box.modelData.icon
                                    size: Tokens.iconSizeSmall
                                    color: box.modelData.color
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: boxColumn.width - titleIcon.width - Tokens.spacingSmall
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    objectName: "sectionTitle"
                                    text: box.modelData.title
                                    color: box.modelData.color
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.weight: Font.Bold
                                    font.family: Tokens.fontFamily
                                }
                            }
                            Repeater {
                                model: box.modelData.lines
                                delegate: Text {
                                    required property string modelData
                                    width: boxColumn.width
                                    textFormat: Text.PlainText
                                    text: modelData
                                    wrapMode: Text.Wrap
                                    color: Tokens.text
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.fontFamily
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: confirmColumn.implicitHeight + Tokens.spacingMedium * 2
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.error, 0.06)
                    Column {
                        id: confirmColumn
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingTiny
                        Row {
                            spacing: Tokens.spacingSmall
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "check_circle"
                                size: Tokens.iconSizeSmall
                                color: Tokens.error
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "用户确认与承诺"
                                color: Tokens.error
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: Font.Bold
                                font.family: Tokens.fontFamily
                            }
                        }
                        Text {
                            width: confirmColumn.width
                            text: root.controller ? root.controller.disclaimerConfirmText() : ""
                            wrapMode: Text.Wrap
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                    }
                }
            }
        }

        Button {
            id: confirmButton
            objectName: "radioDisclaimerConfirm"
            width: parent.width
            height: Tokens.buttonHeight
            contentItem: Text {
                text: "我已知晓并承诺"
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            background: Rectangle {
                radius: Tokens.radiusMedium
                color: Tokens.error
            }
            onClicked: {
                if (root.confirming && root.controller)
                    root.controller.confirmDisclaimer()
                root.close()
            }
        }
    }
}
