import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordGames

// The frame of a small game: its title, its statistics in the app bar, back asking before it
// leaves, "暂无单词数据" without words, and the game's dialog over it. The game's own content is
// shown only while there are words.
AppPage {
    id: root

    required property SmallGame game
    property alias stats: statsRow.data

    hasLeadingHandler: true
    // Four counters beside the title leave it no room on a phone at a large text size.
    appBar.wrapActions: true
    onBackPressed: root.game.requestExit()

    actions: [
        RowLayout {
            id: statsRow
            spacing: Screens.isLargeScreen ? Tokens.spacingSmall : Tokens.spacingTiny
        },
        Item { implicitWidth: Tokens.spacingLarge; implicitHeight: 1 }
    ]

    Text {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: !root.game.hasWords
        text: "暂无单词数据"
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
        color: WordGamesStyle.emptyText(Tokens.dark)
    }
    // Over the whole page, the app bar included: while it shows, a tap on the bar closes it as
    // any tap outside does.
    GameDialog {
        objectName: "gameDialogLayer"
        parent: root
        anchors.fill: parent
        z: 10
        game: root.game
    }
}
