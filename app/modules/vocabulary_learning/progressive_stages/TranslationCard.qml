import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The word's Chinese meaning, hidden until tapped when `startHidden`; every tap anywhere on the
// card flips it. Made once per word, so each word starts over.
ProgressiveCard {
    id: root
    objectName: "translationCard"

    required property string translation
    property string partOfSpeech: ""
    property bool startHidden: false
    property bool translationVisible: !root.startHidden

    function toggleTranslation(): void { root.translationVisible = !root.translationVisible }

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingMedium
        CardTitleRow {
            Layout.fillWidth: true
            icon: "translate"
            title: "中文释义"
            trailing: Rectangle {
                visible: root.partOfSpeech.length > 0
                implicitWidth: pos.implicitWidth + 2 * Tokens.spacingSmall
                implicitHeight: pos.implicitHeight + Tokens.spacingTiny
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.primary, 0.1)
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.primary, 0.3)
                Text {
                    id: pos
                    objectName: "partOfSpeechPill"
                    anchors.centerIn: parent
                    text: root.partOfSpeech
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                }
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(40, shownText.implicitHeight, hiddenRow.implicitHeight)
            Text {
                id: shownText
                objectName: "translationText"
                width: parent.width
                // The translation and the hint cross-fade: one fades out while the other fades in.
                opacity: root.translationVisible ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
                text: root.translation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.primary
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.ExtraBold
            }
            Row {
                id: hiddenRow
                objectName: "translationHidden"
                anchors.verticalCenter: parent.verticalCenter
                spacing: Tokens.spacingSmall
                opacity: root.translationVisible ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
                AppIcon {
                    name: "visibility_off"
                    color: Tokens.secondaryText
                    size: Tokens.fontSizeMedium
                }
                Text {
                    text: "点击显示翻译"
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                }
            }
        }
    }
    TapHandler {
        onTapped: root.toggleTranslation()
    }
}
