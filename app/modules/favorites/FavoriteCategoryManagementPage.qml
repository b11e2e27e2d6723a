pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Favorites

// The user's favourite categories with their word counts; creating one, deleting one with its
// favourites. The default category can be neither edited nor deleted here.
AppBackground {
    id: root
    objectName: "favoriteCategoryPage"

    required property FavoriteCategoryController controller
    required property RouteContext route

    property var actionCategory: ({})

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UnifiedAppBar {
            Layout.fillWidth: true
            title: "📁 收藏分类"
            actions: [
                UnifiedAppBarButton {
                    objectName: "createCategoryButton"
                    icon: "＋"
                    tooltip: "创建分类"
                    onPressed: editDialog.openCreate()
                }
            ]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            FavoriteCategorySkeleton {
                anchors.fill: parent
                anchors.margins: Tokens.spacingLarge
                visible: root.controller.isLoadingCategories
            }

            ColumnLayout {
                objectName: "categoriesEmpty"
                anchors.centerIn: parent
                visible: !root.controller.isLoadingCategories && root.controller.categories.length === 0
                spacing: Tokens.spacingMedium
                Text { Layout.alignment: Qt.AlignHCenter; text: "📂"; font.pixelSize: Tokens.stateGlyphMedium }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "暂无收藏分类"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "创建分类来更好地管理您的收藏单词"
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                Button {
                    Layout.alignment: Qt.AlignHCenter
                    text: "＋ 创建分类"
                    onClicked: editDialog.openCreate()
                }
            }

            ListView {
                id: list
                objectName: "categoryList"
                anchors.fill: parent
                anchors.margins: Tokens.spacingLarge
                visible: !root.controller.isLoadingCategories && root.controller.categories.length > 0
                spacing: Tokens.spacingMedium
                clip: true
                model: root.controller.categories
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    objectName: "categoryCard_" + card.modelData.categoryName
                    width: list.width
                    height: cardRow.implicitHeight + 2 * Tokens.spacingLarge
                    radius: Tokens.radiusLarge
                    color: Tokens.card
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border
                    MouseArea {
                        anchors.fill: parent
                        enabled: !card.modelData.isDefault
                        onClicked: editDialog.openEdit(card.modelData)
                    }
                    RowLayout {
                        id: cardRow
                        x: Tokens.spacingLarge
                        width: parent.width - 2 * Tokens.spacingLarge
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            width: 44
                            height: 44
                            radius: Tokens.radiusMedium
                            gradient: Gradient {
                                GradientStop { position: 0; color: card.modelData.isDefault ? Tokens.primary : "#E8EEF6" }
                                GradientStop { position: 1; color: card.modelData.isDefault ? Qt.lighter(Tokens.primary, 1.3) : "#E8EEF6" }
                            }
                            Text {
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: card.modelData.isDefault ? "⭐" : "📁"
                                font.pixelSize: Tokens.fontSizeHeadline
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Tokens.spacingSmall
                                Text {
                                    Layout.maximumWidth: card.width * 0.5
                                    textFormat: Text.PlainText
                                    text: card.modelData.categoryName
                                    elide: Text.ElideRight
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.bold: true
                                    font.family: Tokens.fontFamily
                                    color: Tokens.text
                                }
                                Rectangle {
                                    objectName: "defaultTag"
                                    visible: card.modelData.isDefault
                                    implicitWidth: tagText.implicitWidth + 10
                                    implicitHeight: tagText.implicitHeight + 4
                                    radius: Tokens.radiusSmall
                                    color: Tokens.alpha(Tokens.primary, 0.12)
                                    Text {
                                        id: tagText
                                        anchors.centerIn: parent
                                        text: "默认"
                                        font.pixelSize: Tokens.fontSizeCaption
                                        font.family: Tokens.fontFamily
                                        color: Tokens.primary
                                    }
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: card.modelData.description.length > 0
                                textFormat: Text.PlainText
                                text: card.modelData.description
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: "🔖 " + card.modelData.countText
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                        Text {
                            objectName: "moreButton"
                            visible: !card.modelData.isDefault
                            text: "⋮"
                            font.pixelSize: Tokens.fontSizeHeadline
                            color: Tokens.secondaryText
                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -8
                                onClicked: {
                                    root.actionCategory = card.modelData
                                    actionsSheet.open()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The actions of one category.
    Popup {
        id: actionsSheet
        objectName: "categoryActions"
        parent: Overlay.overlay
        width: parent ? parent.width : 400
        x: 0
        y: parent ? parent.height - height : 0
        modal: true
        padding: Tokens.spacingLarge
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        background: Rectangle { radius: Tokens.radiusXLarge; color: Tokens.popup }
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Tokens.spacingSmall
            Text {
                Layout.fillWidth: true
                text: "📁 " + (root.actionCategory.categoryName ?? "")
                elide: Text.ElideRight
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Tokens.border }
            ItemDelegate {
                Layout.fillWidth: true
                text: "✏️ 编辑分类"
                onClicked: {
                    actionsSheet.close()
                    editDialog.openEdit(root.actionCategory)
                }
            }
            ItemDelegate {
                objectName: "deleteCategoryEntry"
                Layout.fillWidth: true
                text: "🗑 删除分类"
                palette.text: Tokens.error
                onClicked: {
                    actionsSheet.close()
                    deleteDialog.open()
                }
            }
        }
    }

    // Create and edit share one panel.
    Dialog {
        id: editDialog
        objectName: "categoryEditDialog"
        property bool editing: false

        function openCreate() {
            editDialog.editing = false
            nameField.text = ""
            descriptionField.text = ""
            editDialog.open()
        }
        function openEdit(category: var) {
            editDialog.editing = true
            nameField.text = category.categoryName
            descriptionField.text = category.description
            editDialog.open()
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, (parent ? parent.width : 400) - 32)
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: editDialog.editing ? "编辑收藏分类" : "创建收藏分类"
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Tokens.spacingSmall
            Text { text: "🏷 分类名称"; font.family: Tokens.fontFamily; color: Tokens.text }
            TextField {
                id: nameField
                objectName: "categoryNameField"
                Layout.fillWidth: true
                placeholderText: "例如：常用单词、考试必备"
                maximumLength: 20
            }
            Text {
                Layout.alignment: Qt.AlignRight
                text: nameField.length + "/20"
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.secondaryText
            }
            Text { text: "📝 分类描述（可选）"; font.family: Tokens.fontFamily; color: Tokens.text }
            TextArea {
                id: descriptionField
                objectName: "categoryDescriptionField"
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                placeholderText: "简单描述这个分类的用途"
                wrapMode: TextEdit.Wrap
                onTextChanged: {
                    if (descriptionField.length > 50)
                        descriptionField.remove(50, descriptionField.length)
                }
            }
            Text {
                Layout.alignment: Qt.AlignRight
                text: descriptionField.length + "/50"
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.secondaryText
            }
        }
        footer: RowLayout {
            spacing: Tokens.spacingSmall
            Item { Layout.fillWidth: true }
            Button {
                text: "取消"
                flat: true
                onClicked: editDialog.close()
            }
            Button {
                objectName: "categorySubmit"
                Layout.rightMargin: Tokens.spacingMedium
                Layout.bottomMargin: Tokens.spacingMedium
                text: editDialog.editing ? "保存" : "创建"
                onClicked: {
                    if (editDialog.editing) {
                        if (root.controller.submitEdit(nameField.text))
                            editDialog.close()
                    } else {
                        root.controller.submitCreate(nameField.text, descriptionField.text)
                    }
                }
            }
        }
    }

    Dialog {
        id: deleteDialog
        objectName: "categoryDeleteDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, (parent ? parent.width : 400) - 32)
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: "⚠️ 确认删除"
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Tokens.spacingMedium
            Text {
                Layout.fillWidth: true
                text: root.controller.deleteQuestion(root.actionCategory.categoryName ?? "")
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: warning.implicitHeight + 2 * Tokens.spacingSmall
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.error, 0.06)
                border.width: Tokens.borderWidth
                border.color: Tokens.error
                Text {
                    id: warning
                    x: Tokens.spacingSmall
                    y: Tokens.spacingSmall
                    width: parent.width - 2 * Tokens.spacingSmall
                    text: "ⓘ 删除后，该分类下的所有收藏单词也将被删除，且无法恢复。"
                    wrapMode: Text.Wrap
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.error
                }
            }
        }
        footer: RowLayout {
            spacing: Tokens.spacingSmall
            Item { Layout.fillWidth: true }
            Button {
                text: "取消"
                flat: true
                onClicked: deleteDialog.close()
            }
            Button {
                objectName: "confirmCategoryDelete"
                Layout.rightMargin: Tokens.spacingMedium
                Layout.bottomMargin: Tokens.spacingMedium
                text: "确认删除"
                palette.buttonText: "white"
                background: Rectangle { radius: Tokens.radiusSmall; color: Tokens.error }
                onClicked: root.controller.submitDelete(root.actionCategory.id)
            }
        }
    }

    Connections {
        target: root.controller
        function onCreateFinished(created: bool) {
            if (created)
                editDialog.close()
        }
        function onDeleteFinished(deleted: bool) {
            if (deleted)
                deleteDialog.close()
        }
    }
}
