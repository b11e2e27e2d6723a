import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// A bottom sheet of the reader over black at 60 %: a grab handle, a title row with its icon (an
// icon-font name, bare or on a tinted tile), an optional line under the title and a close button,
// a divider, and the sheet's content below (at most `heightShare` of the window). A long drag or a
// quick swipe down anywhere on the sheet, the title row's buttons included, takes the sheet away;
// a drag in a list of the content that scrolls, or in a text field, stays theirs.
Popup {
    id: sheet

    property string title: ""
    property string icon: ""
    property real heightShare: 0.7
    property string subtitle: ""
    property string subtitleName: sheet.objectName + "Subtitle"
    property color subtitleColor: Tokens.secondaryText
    // The icon on a rounded square of the primary colour at 10 %.
    property bool iconTile: false
    property real cornerRadius: Tokens.radiusXLarge
    property color sheetColor: Tokens.card
    // The grab handle above the title row; the title's, the close button's and the divider's colours.
    property bool showHandle: true
    property color titleColor: Tokens.text
    property color closeTone: Tokens.text
    property color dividerColor: Tokens.border
    // A shadow map {color, x, y, blur, spread} for the sheet's box, or null.
    property var shadow: null
    default property alias content: body.data
    // Buttons of the title row, before its close button.
    property alias titleActions: actionsRow.data
    // With a value of 0 or more, the sheet is only as high as that content needs, up to its share.
    property real fitContentHeight: -1
    // How far a drag on the sheet's own content (a grip of its own) has moved it down.
    property real contentDragOffset: 0
    // Slide in from the bottom and out again over these times (no slide at 0).
    property int enterDuration: 0
    property int exitDuration: 0
    // False while a popup of the sheet's own stands over it: a drag there is that popup's, and
    // the sheet under it neither follows nor closes.
    property bool takesDrags: true

    // The title row's close button was pressed (the sheet closes right after).
    signal closeTapped()

    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : 0
    height: sheet.fitContentHeight < 0 ? (parent ? parent.height : 0) * sheet.heightShare
            : Math.min((parent ? parent.height : 0) * sheet.heightShare,
                       frame.implicitHeight + sheet.fitContentHeight + sheet.topPadding + sheet.bottomPadding)
    x: 0
    y: (parent ? parent.height : 0) - sheet.height + grip.offset + sheet.contentDragOffset
    padding: Tokens.spacingLarge
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
    enter: sheet.enterDuration > 0 ? slideIn : null
    exit: sheet.exitDuration > 0 ? slideOut : null

    Transition {
        id: slideIn
        NumberAnimation {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            to: (sheet.parent ? sheet.parent.height : 0) - sheet.height
            duration: sheet.enterDuration
            easing.type: Easing.OutCubic
        }
    }
    Transition {
        id: slideOut
        NumberAnimation {
            property: "y"
            to: sheet.parent ? sheet.parent.height : 0
            duration: sheet.exitDuration
            easing.type: Easing.InCubic
        }
    }
    background: Item {
        ShadowOf {
            visible: sheet.shadow !== null
            target: parent
            shadow: sheet.shadow !== null ? sheet.shadow : ({color: "transparent", x: 0, y: 0, blur: 0, spread: 0})
            cornerRadius: sheet.cornerRadius
        }
        Rectangle {
            anchors.fill: parent
            radius: sheet.cornerRadius
            color: sheet.sheetColor
            // Rounded at the top only: the sheet stands on the window's bottom edge.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
    }

    ColumnLayout {
        id: frame
        anchors.fill: parent
        spacing: Tokens.spacingMedium

        Rectangle {
            objectName: sheet.objectName + "Handle"
            visible: sheet.showHandle
            Layout.alignment: Qt.AlignHCenter
            width: Tokens.actionButtonSize
            height: Tokens.spacingTiny
            radius: Tokens.radiusPill
            color: Tokens.border
        }
        RowLayout {
            id: titleRow
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Rectangle {
                visible: sheet.icon.length > 0
                implicitWidth: sheet.iconTile ? iconGlyph.size + 2 * Tokens.spacingSmall : iconGlyph.size
                implicitHeight: implicitWidth
                radius: Tokens.radiusMedium
                color: sheet.iconTile ? Tokens.alpha(Tokens.primary, 0.1) : "transparent"
                AppIcon {
                    id: iconGlyph
                    objectName: sheet.objectName + "Icon"
                    anchors.centerIn: parent
                    name: sheet.icon.length > 0 ? sheet.icon : "more_horiz"
                    size: sheet.iconTile ? Tokens.iconSizeLarge : Tokens.fontSizeTitle + 4
                    color: Tokens.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: sheet.title
                    color: sheet.titleColor
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                }
                Text {
                    objectName: sheet.subtitleName
                    visible: sheet.subtitle.length > 0
                    Layout.fillWidth: true
                    text: sheet.subtitle
                    color: sheet.subtitleColor
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                }
            }
            Row {
                id: actionsRow
                spacing: Tokens.spacingTiny
            }
            KitToolButton {
                objectName: sheet.objectName + "Close"
                iconName: "close"
                tone: sheet.closeTone
                onClicked: {
                    sheet.closeTapped();
                    sheet.close();
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            height: Tokens.borderWidth
            color: sheet.dividerColor
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // Under the whole sheet: its buttons and rows keep their taps.
    EpubSheetGrip {
        id: grip
        objectName: sheet.objectName + "Grip"
        sheet: sheet
        enabled: sheet.takesDrags
        scope: frame
        margin: sheet.padding
        x: frame.x
        y: frame.y
        width: frame.width
        height: frame.height
    }
}
