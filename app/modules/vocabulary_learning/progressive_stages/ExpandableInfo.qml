import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// A titled text collapsed to its first 100 characters; only the arrow expands and collapses it.
ColumnLayout {
    id: root
    objectName: "expandableInfo"

    required property string title
    required property string text
    property bool expanded: false

    spacing: Tokens.spacingMedium

    CardTitleRow {
        Layout.fillWidth: true
        icon: "menu_book"
        title: root.title
        trailing: Rectangle {
            objectName: "expandButton"
            implicitWidth: 32
            implicitHeight: 32
            radius: Tokens.radiusLarge
            color: Tokens.alpha(Tokens.primary, arrowTap.pressed ? 0.2 : 0.08)
            AppIcon {
                anchors.centerIn: parent
                name: root.expanded ? "expand_less" : "expand_more"
                color: Tokens.primary
                size: Tokens.fontSizeCaption
            }
            TapHandler {
                id: arrowTap
                onTapped: {
                    textBox.fading = true
                    outgoing.text = shownText.text
                    root.expanded = !root.expanded
                    textFade.restart()
                }
            }
        }
    }
    // The short and the whole text cross-fade, the one going out over the one coming in, while the
    // box grows or shrinks to the new one.
    Item {
        id: textBox
        // From a tap on the arrow to the end of the fade; a change of width resizes at once.
        property bool fading: false
        Layout.fillWidth: true
        implicitHeight: shownText.implicitHeight
        clip: textBox.fading
        Behavior on implicitHeight {
            enabled: textBox.fading
            NumberAnimation { duration: Tokens.durationMedium; easing.type: Easing.InOutQuad }
        }
        Text {
            id: shownText
            objectName: "explanationText"
            width: parent.width
            text: root.expanded ? root.text : ProgressiveStageRules.collapsedExplanation(root.text)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.5
            color: Tokens.text
            font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeSmall }))
        }
        Text {
            id: outgoing
            width: parent.width
            opacity: 0
            visible: outgoing.opacity > 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.5
            color: Tokens.text
            font: shownText.font
        }
        ParallelAnimation {
            id: textFade
            onFinished: textBox.fading = false
            NumberAnimation { target: shownText; property: "opacity"; from: 0; to: 1; duration: Tokens.durationMedium }
            NumberAnimation { target: outgoing; property: "opacity"; from: 1; to: 0; duration: Tokens.durationMedium }
        }
    }
}
