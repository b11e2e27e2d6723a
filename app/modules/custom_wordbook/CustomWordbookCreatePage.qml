pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// The form that creates a custom book or edits one: title, description, difficulty, the fixed
// category and the visibility. Everything it shows lives in the custom word-book controller.
AppPage {
    id: root
    ModulePalette { id: moduleColors; source: ":/custom_wordbook/palette.json" }
    objectName: "customWordbookCreatePage"

    required property CustomWordbookController controller
    required property RouteContext route

    readonly property var book: root.route.argument("book") ?? null
    readonly property bool editMode: root.book !== null && root.book !== undefined
    readonly property int bookWordCount: root.editMode ? (root.book.wordCount ?? 0) : 0
    readonly property bool twoColumns: Screens.isTabletLandscape

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusXLarge
        color: Tokens.card
        border.color: Tokens.border
        ColumnLayout {
            id: inner
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            spacing: Tokens.spacingMedium
        }
    }
    component Label_: Text {
        font.pixelSize: Tokens.fontSizeBody
        font.bold: true
        font.family: Tokens.fontFamily
        color: Tokens.text
    }

    title: root.editMode ? "编辑词书" : "创建词书"
    // From their own files: the bar's loader cannot make components of this bound file.
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl(root.editMode ? "BarEditIcon.qml" : "BarAddIcon.qml"), Component.PreferSynchronous, root)

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: formScroll
            Layout.fillWidth: !root.twoColumns
            Layout.preferredWidth: root.twoColumns ? Math.round(root.width * 0.6) : -1
            Layout.fillHeight: true
            clip: true
            contentHeight: form.implicitHeight + 2 * Tokens.spacingLarge

            ColumnLayout {
                id: form
                x: Tokens.spacingLarge
                y: Tokens.spacingLarge
                width: formScroll.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingLarge

                Card {
                    RowLayout {
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            width: 48; height: 48; radius: Tokens.radiusMedium
                            color: Tokens.primary
                            AppIcon { anchors.centerIn: parent; name: root.editMode ? "edit_note" : "menu_book"; size: Tokens.fontSizeDisplay; color: "white" }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Text {
                                objectName: "formHeading"
                                text: root.editMode ? "编辑词书" : "创建自定义词书"
                                font.pixelSize: Tokens.fontSizeTitle
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: root.editMode ? "修改词书的基本信息和设置" : "创建您的专属俄语词书，添加自定义单词"
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                    }
                }

                Card {
                    Label_ { text: "基本信息"; font.pixelSize: Tokens.fontSizeMedium }
                    Text {
                        textFormat: Text.StyledText
                        text: "词书标题<font color=\"#E74C3C\">*</font>"
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    FormTextField {
                        objectName: "titleField"
                        Layout.fillWidth: true
                        text: root.controller.titleController
                        placeholderText: "请输入词书标题（必填）"
                        onTextEdited: root.controller.titleController = text
                    }
                    Label_ { text: "词书描述" }
                    // Three lines high; a longer text scrolls inside the box, the line being typed
                    // in view.
                    ScrollView {
                        objectName: "descriptionBox"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.ceil(3 * descriptionLines.lineSpacing + descriptionField.topPadding + descriptionField.bottomPadding)
                        clip: true
                        background: Rectangle { radius: Tokens.radiusMedium; color: Tokens.card; border.width: descriptionField.activeFocus ? 1.5 : 1; border.color: descriptionField.activeFocus ? Tokens.primary : Tokens.border }
                        FontMetrics {
                            id: descriptionLines
                            font: descriptionField.font
                        }
                        TextArea {
                            id: descriptionField
                            objectName: "descriptionField"
                            background: null
                            wrapMode: TextEdit.Wrap
                            text: root.controller.descriptionController
                            placeholderText: "请输入词书描述（可选）"
                            // The style's ink is dark: the dark theme's own on the dark box (the hint as the
                            // form's other fields have it).
                            palette.text: Tokens.dark ? Tokens.text : undefined
                            placeholderTextColor: Tokens.secondaryText
                            leftPadding: 14; rightPadding: 14; topPadding: 10; bottomPadding: 10
                            font.pixelSize: Tokens.fontSizeBody; font.family: Tokens.fontFamily
                            onTextChanged: if (text !== root.controller.descriptionController) root.controller.descriptionController = text
                            // The box keeps the caret inside itself; the form's column follows it
                            // too, for a box that reaches below a short window.
                            CaretFollower {
                                field: descriptionField
                                margin: Tokens.spacingMedium
                            }
                        }
                    }
                }

                Card {
                    Label_ { text: "词书设置"; font.pixelSize: Tokens.fontSizeMedium }
                    Label_ { text: "难度等级" }
                    FormComboBox {
                        objectName: "difficultyBox"
                        Layout.fillWidth: true
                        model: ["初级", "中级", "高级"]
                        currentIndex: root.controller.selectedDifficulty === "中级" ? 1 : (root.controller.selectedDifficulty === "高级" ? 2 : 0)
                        onActivated: index => root.controller.selectedDifficulty = ["初级", "中级", "高级"][index]
                    }
                    Label_ { text: "词书分类" }
                    FormTextField {
                        objectName: "categoryField"
                        Layout.fillWidth: true
                        readOnly: true
                        text: root.controller.selectedCategory
                    }
                    Text {
                        text: "分类固定为\"用户分享\"，不可修改"
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            Label_ { text: "公开词书" }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: "开启后其他用户可以搜索并使用您的词书"
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                        // Flipped halfway through the description, it leaves the keys in the field.
                        KitSwitch {
                            id: publicSwitch
                            objectName: "publicSwitch"
                            focusPolicy: Qt.NoFocus
                            checked: root.controller.isPublic
                            onToggled: {
                                root.controller.handlePublicToggle(checked, root.editMode ? root.book : ({}))
                                publicSwitch.checked = Qt.binding(() => root.controller.isPublic)
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "saveButton"
                    Layout.fillWidth: true
                    height: 52
                    radius: Tokens.radiusLarge
                    color: root.controller.isSaving ? Tokens.alpha(Tokens.primary, 0.5) : Tokens.primary
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: Tokens.spacingSmall
                        // The kit's ring in white: the style's busy indicator is a dark speck on the button.
                        ProgressRing {
                            objectName: "saveButtonSpinner"
                            visible: root.controller.isSaving
                            implicitWidth: 20
                            implicitHeight: 20
                            color: "white"
                        }
                        Text {
                            objectName: "saveButtonText"
                            text: root.controller.isSaving ? (root.editMode ? "更新中..." : "创建中...")
                                                           : (root.editMode ? "更新词书" : "创建词书")
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: "white"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !root.controller.isSaving
                        onClicked: root.controller.submitForm()
                    }
                }
            }
        }

        Rectangle { visible: root.twoColumns; Layout.fillHeight: true; width: 1; color: Tokens.border }

        ColumnLayout {
            objectName: "previewPanel"
            visible: root.twoColumns
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            IconLabel { icon: "visibility"; label: "预览效果"; pixelSize: Tokens.fontSizeMedium; weight: Font.Bold; iconSize: Tokens.fontSizeMedium; spacing: Tokens.spacingSmall }
            Card {
                RowLayout {
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        width: 48; height: 48; radius: Tokens.radiusMedium
                        color: Tokens.alpha(Tokens.primary, 0.15)
                        AppIcon { anchors.centerIn: parent; name: "menu_book"; size: Tokens.fontSizeDisplay; color: Tokens.primary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.titleController !== "" ? root.controller.titleController : "词书标题预览"
                            maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                            font.pixelSize: Tokens.fontSizeMedium; font.bold: true; font.family: Tokens.fontFamily; color: Tokens.text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.descriptionController !== "" ? root.controller.descriptionController : "词书描述预览"
                            maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                            font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily; color: Tokens.secondaryText
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Tokens.border }
                Flow {
                    objectName: "previewChips"
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: [
                            { icon: "book", label: root.editMode ? root.bookWordCount + "个单词" : "0个单词", color: Tokens.primary },
                            { icon: "trending_up", label: root.controller.selectedDifficulty, color: moduleColors.color("flatFair") },
                            { icon: root.controller.isPublic ? "public" : "lock", label: root.controller.isPublic ? "公开" : "私有", color: root.controller.isPublic ? Tokens.flatRightDeep : Tokens.flatNeutral },
                            { icon: "category", label: root.controller.selectedCategory, color: Tokens.materialTone("blue") }
                        ]
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingMedium
                            implicitHeight: chipText.implicitHeight + Tokens.spacingSmall
                            radius: Tokens.radiusPill
                            color: Tokens.alpha(chip.modelData.color, 0.12)
                            IconLabel {
                                id: chipText
                                anchors.centerIn: parent
                                icon: chip.modelData.icon
                                label: chip.modelData.label
                                pixelSize: Tokens.fontSizeSmall
                                color: chip.modelData.color
                                iconSize: Tokens.fontSizeSmall
                                spacing: Tokens.spacingSmall
                            }
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
