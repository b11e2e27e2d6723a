pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// The book information sheet: 80 % of the window high, the cover thumbnail with the title, the
// author and the quick tags, then the description, the subjects and the details, and "关闭".
// Everything shown is the sheet's view of the book (EpubBookInfoBottomSheet::view); book texts are
// plain text.
Popup {
    id: sheet

    property var info: ({})
    // The cover thumbnail and the details' label column.
    readonly property int thumbnailWidth: 80
    readonly property int thumbnailHeight: 110
    readonly property int labelWidth: 72
    // The label column: 72, or wider where a large text size makes the widest label need more.
    readonly property real labelColumnWidth: {
        let widest = 0
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (row)
                widest = Math.max(widest, row.labelNeed)
        }
        return Math.max(sheet.labelWidth, widest + Tokens.spacingSmall)
    }

    function show(view) {
        sheet.info = view
        sheet.open()
    }

    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Each opening is a new sheet: it starts at the top, not where the last one was scrolled.
    onAboutToShow: infoBody.contentY = infoBody.originY
    width: parent ? parent.width : 0
    height: (parent ? parent.height : 0) * 0.8
    x: 0
    y: (parent ? parent.height : 0) - sheet.height + grip.offset
    padding: Tokens.spacingLarge
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
        // Rounded at the top only: the sheet stands on the window's bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        objectName: "bookInfoSheet"
        anchors.fill: parent
        spacing: Tokens.spacingMedium

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: Tokens.actionButtonSize
            height: Tokens.spacingTiny
            radius: Tokens.radiusPill
            color: Tokens.border
        }

        RowLayout {
            id: header
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium

            Rectangle {
                Layout.preferredWidth: sheet.thumbnailWidth
                Layout.preferredHeight: sheet.thumbnailHeight
                radius: Tokens.radiusSmall
                clip: true
                color: Tokens.alpha(Tokens.primary, 0.15)
                Image {
                    objectName: "infoCover"
                    anchors.fill: parent
                    visible: sheet.info.coverSource !== ""
                    source: sheet.info.coverSource || ""
                    fillMode: Image.PreserveAspectCrop
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !sheet.info.coverSource
                    name: "menu_book"
                    size: Tokens.fontSizeHeadline
                    color: Tokens.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Text {
                    objectName: "infoTitle"
                    Layout.fillWidth: true
                    text: sheet.info.title || ""
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: sheet.info.hasAuthor === true
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "person"
                        size: Tokens.fontSizeBody + 2
                        color: Tokens.secondaryText
                    }
                Text {
                    objectName: "infoAuthor"
                    Layout.fillWidth: true
                    text: sheet.info.author || ""
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: sheet.info.quickTags || []
                        delegate: Rectangle {
                            id: quickTag
                            required property var modelData
                            width: tagRow.implicitWidth + Tokens.spacingMedium
                            height: tagRow.implicitHeight + Tokens.spacingTiny * 2
                            radius: Tokens.radiusPill
                            color: Tokens.alpha(Tokens.primary, 0.1)
                            Row {
                                id: tagRow
                                anchors.centerIn: parent
                                spacing: Tokens.spacingTiny
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: quickTag.modelData.icon
                                    size: Tokens.fontSizeCaption + 2
                                    color: Tokens.primary
                                }
                                Text {
                                    objectName: "quickTag"
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: quickTag.modelData.text
                                    color: Tokens.primary
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.family: Tokens.fontFamily
                                }
                            }
                        }
                    }
                }
            }
        }

        Flickable {
            id: infoBody
            objectName: "bookInfoBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: content
                width: parent.width
                spacing: Tokens.spacingMedium

                InfoHeading { visible: sheet.info.hasDescription === true; text: "简介" }
                Rectangle {
                    visible: sheet.info.hasDescription === true
                    Layout.fillWidth: true
                    implicitHeight: descriptionText.implicitHeight + Tokens.spacingMedium * 2
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.05)
                    Text {
                        id: descriptionText
                        objectName: "infoDescription"
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        text: sheet.info.description || ""
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        wrapMode: Text.Wrap
                    }
                }

                InfoHeading { visible: (sheet.info.subjects || []).length > 0; text: "主题标签" }
                Flow {
                    visible: (sheet.info.subjects || []).length > 0
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: sheet.info.subjects || []
                        delegate: Rectangle {
                            id: subject
                            required property string modelData
                            // No wider than the sheet: a long subject heading wraps inside
                            // its chip.
                            width: Math.min(subjectText.implicitWidth + Tokens.spacingLarge, subject.parent.width)
                            height: subjectText.height + Tokens.spacingSmall
                            radius: subjectText.lineCount > 1 ? Tokens.radiusMedium : Tokens.radiusPill
                            color: Tokens.alpha(Tokens.secondary, 0.12)
                            Text {
                                id: subjectText
                                objectName: "infoSubject"
                                anchors.centerIn: parent
                                width: subject.width - Tokens.spacingLarge
                                text: subject.modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignHCenter
                                color: Tokens.text
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                            }
                        }
                    }
                }

                InfoHeading { text: "详细信息" }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: rows.implicitHeight + Tokens.spacingMedium * 2
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.05)
                    border.color: Tokens.border
                    Column {
                        id: rows
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        Repeater {
                            id: rowRepeater
                            model: sheet.info.rows || []
                            delegate: Column {
                                id: detailRow
                                required property var modelData
                                required property int index
                                readonly property real labelNeed: label.implicitWidth
                                width: rows.width
                                Row {
                                    width: parent.width
                                    topPadding: Tokens.spacingSmall
                                    bottomPadding: Tokens.spacingSmall
                                    Text {
                                        id: label
                                        width: sheet.labelColumnWidth
                                        textFormat: Text.PlainText
                                        text: detailRow.modelData.label
                                        color: Tokens.secondaryText
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.family: Tokens.fontFamily
                                    }
                                    Text {
                                        objectName: "infoRow_" + detailRow.modelData.label
                                        width: parent.width - sheet.labelColumnWidth
                                        text: detailRow.modelData.value
                                        textFormat: Text.PlainText
                                        color: Tokens.text
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.family: Tokens.fontFamily
                                        wrapMode: Text.Wrap
                                    }
                                }
                                Rectangle {
                                    visible: detailRow.index < rowRepeater.count - 1
                                    width: parent.width
                                    height: Tokens.borderWidth
                                    color: Tokens.border
                                }
                            }
                        }
                    }
                }
            }
        }

        KitButton {
            objectName: "infoClose"
            Layout.fillWidth: true
            text: "关闭"
            onClicked: sheet.close()
        }
    }

    component InfoHeading: Text {
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.DemiBold
        font.family: Tokens.fontFamily
    }

    // A drag down anywhere on the sheet, its buttons included, takes the sheet away.
    EpubSheetGrip {
        id: grip
        objectName: "infoGrip"
        margin: sheet.padding
        sheet: sheet
        width: parent.width
        height: parent.height
    }
}
