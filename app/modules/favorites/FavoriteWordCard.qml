pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Favorites

// One favourite: the word with its part of speech, the translation, the note, and the look-up,
// hear and delete actions. The display mode may hide one side until the card is tapped.
Rectangle {
    id: root
    objectName: "favoriteCard_" + root.word.id

    required property var word
    required property FavoriteWordsController controller

    // Kept by the controller under the favourite's id, so that a refresh which makes the card
    // anew keeps what the learner revealed.
    readonly property bool isRevealed: root.controller.revealedIds.indexOf(root.word.id) >= 0
    readonly property string mode: root.controller.hideMode
    readonly property bool hasPos: root.word.partOfSpeech.length > 0

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.border

    function toggleReveal() {
        const reveal = !root.isRevealed
        root.controller.setRevealed(root.word.id, reveal)
        if (reveal)
            root.controller.speakWord(root.word.id)
    }

    component PosTag: Rectangle {
        required property string text
        visible: text.length > 0
        implicitWidth: posLabel.implicitWidth + 2 * Tokens.spacingSmall
        implicitHeight: posLabel.implicitHeight + 4
        radius: Tokens.radiusSmall
        color: Tokens.alpha(Tokens.primary, 0.1)
        Text {
            id: posLabel
            anchors.centerIn: parent
            text: parent.text
            font.pixelSize: Tokens.fontSizeCaption
            font.bold: true
            font.family: Tokens.fontFamily
            // On the dark card the primary colour sinks into the tag's own tint: lifted towards
            // the theme's ink there.
            color: Tokens.dark ? Qt.tint(Tokens.primary, Tokens.alpha(Tokens.text, 0.4)) : Tokens.primary
        }
    }

    // The title at its whole width, cut only when the row has no room left for the tag after it.
    component TitleRow: Row {
        id: titleRow
        spacing: Tokens.spacingSmall
        Text {
            objectName: "cardTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, titleRow.width - (posTag.visible ? posTag.width + titleRow.spacing : 0)))
            text: root.word.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        PosTag {
            id: posTag
            objectName: "posTag"
            anchors.verticalCenter: parent.verticalCenter
            text: root.word.partOfSpeech
        }
    }

    component Translation: Text {
        objectName: "cardTranslation"
        text: root.word.translation
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: Tokens.fontSizeBody
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
    }

    // The tappable box that hides one side.
    component HideBox: Rectangle {
        id: box
        property string hint
        default property alias revealed: revealedSlot.data
        implicitHeight: Math.max(44, (root.isRevealed ? revealedSlot.childrenRect.height : hintText.implicitHeight) + 16)
        radius: Tokens.radiusMedium
        color: root.isRevealed ? "transparent" : Tokens.alpha(Tokens.primary, 0.08)
        Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
        Row {
            id: hintText
            anchors.centerIn: parent
            visible: !root.isRevealed
            spacing: Tokens.spacingTiny
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "touch_app"
                size: Tokens.fontSizeBody + 4
                color: Tokens.primary
            }
            Text {
                objectName: "revealHint"
                anchors.verticalCenter: parent.verticalCenter
                text: box.hint
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.primary
            }
        }
        Item {
            id: revealedSlot
            x: Tokens.spacingSmall
            y: 8
            width: parent.width - 2 * Tokens.spacingSmall
            height: childrenRect.height
            visible: root.isRevealed
            opacity: root.isRevealed ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        }
        MouseArea {
            objectName: "revealArea"
            anchors.fill: parent
            onClicked: root.toggleReveal()
        }
    }

    ColumnLayout {
        id: content
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        width: root.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingSmall

        TitleRow {
            Layout.fillWidth: true
            visible: root.mode !== "russian"
        }

        Translation {
            Layout.fillWidth: true
            visible: root.mode === "none"
        }

        HideBox {
            objectName: "hideChineseBox"
            Layout.fillWidth: true
            visible: root.mode === "chinese"
            hint: "点击查看词义"
            Translation { width: parent.width }
        }

        HideBox {
            objectName: "hideRussianBox"
            Layout.fillWidth: true
            visible: root.mode !== "none" && root.mode !== "chinese"
            hint: "点击查看单词"
            TitleRow { width: parent.width }
        }
        Translation {
            Layout.fillWidth: true
            visible: root.mode !== "none" && root.mode !== "chinese"
        }

        Rectangle {
            objectName: "noteBox"
            Layout.fillWidth: true
            visible: root.word.notes.length > 0
            implicitHeight: noteText.implicitHeight + 2 * Tokens.spacingSmall
            radius: Tokens.radiusSmall
            color: "transparent"
            border.width: Tokens.borderWidth
            border.color: Tokens.border
            AppIcon {
                id: noteIcon
                x: Tokens.spacingSmall
                y: Tokens.spacingSmall
                name: "notes"
                size: Tokens.fontSizeSmall + 4
                color: Tokens.secondaryText
            }
            Text {
                id: noteText
                x: noteIcon.x + noteIcon.width + Tokens.spacingTiny
                y: Tokens.spacingSmall
                width: parent.width - x - Tokens.spacingSmall
                text: root.word.notes
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Item { Layout.fillWidth: true }
            UnifiedAppBarButton {
                objectName: "lookUpButton"
                icon: "search"
                iconFamily: "Material Icons"
                onPressed: root.controller.lookUpWord(root.word.id)
            }
            UnifiedAppBarButton {
                objectName: "speakButton"
                icon: "volume_up"
                iconFamily: "Material Icons"
                onPressed: root.controller.speakWord(root.word.id)
            }
            UnifiedAppBarButton {
                objectName: "deleteButton"
                icon: "delete_outline"
                iconFamily: "Material Icons"
                color: Tokens.error
                onPressed: deleteAlert.open()
            }
        }
    }

    KitDialog {
        id: deleteAlert
        objectName: "deleteAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(320, (parent ? parent.width : 320) - 32)
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: "删除收藏"
        contentItem: Text {
            textFormat: Text.PlainText
            text: root.controller.deleteQuestion(root.word.id)
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        footer: RowLayout {
            spacing: Tokens.spacingSmall
            Item { Layout.fillWidth: true }
            KitButton {
                kind: "text"
                text: "取消"
                Layout.bottomMargin: Tokens.spacingMedium
                onClicked: deleteAlert.close()
            }
            KitButton {
                objectName: "confirmDelete"
                text: "删除"
                Layout.rightMargin: Tokens.spacingMedium
                Layout.bottomMargin: Tokens.spacingMedium
                tone: Tokens.error
                onClicked: root.controller.deleteFromCard(root.word.id)
            }
        }
        Connections {
            target: root.controller
            function onDeleteFinished(favoriteId: double, removed: bool) {
                if (favoriteId === root.word.id)
                    deleteAlert.close()
            }
        }
    }
}
