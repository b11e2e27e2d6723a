import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The round heart beside a word: filled in the primary colour while the word is a favourite, an
// outline otherwise, a small ring while a favourite is being added. A tap toggles it (asking for
// the category first).
Rectangle {
    id: root
    objectName: "favoriteWordButton"

    required property string wordId
    property string word: ""
    property string source: ""
    property real size: 36

    readonly property bool isFavorite: heart.isFavorite
    readonly property bool isLoading: heart.isLoading

    // The tap on the heart, for a control around it that stands for it.
    function toggle(): void {
        if (!heart.isLoading)
            heart.toggleFavorite()
    }

    implicitWidth: root.size
    implicitHeight: root.size
    radius: root.size / 2
    color: area.containsMouse && !heart.isLoading ? Tokens.alpha(Tokens.primary, 0.08) : "transparent"
    border.width: heart.isFavorite && !heart.isLoading ? 1 : 0
    border.color: Tokens.alpha(Tokens.primary, 0.3)

    FavoriteWordButtonState {
        id: heart
        wordId: root.wordId
        word: root.word
        source: root.source
    }
    Component.onCompleted: heart.start()

    ProgressRing {
        objectName: "favoriteSpinner"
        anchors.centerIn: parent
        visible: heart.isLoading
        width: 18
        height: 18
        strokeWidth: 2
    }
    HeartIcon {
        objectName: "favoriteHeart"
        anchors.centerIn: parent
        visible: !heart.isLoading
        size: 18
        filled: heart.isFavorite
        color: heart.isFavorite ? Tokens.primary : (Tokens.dark ? "white" : Tokens.materialNeutral)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: !heart.isLoading
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggle()
    }
}
