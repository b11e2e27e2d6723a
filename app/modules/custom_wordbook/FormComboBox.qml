import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A choice of the word-book forms, drawn like their fields; its arrow and its list in the
// theme's colours too.
ComboBox {
    id: root

    implicitHeight: 44
    font.pixelSize: Tokens.fontSizeBody
    font.family: Tokens.fontFamily
    contentItem: Text {
        leftPadding: 14
        text: root.displayText
        font: root.font
        color: Tokens.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: AppIcon {
        x: root.width - width - Tokens.spacingSmall
        y: (root.height - height) / 2
        name: "expand_more"
        size: Tokens.iconSizeMedium
        color: Tokens.secondaryText
    }
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: Tokens.card
        border.width: root.activeFocus ? 1.5 : 1
        border.color: root.activeFocus ? Tokens.primary : Tokens.border
    }
    delegate: ItemDelegate {
        id: choice
        required property var modelData
        required property int index
        width: ListView.view.width
        text: choice.modelData
        highlighted: root.highlightedIndex === choice.index
        font.pixelSize: Tokens.fontSizeBody
        font.family: Tokens.fontFamily
        font.weight: root.currentIndex === choice.index ? Font.DemiBold : Font.Normal
        contentItem: Text {
            leftPadding: 8
            text: choice.text
            font: choice.font
            color: root.currentIndex === choice.index ? Tokens.primary : Tokens.text
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: Tokens.radiusSmall
            color: choice.highlighted || choice.down ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
        }
    }
    popup: Popup {
        y: root.height + 4
        width: root.width
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        padding: 4
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
        }
        background: Rectangle {
            radius: Tokens.radiusMedium
            color: Tokens.card
            border.width: 1
            border.color: Tokens.border
        }
    }
}
