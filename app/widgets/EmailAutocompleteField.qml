pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// An e-mail field without border or fill that proposes mail domains in a list under it.
Item {
    id: root

    property alias text: field.text
    property string hintText: ""
    property font font: Qt.font({ pixelSize: 15, family: Tokens.fontFamily })
    property color textColor: Tokens.text
    property color hintColor: Tokens.secondaryText
    property real contentPadding: 12
    property alias domains: emailState.domains

    implicitWidth: 280
    implicitHeight: field.implicitHeight

    EmailAutocompleteState { id: emailState }

    function pick(address: string) {
        field.text = address
        field.cursorPosition = address.length
        emailState.clear()
        field.focus = false
    }

    TextField {
        id: field
        objectName: "emailField"
        anchors.fill: parent
        background: null
        padding: root.contentPadding
        placeholderText: root.hintText
        placeholderTextColor: root.hintColor
        color: root.textColor
        font: root.font
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onTextChanged: emailState.update(field.text, field.activeFocus)
        onActiveFocusChanged: {
            if (field.activeFocus)
                emailState.focusGained(field.text)
            else
                emailState.focusLost()
        }
    }

    Popup {
        id: list
        objectName: "emailSuggestions"
        y: root.height
        width: root.width
        padding: 0
        focus: false
        modal: false
        closePolicy: Popup.NoAutoClose
        visible: emailState.suggestions.length > 0
        background: Rectangle {
            color: Tokens.card
            radius: Tokens.radiusSmall
            border.color: Tokens.border
        }
        ListView {
            objectName: "emailSuggestionList"
            implicitHeight: Math.min(contentHeight, 240)
            width: parent ? parent.width : 0
            clip: true
            model: emailState.suggestions
            delegate: ItemDelegate {
                id: row
                required property string modelData
                width: ListView.view.width
                text: row.modelData
                font: root.font
                focusPolicy: Qt.NoFocus
                onClicked: root.pick(row.modelData)
            }
        }
    }
}
