import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The card of one view of the course: a header (badge, title and line) above the view's column.
// Alone on its route the card scrolls by itself; inside the course home it is laid out in full
// and the home scrolls.
Rectangle {
    id: root

    property bool embedded: false
    // A soft top-to-bottom shade of the card's own colour in place of the plain fill.
    property bool shaded: false
    property string icon: ""
    property string title: ""
    property string subtitle: ""
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    gradient: root.shaded ? shade : null
    border.width: Tokens.borderWidth
    border.color: Tokens.alpha(Tokens.border, 0.6)

    Gradient {
        id: shade
        GradientStop { position: 0; color: Tokens.card }
        GradientStop { position: 1; color: Qt.tint(Tokens.card, Tokens.alpha(Tokens.primary, Tokens.dark ? 0.08 : 0.05)) }
    }

    Flickable {
        id: scroller
        objectName: "viewScroller"
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: !root.embedded && scroller.contentHeight > scroller.height
        clip: !root.embedded
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: Tokens.spacingLarge

            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium

                GradientSurface {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: Tokens.radiusMedium
                    colors: [Tokens.primary, Tokens.secondary]
                    AppIcon {
                        objectName: "viewIcon"
                        anchors.centerIn: parent
                        name: root.icon
                        size: Tokens.iconSizeLarge
                        color: "white"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "viewTitle"
                        Layout.fillWidth: true
                        text: root.title
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.subtitle
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }

            ColumnLayout {
                id: body
                Layout.fillWidth: true
                spacing: Tokens.spacingLarge
            }
        }
    }
}
