import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The word with its stress marked, fetched from the stress service; optionally a copy button and
// a loading spinner. Takes no space when the word has no stress. `hasStressReported` tells the
// parent whether a stress was found, only when that changes.
Item {
    id: root

    required property string word
    property real fontSize: 16
    // "transparent" stands for no colour: white on the dark theme, a dark grey on the light one.
    property color color: "transparent"
    property bool showLoading: false
    property bool showCopyButton: false
    // "minimal" or "standard".
    property string displayStyle: "minimal"
    // Qt.AlignLeft (start) or Qt.AlignHCenter (centre).
    property int alignment: Qt.AlignHCenter

    readonly property bool hasStress: stress.hasStress
    readonly property string stressedText: stress.stressedText

    signal hasStressReported(bool hasStress)

    readonly property bool standard: root.displayStyle === "standard"
    readonly property bool centred: root.alignment !== Qt.AlignLeft
    readonly property real margin: root.standard ? 8 : 0
    readonly property real marginY: root.standard ? 4 : 0
    readonly property color textColor: root.color.a > 0 ? root.color : (Tokens.dark ? "white" : Tokens.materialNeutralDarkest)

    // The room beside the line that the copy button and the spinner take.
    readonly property real sideWidth: (copyButton.visible ? copyButton.width + row.spacing : 0)
                                      + (spinner.visible ? spinner.width + row.spacing : 0)

    visible: stress.shown
    // From the line's own length, not from the width it was last given: a text that grows (the
    // stress arriving with its alternatives, a larger text size) asks for the room it needs and is
    // not wrapped into the width of the shorter one.
    implicitWidth: stress.shown ? root.lineWidth + root.sideWidth + 2 * root.margin : 0
    // The line's width on one line, measured in the font the learner's text size gives it.
    readonly property real lineWidth: Math.ceil(lineMetrics.advanceWidth) + 1
    implicitHeight: stress.shown ? row.implicitHeight + 2 * root.marginY : 0

    WordStressWidgetState {
        id: stress
        word: root.word
        showLoading: root.showLoading
        showCopyButton: root.showCopyButton
        onHasStressReported: hasStress => root.hasStressReported(hasStress)
    }
    Component.onCompleted: stress.start()
    TextMetrics {
        id: lineMetrics
        font: label.font
        text: label.text
    }

    Row {
        id: row
        // The word views set the widget's own `visible`; the line follows `shown` itself, so it
        // never draws (or takes a tap) over the view where the widget takes no room.
        visible: stress.shown
        x: root.centred ? Math.max(root.margin, (root.width - row.width) / 2) : root.margin
        y: root.marginY
        spacing: 8

        TextEdit {
            id: label
            objectName: "stressText"
            anchors.verticalCenter: parent.verticalCenter
            readOnly: true
            selectByMouse: true
            text: stress.displayText
            font.family: WordWidgetRules.russianFontFamily
            font.pixelSize: root.fontSize
            font.weight: stress.textMode === "stressed" ? (root.standard ? Font.DemiBold : Font.Medium) : Font.Normal
            color: stress.textMode === "stressed" && root.standard ? Tokens.primary : root.textColor
            opacity: stress.textMode === "loading" ? 0.6 : 1
            horizontalAlignment: root.centred ? TextEdit.AlignHCenter : TextEdit.AlignLeft
            // Centred, the line is as long as its text and at most the widget's width; a phrase
            // longer than that wraps in it.
            wrapMode: TextEdit.Wrap
            width: root.centred && root.width > 0
                   ? Math.max(0, Math.min(root.lineWidth, root.width - 2 * root.margin - root.sideWidth))
                   : implicitWidth
        }
        Item {
            id: copyButton
            objectName: "stressCopyButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: stress.copyVisible
            width: root.fontSize * 0.8
            height: root.fontSize * 0.8

            AppIcon {
                anchors.centerIn: parent
                name: "content_copy"
                size: root.fontSize * 0.8
                color: Tokens.primary
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: Qt.PointingHandCursor
                onClicked: stress.copyStressText()
            }
        }
        ProgressRing {
            id: spinner
            objectName: "stressSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: stress.spinnerVisible
            strokeWidth: 2
            width: root.fontSize * 0.8
            height: root.fontSize * 0.8
        }
    }
}
