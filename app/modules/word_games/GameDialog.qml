pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordGames

// The small games' dialog over the page: a title, lines of results and the actions, on a dimmed
// barrier; a tap on the barrier closes it and leaves the board as it is. Escape and Back close it
// as that tap does: it takes the keyboard while it shows, so that the key never reaches the page,
// and gives it back to where it was once it has gone.
Item {
    id: root

    required property SmallGame game

    readonly property var dialog: root.game.dialog
    readonly property bool showing: root.dialog.title !== undefined
    property Item returnFocus: null
    visible: root.showing

    // While it shows it holds the keyboard: Escape and Back close it as a tap outside does, and
    // every other key is swallowed (Tab moves no focus to the game's buttons under the barrier).
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.game.dismissDialog()
    }
    onShowingChanged: {
        if (root.showing) {
            const focused = root.Window.activeFocusItem
            if (focused !== root)
                root.returnFocus = focused
            root.forceActiveFocus()
        } else if (root.activeFocus) {
            if (root.returnFocus)
                root.returnFocus.forceActiveFocus()
            root.returnFocus = null
        }
    }

    Rectangle {
        objectName: "gameDialogBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", 0.5)
        // A wheel stops here too (over the card as well): the game under it stays still.
        MouseArea {
            anchors.fill: parent
            onClicked: root.game.dismissDialog()
            onWheel: wheel => { wheel.accepted = true }
        }
    }
    Rectangle {
        objectName: "gameDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthNarrow)
        implicitHeight: content.implicitHeight + 2 * Tokens.spacingXLarge
        radius: Tokens.radiusLarge
        color: WordGamesStyle.dialogSurface(Tokens.dark)
        MouseArea { anchors.fill: parent }
        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Tokens.spacingXLarge
            spacing: Tokens.spacingMedium
            Text {
                objectName: "gameDialogTitle"
                Layout.fillWidth: true
                text: root.dialog.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
            LayoutRepeater {
                model: root.dialog.lines ?? []
                delegate: Text {
                    id: line
                    required property string modelData
                    Layout.fillWidth: true
                    text: line.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    color: Tokens.text
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Tokens.spacingMedium
                LayoutRepeater {
                    model: root.dialog.actions ?? []
                    delegate: Text {
                        id: action
                        required property string modelData
                        objectName: "dialogAction_" + action.modelData
                        textFormat: Text.PlainText
                        text: action.modelData
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        color: Tokens.primary
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -Tokens.spacingSmall
                            onClicked: root.game.dialogAction(action.modelData)
                        }
                    }
                }
            }
        }
    }
}
