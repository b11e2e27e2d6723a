import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Terms

// The tick box and "我已阅读并同意 《用户协议》 和 《隐私政策》"; only the box ticks, the titles open
// the documents.
RowLayout {
    id: root

    required property bool agreed
    // The weight of the two titles.
    property int linkWeight: Font.Bold
    signal toggled()
    signal userAgreement()
    signal privacyPolicy()

    spacing: 10

    Rectangle {
        objectName: "agreementBox"
        Layout.alignment: Qt.AlignTop
        implicitWidth: 18
        implicitHeight: 18
        radius: 5
        border.width: 1.5
        border.color: root.agreed ? Tokens.primary : Tokens.secondaryText
        color: root.agreed ? Tokens.primary : "transparent"
        // The fill, the border and the check mark change together.
        Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
        Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
        AccountIcon {
            anchors.centerIn: parent
            name: "check"
            size: 14
            color: "white"
            opacity: root.agreed ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        }
        TapHandler { onTapped: root.toggled() }
    }
    // The words in an item of their own: their height follows the width the row gives them (a
    // rich text laid straight into the row kept the height it had at its first, narrow width).
    Item {
        Layout.fillWidth: true
        implicitWidth: words.implicitWidth
        implicitHeight: words.height
        Text {
            id: words
            width: parent.width
            // Rich text, so the titles take their weight and no underline; the line height of 1.4
            // is the paragraph's own (the item's line height reaches only the last line of rich text).
            readonly property string linkStyle: "text-decoration:none; color:" + Tokens.primary + "; font-weight:" + root.linkWeight
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: "<div style=\"line-height:140%\">我已阅读并同意 <a href=\"user\" style=\"" + linkStyle + "\">《用户协议》</a> 和 <a href=\"privacy\" style=\"" + linkStyle + "\">《隐私政策》</a></div>"
            linkColor: Tokens.primary
            font.pixelSize: Tokens.fontSizeCaption
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
            onLinkActivated: link => link === "user" ? root.userAgreement() : root.privacyPolicy()
            HoverHandler { cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }
}
