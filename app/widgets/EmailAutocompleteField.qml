pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// An e-mail field without border or fill that proposes complete addresses in a list under it.
Item {
    id: root

    property alias text: field.text
    property string hintText: ""
    property font font: Qt.font({ pixelSize: 15, family: Tokens.fontFamily })
    property color textColor: Tokens.text
    property color hintColor: Tokens.secondaryText
    // The hint's own font; the text's unless a form sets a smaller one.
    property font hintFont: root.font
    property real contentPadding: 12
    // Left and right of the text; the content padding above and below it.
    property real horizontalPadding: root.contentPadding
    property alias domains: emailState.domains
    property color accentColor: KitPalette.color("emailAccent")

    readonly property int maxRows: 8
    readonly property real maxListHeight: 240
    readonly property real listGap: 4
    // A row's least height; an address too long for one line at a large text size goes on over
    // more, the row growing with it, so the domain to pick is never cut off.
    readonly property real rowHeight: 44
    readonly property real rowPadding: 8
    // The list stays inside the window, this far from its edge: under the field, or over it on a
    // short window or for a field low on the window, cut to the room it has and scrolling. The room is measured as the list opens and as the text changes.
    readonly property real windowEdge: 8
    property real roomBelow: root.maxListHeight
    property real roomAbove: 0
    // Over the field only when under it not even two rows (or the whole list) fit and there is
    // more room over it.
    readonly property real wantedHeight: Math.min(root.maxListHeight, Math.min(emailState.suggestions.length, root.maxRows) * root.rowHeight)
    readonly property bool listAbove: root.roomBelow < Math.min(root.wantedHeight, 2 * root.rowHeight) && root.roomAbove > root.roomBelow
    function measureRoom() {
        const window = root.Window.window
        if (!window)
            return
        const top = root.mapToItem(null, 0, 0).y
        root.roomBelow = Math.max(0, window.height - top - root.height - root.listGap - root.windowEdge)
        root.roomAbove = Math.max(0, top - root.listGap - root.windowEdge)
    }
    readonly property string atSignPath: "M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10h5v-2h-5c-4.34 0-8-3.66-8-8s3.66-8 8-8 8 3.66 8 8v1.43c0 .79-.71 1.57-1.5 1.57s-1.5-.78-1.5-1.57V12c0-2.76-2.24-5-5-5s-5 2.24-5 5 2.24 5 5 5c1.38 0 2.64-.56 3.54-1.47.65.89 1.77 1.47 2.96 1.47 1.97 0 3.5-1.6 3.5-3.57V12c0-5.52-4.48-10-10-10zm0 13c-1.66 0-3-1.34-3-3s1.34-3 3-3 3 1.34 3 3-1.34 3-3 3z"

    implicitWidth: 280
    implicitHeight: field.implicitHeight

    EmailAutocompleteState {
        id: emailState
        // The list is up while the field has the focus and there is something to propose.
        onShownChanged: {
            root.measureRoom()
            if (emailState.shown)
                list.open()
            else
                list.close()
        }
    }

    // The address replaces the text by editing it, as typing does: assigning `text` would drop
    // the caller's binding, and the field would no longer follow the text it was given.
    function pick(address: string) {
        field.remove(0, field.length)
        field.insert(0, address)
        field.cursorPosition = address.length
        emailState.hide()
        field.focus = false
    }

    TextField {
        id: field
        objectName: "emailField"
        anchors.fill: parent
        background: null
        padding: root.contentPadding
        leftPadding: root.horizontalPadding
        rightPadding: root.horizontalPadding
        color: root.textColor
        font: root.font
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onTextChanged: {
            root.measureRoom()
            emailState.update(field.text, field.activeFocus)
        }
        Text {
            objectName: "emailHint"
            x: field.leftPadding
            y: field.topPadding
            width: field.width - field.leftPadding - field.rightPadding
            height: field.height - field.topPadding - field.bottomPadding
            visible: field.length === 0 && field.preeditText.length === 0
            text: root.hintText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: field.verticalAlignment
            color: root.hintColor
            font: root.hintFont
        }
        // Escape closes the list (and goes no further); without a list it is the page's.
        Keys.onEscapePressed: event => {
            event.accepted = list.opened
            emailState.clear()
        }
        onActiveFocusChanged: {
            if (field.activeFocus)
                emailState.focusGained()
            else
                emailState.focusLost()
        }
    }

    // The proposals: a card 4 below the field (or above it, for the room), as wide as it, at most 240 high (it scrolls), with
    // the first 8 proposals, each an at-sign and the address (on a second line too when it is long). A press anywhere but on
    // the list or the field closes it, and that press goes on to what lies there.
    Popup {
        id: list
        objectName: "emailSuggestions"
        y: root.listAbove ? -root.listGap - list.height : root.height + root.listGap
        width: root.width
        padding: 0
        focus: false
        modal: false
        closePolicy: Popup.CloseOnPressOutsideParent
        // Closed by a press outside while still meant to be up: the list is dismissed.
        onClosed: {
            if (emailState.shown)
                emailState.clear()
        }
        // The theme's card colour and border, over a soft shadow. (No ids here: the background is
        // a deferred property. The background lies at the popup's origin, so the shadow can follow
        // it as its own parent.)
        background: Item {
            ShadowOf {
                target: parent
                shadow: ({color: Tokens.shadow, x: 0, y: 4, blur: 12, spread: 0})
                cornerRadius: Tokens.radiusSmall
            }
            Rectangle {
                anchors.fill: parent
                radius: Tokens.radiusSmall
                color: KitPalette.color("emailPanel", Tokens.dark)
                border.color: KitPalette.color("emailPanelBorder", Tokens.dark)
                border.width: Tokens.borderWidth
            }
        }
        ListView {
            id: rows
            objectName: "emailSuggestionList"
            implicitHeight: Math.min(contentHeight, root.maxListHeight, root.listAbove ? root.roomAbove : root.roomBelow)
            width: parent ? parent.width : 0
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            model: Math.min(emailState.suggestions.length, root.maxRows)
            delegate: ItemDelegate {
                id: row
                required property int index
                readonly property string modelData: emailState.suggestions[row.index] ?? ""
                width: ListView.view.width
                height: Math.max(root.rowHeight, address.implicitHeight + 2 * root.rowPadding)
                padding: 0
                text: row.modelData
                focusPolicy: Qt.NoFocus
                onClicked: root.pick(row.modelData)
                // On the list's own colour (the style's fill is its light base, under which the
                // dark theme's text cannot be read), tinted while pressed.
                background: Rectangle {
                    color: row.down ? Tokens.alpha(root.accentColor, 0.1) : "transparent"
                }
                // Nothing of the style's own: the at-sign and the address lie on the row itself.
                contentItem: Item {}
                // A picture rather than a shape, so the list's clip holds on every renderer.
                Image {
                    objectName: "atSign"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    sourceSize.width: 20
                    sourceSize.height: 20
                    source: "data:image/svg+xml;base64," + Qt.btoa(
                                "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path fill='"
                                + root.accentColor.toString().slice(0, 7) + "' d='" + root.atSignPath + "'/></svg>")
                }
                Text {
                    id: address
                    objectName: "proposedAddress"
                    x: 48
                    width: parent.width - 48 - 16
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: row.modelData
                    wrapMode: Text.WrapAnywhere
                    font: root.font
                    color: KitPalette.color("emailPanelText", Tokens.dark)
                }
                Rectangle {
                    objectName: "rowDivider"
                    visible: row.index < rows.count - 1
                    x: 48
                    width: row.width - 48 - 16
                    y: row.height - height
                    height: 1
                    color: KitPalette.color("emailPanelBorder", Tokens.dark)
                }
            }
        }
    }
}
