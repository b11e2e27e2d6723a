pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// The stand-alone case-government card under a word: finds out whether the word is a verb, loads
// its case relations and shows them; shows nothing for other words, when none come back or when
// the user has switched the card off. A tapped Russian word of an example opens the word look-up
// for it (and is told to `wordTapped`).
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    required property string word
    property string partOfSpeech: ""

    signal wordTapped(string word)

    readonly property bool shown: relations.isEnabled && (relations.isLoading || relations.hasRelations)

    implicitHeight: root.shown ? card.implicitHeight : 0
    visible: root.shown

    CaseRelationSimpleModel {
        id: relations
        word: root.word
        partOfSpeech: root.partOfSpeech
    }

    ShadowOf {
        target: card
        shadow: ({color: moduleColors.color("containerShadow"), x: 0, y: 2, blur: 8, spread: 0})
        cornerRadius: card.radius
    }

    Rectangle {
        id: card
        objectName: "caseRelationSimpleCard"
        width: root.width
        implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.card

        // A positioner, not a layout: the relations are dropped and made for every word (see
        // DeclensionSection).
        Column {
            id: column
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: card.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingMedium

            RowLayout {
                spacing: Tokens.spacingSmall
                ResultIcon { name: "tree"; size: 20 }
                Text {
                    text: "接格关系"
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                }
            }
            LoadingAnimation {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: relations.isLoading
                size: 1
            }
            Repeater {
                model: relations.isLoading ? [] : relations.relations
                delegate: CaseRelationItem {
                    required property var row
                    width: column.width
                    relation: row
                    simple: true
                    background: moduleColors.color("insetFill")
                    onWordTapped: word => {
                        WordQueryOpener.open(word)
                        root.wordTapped(word)
                    }
                }
            }
        }
    }
}
