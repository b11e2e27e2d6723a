pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Favorites

// The user's favourite categories with their word counts; creating one, deleting one with its
// favourites. The default category can be neither edited nor deleted here.
AppPage {
    id: root
    objectName: "favoriteCategoryPage"

    required property FavoriteCategoryController controller
    required property RouteContext route

    property var actionCategory: ({})

    // Back closes the sheet or dialog that holds the keys, as Escape does.
    function closeOnBack(event: KeyEvent, popup: Popup) {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            popup.close()
        }
    }

    ModulePalette { id: moduleColors; source: ":/favorites/palette.json" }

    appBar.titleIcon: "folder"
    title: "收藏分类"
    actions: [
        UnifiedAppBarButton {
            objectName: "createCategoryButton"
            icon: "add"
            iconFamily: "Material Icons"
            tooltip: "创建分类"
            onPressed: editDialog.openCreate()
        }
    ]

    Item {
        anchors.fill: parent

        FavoriteCategorySkeleton {
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            visible: root.controller.isLoadingCategories
        }

        ColumnLayout {
            objectName: "categoriesEmpty"
            anchors.centerIn: parent
            visible: !root.controller.isLoadingCategories && list.count === 0
            spacing: Tokens.spacingMedium
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "folder_open"
                size: Tokens.stateGlyphMedium
                color: Tokens.alpha(Tokens.primary, 0.6)
            }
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
            KitButton {
                objectName: "emptyCreateButton"
                Layout.alignment: Qt.AlignHCenter
                iconName: "add"
                text: "创建分类"
                onClicked: editDialog.openCreate()
            }
        }

        ListView {
            id: list
            objectName: "categoryList"
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            visible: !root.controller.isLoadingCategories && list.count > 0
            spacing: Tokens.spacingMedium
            clip: true
            model: root.controller.categories
            delegate: Rectangle {
                id: card
                required property string categoryName
                required property bool isDefault
                required property string description
                required property string countText
                required property var row
                objectName: "categoryCard_" + card.categoryName
                width: list.width
                height: cardRow.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                MouseArea {
                    anchors.fill: parent
                    enabled: !card.isDefault
                    onClicked: editDialog.openEdit(card.row)
                }
                RowLayout {
                    id: cardRow
                    x: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        id: iconSquare
                        width: 44
                        height: 44
                        radius: Tokens.radiusMedium
                        readonly property color tint: moduleColors.color(Tokens.dark ? "categoryTintDark" : "categoryTint")
                        gradient: Gradient {
                            GradientStop { position: 0; color: card.isDefault ? Tokens.primary : iconSquare.tint }
                            GradientStop { position: 1; color: card.isDefault ? Qt.lighter(Tokens.primary, 1.3) : iconSquare.tint }
                        }
                        AppIcon {
                            objectName: "categoryIcon"
                            anchors.centerIn: parent
                            name: card.isDefault ? "folder_special" : "folder"
                            size: Tokens.fontSizeHeadline
                            color: card.isDefault ? "white" : Tokens.primary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingSmall
                            Text {
                                // Cut only when the row has no room left for the tag.
                                Layout.fillWidth: true
                                Layout.maximumWidth: implicitWidth
                                textFormat: Text.PlainText
                                text: card.categoryName
                                elide: Text.ElideRight
                                font.pixelSize: Tokens.fontSizeMedium
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            Rectangle {
                                objectName: "defaultTag"
                                visible: card.isDefault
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
                                    // On the dark card the primary colour sinks into the tag's own
                                    // tint: lifted towards the theme's ink there.
                                    color: Tokens.dark ? Qt.tint(Tokens.primary, Tokens.alpha(Tokens.text, 0.4)) : Tokens.primary
                                }
                            }
                            Item { Layout.fillWidth: true }
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: card.description.length > 0
                            textFormat: Text.PlainText
                            text: card.description
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingTiny
                            AppIcon {
                                name: "bookmark_border"
                                size: Tokens.fontSizeSmall + 2
                                color: Tokens.secondaryText
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: card.countText
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                    }
                    KitToolButton {
                        objectName: "moreButton"
                        visible: !card.isDefault
                        iconName: "more_vert"
                        tone: Tokens.secondaryText
                        onClicked: {
                            root.actionCategory = card.row
                            actionsSheet.open()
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
        // Dragged down, the sheet follows the finger.
        y: parent ? parent.height - height + actionsDrag.offset : 0
        // As tall as its content, however far a drag has moved it.
        height: actionsContent.implicitHeight + actionsSheet.topPadding + actionsSheet.bottomPadding
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        padding: Tokens.spacingLarge
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onAboutToShow: actionsDrag.reset()
        // Rounded at the top only: the sheet stands on the window's bottom edge.
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.popup
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        ColumnLayout {
            id: actionsContent
            width: parent ? parent.width : 0
            spacing: Tokens.spacingSmall
            focus: true
            Keys.onPressed: event => root.closeOnBack(event, actionsSheet)
            // A drag down anywhere on the sheet, its entries included, moves it and may close it.
            SheetDragHandler {
                id: actionsDrag
                // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
                margin: actionsSheet.padding
                sheetHeight: actionsSheet.height
                onDismissed: actionsSheet.close()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                AppIcon { name: "folder"; size: Tokens.iconSizeMedium; color: Tokens.primary }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: root.actionCategory.categoryName ?? ""
                    elide: Text.ElideRight
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: Tokens.border }
            ActionEntry {
                objectName: "editCategoryEntry"
                iconName: "edit"
                tone: Tokens.materialTone("blue")
                text: "编辑分类"
                onClicked: {
                    actionsSheet.close()
                    editDialog.openEdit(root.actionCategory)
                }
            }
            ActionEntry {
                objectName: "deleteCategoryEntry"
                iconName: "delete"
                tone: Tokens.error
                textTone: Tokens.error
                text: "删除分类"
                onClicked: {
                    actionsSheet.close()
                    deleteDialog.open()
                }
            }
        }
    }

    // Create and edit share one panel.
    KitDialog {
        id: editDialog
        objectName: "categoryEditDialog"
        property bool editing: false
        onAboutToShow: root.controller.beginCreateOpening()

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
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: editDialog.editing ? "编辑收藏分类" : "创建收藏分类"
        header: DialogHeading {
            iconName: editDialog.editing ? "edit" : "create_new_folder"
            text: editDialog.title
            closable: true
            onCloseRequested: editDialog.close()
        }
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Tokens.spacingSmall
            focus: true
            Keys.onPressed: event => root.closeOnBack(event, editDialog)
            FieldLabel { iconName: "label"; text: "分类名称" }
            TextField {
                id: nameField
                objectName: "categoryNameField"
                Layout.fillWidth: true
                placeholderText: "例如：常用单词、考试必备"
                maximumLength: 20
                // The dialog's colours in the dark theme (the style's field is a light patch).
                palette.base: Tokens.dark ? Tokens.card : undefined
                palette.text: Tokens.dark ? Tokens.text : undefined
                placeholderTextColor: Tokens.secondaryText
            }
            Text {
                Layout.alignment: Qt.AlignRight
                text: nameField.length + "/20"
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.secondaryText
            }
            FieldLabel { iconName: "description"; text: "分类描述（可选）" }
            // Grows with its lines up to three; a longer description scrolls inside it.
            FontMetrics { id: descriptionMetrics; font: descriptionField.font }
            ScrollView {
                id: descriptionScroll
                objectName: "categoryDescriptionScroll"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(descriptionField.implicitHeight,
                                                 3 * descriptionMetrics.lineSpacing + descriptionField.topPadding
                                                 + descriptionField.bottomPadding)
                clip: true
                TextArea {
                    id: descriptionField
                    objectName: "categoryDescriptionField"
                    placeholderText: "简单描述这个分类的用途"
                    wrapMode: TextEdit.Wrap
                    // The style's ink is dark: the dark theme's own on the dark dialog.
                    palette.text: Tokens.dark ? Tokens.text : undefined
                    placeholderTextColor: Tokens.secondaryText
                    onTextChanged: {
                        // The field takes no more: what went past the limit is cut from what was just
                        // put in before the caret, so the rest of the text and the caret stay.
                        const over = descriptionField.length - 50
                        if (over > 0) {
                            const at = Math.max(over, descriptionField.cursorPosition)
                            descriptionField.remove(at - over, at)
                        }
                    }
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
            KitButton {
                kind: "text"
                text: "取消"
                Layout.bottomMargin: Tokens.spacingMedium
                onClicked: editDialog.close()
            }
            // A refused name is typed again at once: the button leaves the keys in the field.
            KitButton {
                objectName: "categorySubmit"
                focusPolicy: Qt.NoFocus
                Layout.rightMargin: Tokens.spacingMedium
                Layout.bottomMargin: Tokens.spacingMedium
                text: editDialog.editing ? "保存" : "创建"
                tone: editDialog.editing ? Tokens.materialTone("blue") : Tokens.primary
                onClicked: {
                    if (editDialog.editing)
                        root.controller.submitEdit(nameField.text)
                    else
                        root.controller.submitCreate(nameField.text, descriptionField.text)
                }
            }
        }
    }

    KitDialog {
        id: deleteDialog
        objectName: "categoryDeleteDialog"
        onAboutToShow: root.controller.beginDeleteOpening()
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, (parent ? parent.width : 400) - 32)
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: "确认删除"
        header: DialogHeading {
            iconName: "warning_amber"
            tone: Tokens.error
            text: deleteDialog.title
        }
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Tokens.spacingMedium
            focus: true
            Keys.onPressed: event => root.closeOnBack(event, deleteDialog)
            Text {
                Layout.fillWidth: true
                textFormat: Text.PlainText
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
                AppIcon {
                    id: warningIcon
                    x: Tokens.spacingSmall
                    y: Tokens.spacingSmall
                    name: "info_outline"
                    size: Tokens.fontSizeSmall + 4
                    color: Tokens.error
                }
                Text {
                    id: warning
                    x: warningIcon.x + warningIcon.width + Tokens.spacingTiny
                    y: Tokens.spacingSmall
                    width: parent.width - x - Tokens.spacingSmall
                    text: "删除后，该分类下的所有收藏单词也将被删除，且无法恢复。"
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
            KitButton {
                kind: "text"
                text: "取消"
                Layout.bottomMargin: Tokens.spacingMedium
                onClicked: deleteDialog.close()
            }
            KitButton {
                objectName: "confirmCategoryDelete"
                Layout.rightMargin: Tokens.spacingMedium
                Layout.bottomMargin: Tokens.spacingMedium
                text: "确认删除"
                tone: Tokens.error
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
        function onEditAccepted() { editDialog.close() }
    }

    // A dialog's title after its icon.
    component DialogHeading: RowLayout {
        id: heading
        property string iconName
        property string text
        property color tone: Tokens.primary
        property bool closable: false
        signal closeRequested()
        spacing: Tokens.spacingSmall
        AppIcon {
            Layout.leftMargin: Tokens.spacingXLarge
            Layout.topMargin: Tokens.spacingXLarge
            name: heading.iconName
            size: Tokens.iconSizeMedium
            color: heading.tone
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: Tokens.spacingXLarge
            Layout.rightMargin: heading.closable ? 0 : Tokens.spacingXLarge
            text: heading.text
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
            color: Tokens.text
        }
        KitToolButton {
            objectName: "dialogCloseButton"
            visible: heading.closable
            Layout.topMargin: Tokens.spacingLarge
            Layout.rightMargin: Tokens.spacingMedium
            iconName: "close"
            tone: Tokens.secondaryText
            onClicked: heading.closeRequested()
        }
    }
    // An input's label after its icon.
    component FieldLabel: Row {
        id: label
        property string iconName
        property string text
        spacing: Tokens.spacingTiny
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: label.iconName
            size: Tokens.fontSizeBody + 2
            color: Tokens.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: label.text
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
    }
    // An entry of the actions sheet: its icon in its colour, then its text.
    component ActionEntry: ItemDelegate {
        id: entry
        property string iconName
        property color tone: Tokens.text
        property color textTone: Tokens.text
        Layout.fillWidth: true
        // On the sheet's own colour (the style's fill is its light base, under which the dark
        // theme's text cannot be read), tinted while pressed.
        background: Rectangle {
            radius: Tokens.radiusMedium
            color: entry.down ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
        }
        contentItem: RowLayout {
            spacing: Tokens.spacingMedium
            AppIcon { name: entry.iconName; size: Tokens.iconSizeMedium; color: entry.tone }
            Text {
                Layout.fillWidth: true
                text: entry.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                color: entry.textTone
            }
        }
    }
}
