pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// A one-screen form that creates a custom word book: title, description, level, category and
// public sharing.
AppPage {
    id: root
    ModulePalette { id: moduleColors; source: ":/custom_wordbook/palette.json" }
    objectName: "createVocabularyPage"
    title: "创建词书"

    required property CreateVocabularyController controller
    required property RouteContext route

    // A small square tinted with the primary colour holding an icon: a field's prefix or a row's lead.
    component IconBox: Rectangle {
        required property string icon
        width: 32; height: 32
        radius: Tokens.radiusSmall
        color: Tokens.alpha(Tokens.primary, 0.1)
        AppIcon { anchors.centerIn: parent; name: parent.icon; size: 18; color: Tokens.primary }
    }

    component Section: ColumnLayout {
        id: section
        required property string title
        property bool required_: false
        default property alias content: holder.data
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Text {
            textFormat: Text.StyledText
            text: section.title + (section.required_ ? "<font color=\"#E74C3C\"> *</font>" : "")
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        ColumnLayout { id: holder; Layout.fillWidth: true }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: form.implicitHeight + 2 * Tokens.spacingLarge

            ColumnLayout {
                id: form
                x: Tokens.spacingLarge
                y: Tokens.spacingLarge
                width: Math.min(scroll.width - 2 * Tokens.spacingLarge, Tokens.contentWidthMedium)
                spacing: Tokens.spacingXLarge

                Section {
                    title: "词书标题"
                    required_: true
                    FormTextField {
                        objectName: "cvTitleField"
                        Layout.fillWidth: true
                        leftPadding: 52
                        text: root.controller.titleController
                        placeholderText: "请输入词书标题"
                        onTextEdited: root.controller.titleController = text
                        IconBox { x: 10; anchors.verticalCenter: parent.verticalCenter; icon: "title" }
                    }
                }
                Section {
                    title: "词书介绍"
                    // A longer text scrolls inside the box, the line being typed in view; the icon
                    // stays where it is.
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 88
                        ScrollView {
                            objectName: "cvDescriptionBox"
                            anchors.fill: parent
                            clip: true
                            background: Rectangle { radius: Tokens.radiusMedium; color: Tokens.card; border.width: cvDescription.activeFocus ? 1.5 : 1; border.color: cvDescription.activeFocus ? Tokens.primary : Tokens.border }
                            TextArea {
                                id: cvDescription
                                objectName: "cvDescriptionField"
                                background: null
                                wrapMode: TextEdit.Wrap
                                text: root.controller.descriptionController
                                // The style's ink is dark: the dark theme's own on the dark box (the hint as the
                                // form's other fields have it).
                                palette.text: Tokens.dark ? Tokens.text : undefined
                                placeholderTextColor: Tokens.secondaryText
                                leftPadding: 52; rightPadding: 14; topPadding: 10; bottomPadding: 10
                                font.pixelSize: Tokens.fontSizeBody; font.family: Tokens.fontFamily
                                onTextChanged: if (text !== root.controller.descriptionController) root.controller.descriptionController = text
                                // The hint, wrapped like the text: the field's own placeholder is
                                // one line cut with an ellipsis, too short on a narrow phone at a
                                // large text size.
                                Text {
                                    objectName: "cvDescriptionHint"
                                    x: cvDescription.leftPadding
                                    y: cvDescription.topPadding
                                    width: cvDescription.width - cvDescription.leftPadding - cvDescription.rightPadding
                                    visible: cvDescription.length === 0 && cvDescription.preeditText.length === 0
                                    text: "请输入词书介绍 (可不填)"
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: cvDescription.font
                                    color: Tokens.secondaryText
                                }
                            }
                        }
                        IconBox { x: 10; y: 8; icon: "description" }
                    }
                }
                Section {
                    title: "难度等级"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingMedium
                        LayoutRepeater {
                            model: root.controller.levelNames
                            delegate: Rectangle {
                                id: chip
                                required property string modelData
                                required property int index
                                readonly property bool selected: root.controller.selectedLevel === chip.index
                                objectName: "levelChip_" + chip.index
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                height: 56
                                radius: Tokens.radiusLarge
                                // The chosen level is filled with the primary colour.
                                color: chip.selected ? Tokens.primary : Tokens.card
                                border.color: chip.selected ? Tokens.primary : Tokens.border
                                Column {
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Rectangle {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: 10; height: 10; radius: height / 2
                                        color: chip.selected ? "white" : Tokens.border
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        text: chip.modelData
                                        font.family: Tokens.fontFamily
                                        font.bold: chip.selected
                                        color: chip.selected ? "white" : Tokens.text
                                    }
                                }
                                MouseArea { anchors.fill: parent; onClicked: root.controller.selectedLevel = chip.index }
                            }
                        }
                    }
                }
                Section {
                    title: "词书分类"
                    Rectangle {
                        objectName: "categoryRow"
                        Layout.fillWidth: true
                        height: 52
                        radius: Tokens.radiusLarge
                        color: Tokens.card
                        border.color: Tokens.border
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            IconBox { icon: "people" }
                            Text {
                                objectName: "categoryName"
                                text: root.controller.selectedCategoryName
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            Text { text: "(默认分类)"; color: Tokens.secondaryText; font.family: Tokens.fontFamily }
                            Item { Layout.fillWidth: true }
                            AppIcon { name: "chevron_right"; size: Tokens.fontSizeHeadline; color: Tokens.secondaryText }
                        }
                        MouseArea { anchors.fill: parent; onClicked: categorySheet.open() }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Text { text: "公开分享词书"; font.bold: true; font.pixelSize: Tokens.fontSizeMedium; font.family: Tokens.fontFamily; color: Tokens.text }
                    // Anchored rather than laid out: the hint wraps at the width left beside the switch.
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: Math.max(publicHint.implicitHeight, publicSwitch.implicitHeight)
                        Text {
                            id: publicHint
                            anchors.left: parent.left
                            anchors.right: publicSwitch.left
                            anchors.rightMargin: Tokens.spacingSmall
                            anchors.verticalCenter: parent.verticalCenter
                            text: "需要至少30个单词才能公开分享"
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                        // Flipped halfway through the description, it leaves the keys in the field.
                        KitSwitch {
                            id: publicSwitch
                            objectName: "cvPublicSwitch"
                            focusPolicy: Qt.NoFocus
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            checked: root.controller.isPublic
                            onToggled: root.controller.isPublic = checked
                        }
                    }
                    Rectangle {
                        objectName: "publicWarning"
                        visible: root.controller.isPublic
                        Layout.fillWidth: true
                        implicitHeight: warning.implicitHeight + 2 * Tokens.spacingMedium
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(moduleColors.color("flatWarning"), 0.12)
                        Text {
                            id: warning
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            wrapMode: Text.Wrap
                            text: "词书需要包含至少30个单词才能公开分享 (当前: 0个单词)"
                            font.family: Tokens.fontFamily
                            color: moduleColors.color("flatWarning")
                        }
                    }
                }
                Rectangle {
                    objectName: "cvCreateButton"
                    Layout.fillWidth: true
                    height: 52
                    radius: Tokens.radiusLarge
                    color: root.controller.isSaving ? Tokens.alpha(Tokens.primary, 0.5) : Tokens.primary
                    RowLayout {
                        anchors.centerIn: parent
                        // The kit's ring in white: the style's busy indicator is a dark speck on the button.
                        ProgressRing {
                            objectName: "cvCreateSpinner"
                            visible: root.controller.isSaving
                            implicitWidth: 20
                            implicitHeight: 20
                            color: "white"
                        }
                        Text {
                            text: root.controller.isSaving ? "创建中..." : "创建词书"
                            font.bold: true
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: Tokens.fontFamily
                            color: "white"
                        }
                    }
                    MouseArea { anchors.fill: parent; enabled: !root.controller.isSaving; onClicked: root.controller.submit() }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    IconLabel { icon: "lightbulb"; label: "创建提示"; weight: Font.Bold; pixelSize: Tokens.fontSizeBody; iconSize: Tokens.fontSizeBody; spacing: Tokens.spacingSmall }
                    LayoutRepeater {
                        model: ["创建词书后,您可以通过搜索或批量导入的方式添加单词", "私有词书仅您自己可见,分享词书需要至少30个单词",
                                "您可以随时修改词书的基本信息和分享状态"]
                        delegate: Text {
                            required property string modelData
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: "• " + modelData
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                    }
                }
            }
        }
    }

    Popup {
        id: categorySheet
        objectName: "categorySheet"
        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        width: parent ? parent.width : 400
        // Dragged down, the sheet follows the finger.
        y: parent ? parent.height - height + categoryDrag.offset : 0
        // As tall as its content, however far a drag has moved it, and no taller than most of the
        // window: on a short one the categories scroll under the title.
        height: Math.min(categorySheetContent.implicitHeight + categorySheet.topPadding + categorySheet.bottomPadding,
                         (parent ? parent.height : 600) * 0.85)
        onAboutToShow: {
            categoryDrag.reset()
            categoryList.contentY = 0
        }
        padding: 20
        background: Rectangle { color: Tokens.card; radius: Tokens.radiusXXLarge }
        ColumnLayout {
            id: categorySheetContent
            // A drag down anywhere on the sheet, its rows and buttons included, moves it and may close it.
            SheetDragHandler {
                id: categoryDrag
                // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
                margin: categorySheet.padding
                sheetHeight: categorySheet.height
                onDismissed: categorySheet.close()
            }
            width: categorySheet.availableWidth
            height: categorySheet.availableHeight
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: height / 2; color: Tokens.border }
            Text { text: "选择分类"; font.bold: true; font.pixelSize: Tokens.fontSizeMedium; font.family: Tokens.fontFamily; color: Tokens.text }
            // Once they outgrow the sheet, the rows scroll under its head (a drag on them then scrolls;
            // the margins and the foot still move the sheet).
            Flickable {
                id: categoryList
                objectName: "categoryChoices"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: categoryListRows.implicitHeight
                contentHeight: categoryListRows.implicitHeight
                // Rows that fit do not rubber-band: a drag on them moves the sheet.
                interactive: categoryList.contentHeight > categoryList.height + 1
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ColumnLayout {
                    id: categoryListRows
                    width: categoryList.width
                    spacing: 5
                    LayoutRepeater {
                        model: root.controller.categoryNames
                        delegate: ItemDelegate {
                            id: row
                            required property string modelData
                            required property int index
                            objectName: "categoryOption_" + row.index
                            Layout.fillWidth: true
                            text: row.modelData
                            font.bold: root.controller.selectedCategory === row.index
                            // On the sheet's own colour in either theme (the style's fill is a light
                            // button colour, under which the dark theme's text cannot be read).
                            background: Rectangle {
                                radius: Tokens.radiusMedium
                                color: row.down ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
                            }
                            contentItem: RowLayout {
                                spacing: Tokens.spacingSmall
                                IconLabel {
                                    Layout.fillWidth: true
                                    icon: "folder"
                                    label: row.text
                                    weight: row.font.bold ? Font.Bold : Font.Normal
                                    pixelSize: Tokens.fontSizeBody
                                    iconSize: Tokens.fontSizeBody
                                    spacing: Tokens.spacingSmall
                                }
                                AppIcon {
                                    visible: root.controller.selectedCategory === row.index
                                    name: "check"
                                    size: 20
                                    color: Tokens.primary
                                }
                            }
                            onClicked: {
                                root.controller.selectedCategory = row.index
                                categorySheet.close()
                            }
                        }
                    }
                }
            }
        }
    }
}
