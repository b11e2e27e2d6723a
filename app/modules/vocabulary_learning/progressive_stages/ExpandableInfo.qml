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
                    root.expanded = !root.expanded
                    textFade.restart()
                }
            }
        }
    }
    Text {
        objectName: "explanationText"
        Layout.fillWidth: true
        text: root.expanded ? root.text : ProgressiveStageRules.collapsedExplanation(root.text)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.5
        color: Tokens.text
        font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeSmall }))
        // The short and the whole text cross-fade.
        NumberAnimation on opacity { id: textFade; from: 0; to: 1; duration: Tokens.durationMedium; running: false }
    }
}
