import QtQuick
import Zorkamo.Widgets
import Zorkamo.Quest

// The 28-pixel round marker of the lesson's side lists and answer lists: a check or a cross, or a
// number, in its tone.
Rectangle {
    id: root
    ModulePalette { id: moduleColors; source: ":/quest/palette.json" }

    // "right" (green check), "wrong" (red cross), "current" (blue number), "answered" (faded green
    // check), "done" (green check), anything else grey with the number.
    required property string marker
    property int number: 0
    property real size: 28

    readonly property bool checked: root.marker === "right" || root.marker === "answered" || root.marker === "done"
    width: root.size
    height: root.size
    radius: root.size / 2
    color: root.checked ? moduleColors.color("flatRight")
           : root.marker === "wrong" ? Tokens.flatWrong
           : root.marker === "current" ? moduleColors.color("flatAccent")
           : Tokens.alpha(Tokens.materialNeutral, 0.35)
    opacity: root.marker === "answered" ? 0.7 : 1

    QuestIcon {
        anchors.centerIn: parent
        visible: root.checked || root.marker === "wrong"
        name: root.marker === "wrong" ? "close" : "check"
        size: root.size * 0.55
    }
    Text {
        anchors.centerIn: parent
        visible: !root.checked && root.marker !== "wrong"
        text: root.number
        font.pixelSize: root.size * 0.45
        font.bold: true
        color: "white"
    }
}
