import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// The one search field: reports the text and button presses to its page, which runs the search.
Item {
    id: root

    required property string initialText
    required property string hintText
    required property bool showSearchButton
    required property bool showRefreshButton
    property real barHeight: 56
    // The outer spacing left and right of the box; a host with its own padding (a narrow side
    // column) passes less, so the hint keeps its room.
    property real horizontalMargin: Tokens.spacingXLarge
    // The outer spacing above and below the box.
    property real verticalMargin: Tokens.spacingMedium
    property alias field: input

    signal changed(string text)
    signal submitted()
    // After the clear button has emptied the field (then `changed` with "").
    signal clear()
    // The refresh button.
    signal refresh()

    implicitHeight: root.barHeight + 2 * root.verticalMargin
    implicitWidth: 400

    SearchBarState {
        id: state
        initialText: root.initialText
        onChanged: text => root.changed(text)
        onSubmitted: root.submitted()
        onCleared: root.clear()
        onEmptyField: input.clear()
        onDropFocus: input.focus = false
        onInitialTextChanged: {
            const s = state.syncField(input.text, input.activeFocus, input.selectionStart, input.selectionEnd)
            if (s.replace) {
                input.text = s.text
                input.select(s.selectionStart, s.selectionEnd)
            }
        }
    }

    Item {
        id: box
        objectName: "searchBox"
        anchors.fill: parent
        anchors.leftMargin: root.horizontalMargin
        anchors.rightMargin: root.horizontalMargin
        anchors.topMargin: root.verticalMargin
        anchors.bottomMargin: root.verticalMargin
        scale: input.activeFocus ? 1.02 : 1.0
        Behavior on scale { NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
        // The focus glow's strength, 0 unfocused to 1 focused, on the same 200 ms as the scale.
        property real glow: input.activeFocus ? 1 : 0
        Behavior on glow { NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }

        // The drop shadow, the focus glow in the primary colour and the top highlight.
        ShadowOf {
            target: surface
            shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.15 : 0.08), x: 0, y: 4, blur: 16, spread: 0})
            cornerRadius: surface.radius
        }
        ShadowOf {
            visible: box.glow > 0
            target: surface
            shadow: ({color: Tokens.alpha(Tokens.primary, 0.2 * box.glow), x: 0, y: 6, blur: 20, spread: 0})
            cornerRadius: surface.radius
        }
        ShadowOf {
            target: surface
            shadow: ({color: Tokens.alpha("white", Tokens.dark ? 0.05 : 0.8), x: 0, y: -2, blur: 8, spread: 0})
            cornerRadius: surface.radius
        }
        // Top left to bottom right.
        GradientSurface {
            id: surface
            objectName: "searchBoxSurface"
            anchors.fill: parent
            radius: Tokens.radiusXLarge
            colors: [KitPalette.color("searchBarTop", Tokens.dark), KitPalette.color("searchBarBottom", Tokens.dark)]
            borderWidth: input.activeFocus ? 2 : 1
            borderColor: input.activeFocus ? Tokens.alpha(Tokens.primary, 0.3)
                                           : KitPalette.color("searchBarBorder", Tokens.dark)
        }

        RowLayout {
            anchors.fill: parent
            anchors.rightMargin: Tokens.spacingSmall
            spacing: 0

            AppIcon {
                objectName: "searchIcon"
                // 16 of inner spacing on either side of the symbol.
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                name: "search"
                size: 22
                // Switched at once on focus; only the scale and the glow take their 200 ms.
                color: input.activeFocus ? Tokens.primary : KitPalette.color("searchBarIcon", Tokens.dark)
            }
            TextField {
                id: input
                objectName: "searchField"
                Layout.fillWidth: true
                // The field takes the room the symbol and the buttons leave, whatever its text.
                // Its style's width follows the text and the hint, and the hint follows the room,
                // which until the row is laid out is that same width.
                implicitWidth: 0
                // Set once: a later initial text goes through the state's rule, which keeps the
                // cursor of a focused field (a binding would put it at the end).
                Component.onCompleted: input.text = root.initialText
                // A hint wider than the field (a long one in a narrow window) is drawn by the
                // wrapping hint below instead, in two lines of the same face and size; where two
                // lines of that size would not hold it (a phone at a large text size), smaller.
                readonly property bool hintFits: hintMetrics.advanceWidth <= input.width - input.leftPadding - input.rightPadding + 0.5
                placeholderText: input.hintFits ? root.hintText : ""
                placeholderTextColor: KitPalette.color("searchBarHint", Tokens.dark)
                color: KitPalette.color("searchBarText", Tokens.dark)
                font.pixelSize: Tokens.fontSizeMedium
                // Typed text at 500; the hint, which shows only while the field is empty, at 400.
                font.weight: input.text.length > 0 || input.preeditText.length > 0 ? Font.Medium : Font.Normal
                font.family: Tokens.fontFamily
                background: null
                // Only the vertical inset: the symbol's box and the buttons' margins keep the text
                // off its neighbours.
                topPadding: Tokens.spacingLarge
                bottomPadding: Tokens.spacingLarge
                leftPadding: 0
                rightPadding: 0
                // The input method keeps suggesting but learns nothing from what is typed here.
                inputMethodHints: Qt.ImhSensitiveData
                EnterKey.type: Qt.EnterKeySearch
                onTextEdited: state.edited(input.text, input.preeditText.length > 0)
                onAccepted: state.submit(input.text)

                TextMetrics {
                    id: hintMetrics
                    font: input.font
                    text: root.hintText
                }
                Text {
                    objectName: "wrappedHint"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: input.leftPadding
                    anchors.rightMargin: input.rightPadding
                    // In the middle of the box and inside it, which a field enlarged by the text
                    // size outgrows (the row holds the field at the box's top).
                    y: (box.height - height) / 2 - input.y
                    height: Math.min(parent.height, box.height - Tokens.spacingSmall)
                    verticalAlignment: Text.AlignVCenter
                    visible: !input.hintFits && input.text.length === 0 && input.preeditText.length === 0
                    text: root.hintText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    // The lines the field's height holds: the size gives way before a line is cut
                    // (in a narrow column at a large text size, down to the smallest text).
                    fontSizeMode: Text.Fit
                    minimumPixelSize: Tokens.fontSizeMicro
                    elide: Text.ElideRight
                    lineHeight: 0.95
                    color: input.placeholderTextColor
                    font: input.font
                }
            }
            SearchActionButton {
                objectName: "clearButton"
                visible: input.text.length > 0
                tint: KitPalette.color("searchBarClear")
                iconName: "close"
                onPressed: state.clear()
            }
            SearchActionButton {
                objectName: "searchButton"
                visible: root.showSearchButton
                tint: Tokens.primary
                iconName: "search"
                isPrimary: true
                onPressed: state.submit(input.text)
            }
            SearchActionButton {
                objectName: "refreshButton"
                visible: root.showRefreshButton
                tint: Tokens.primary
                iconName: "refresh"
                onPressed: root.refresh()
            }
        }
    }
}
