pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Favorites

// The signed-in user's notes on one word, placed by a learning page under the word: the first two
// notes (or all of them) with a more/less button, or the create button while the word has none.
// It loads and refreshes by itself; the study setting for word notes hides it.
Item {
    id: root
    objectName: "wordNoteWidget"

    required property string wordId
    required property string word
    required property real spacing

    implicitWidth: 360
    implicitHeight: block.shown ? content.implicitHeight : 0
    visible: block.shown

    WordNoteWidgetState {
        id: block
        wordId: root.wordId
        onSnackbar: (title, message, tone) => snackbar.show(title, message, tone)
    }
    Component.onCompleted: block.start()

    component NoteCard: Rectangle {
        ModulePalette { id: moduleColors; source: ":/favorites/palette.json" }
        id: card
        required property var modelData
        objectName: "noteCard_" + card.modelData.index
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusMedium
        color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.alpha(Tokens.primary, 0.05)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.primary, 0.2)

        ColumnLayout {
            id: cardColumn
            x: Tokens.spacingMedium
            y: Tokens.spacingMedium
            width: card.width - 2 * Tokens.spacingMedium
            spacing: Tokens.spacingSmall

            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Rectangle {
                    implicitWidth: 24
                    implicitHeight: 24
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.primary, 0.15)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "sticky_note_2"
                        size: Tokens.fontSizeLabel + 2
                        color: Tokens.primary
                    }
                }
                Text {
                    objectName: "noteTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: card.modelData.title
                    // The learner's own title is read whole: it wraps rather than being cut.
                    wrapMode: Text.Wrap
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Rectangle {
                    objectName: "sharedBadge"
                    visible: card.modelData.isShared
                    implicitWidth: sharedRow.implicitWidth + 2 * Tokens.spacingSmall
                    implicitHeight: sharedRow.implicitHeight + 4
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(moduleColors.color("sharedBadge"), 0.12)
                    Row {
                        id: sharedRow
                        anchors.centerIn: parent
                        spacing: 2
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "share"
                            size: Tokens.fontSizeCaption + 2
                            color: moduleColors.color("sharedBadgeText")
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "已分享"
                            font.pixelSize: Tokens.fontSizeCaption
                            font.family: Tokens.fontFamily
                            color: moduleColors.color("sharedBadgeText")
                        }
                    }
                }
                UnifiedAppBarButton {
                    objectName: "editNoteButton"
                    icon: "edit"
                    iconFamily: "Material Icons"
                    onPressed: editSheet.showEditDialog(block, card.modelData.index, root.word)
                }
            }
            Text {
                objectName: "noteContent"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.modelData.content
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Text {
                objectName: "noteDate"
                visible: card.modelData.dateText.length > 0
                textFormat: Text.PlainText
                text: card.modelData.dateText
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
    }

    component WideButton: Rectangle {
        id: wide
        property string label
        property string iconName
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: 44
        radius: Tokens.radiusMedium
        color: "transparent"
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.primary, 0.4)
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: wide.iconName
                size: Tokens.fontSizeBody + 4
                color: Tokens.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: wide.label
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.primary
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: wide.tapped()
        }
    }

    ColumnLayout {
        id: content
        width: root.width
        spacing: 0

        Item { implicitHeight: root.spacing }

        WideButton {
            objectName: "createNoteButton"
            visible: block.noteCount === 0
            iconName: "add"
            label: "创建笔记"
            onTapped: {
                if (block.mayCreate())
                    editSheet.showCreateDialog(root.wordId, root.word)
            }
        }

        LayoutRepeater {
            model: block.visibleNotes
            delegate: ColumnLayout {
                id: entry
                required property var row
                Layout.fillWidth: true
                spacing: 0
                NoteCard { modelData: entry.row }
                Item { implicitHeight: root.spacing }
            }
        }

        Item {
            visible: block.showMoreButton
            implicitHeight: root.spacing
        }
        WideButton {
            objectName: "showMoreNotes"
            visible: block.showMoreButton
            iconName: block.isExpanded ? "expand_less" : "expand_more"
            label: block.showMoreText
            onTapped: block.toggleExpanded()
        }
    }

    WordNoteEditDialog {
        id: editSheet
        onSnackbar: (title, message, tone) => snackbar.show(title, message, tone)
        onSheetClosed: (saved, wasEdit) => {
            if (saved || wasEdit)
                block.reload()
        }
        onSavedAfterClose: block.reload()
    }

    WordNoteSnackbar { id: snackbar }
}
