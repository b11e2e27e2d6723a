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
        Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
        AccountIcon { anchors.centerIn: parent; name: "check"; size: 14; color: "white"; visible: root.agreed }
        TapHandler { onTapped: root.toggled() }
    }
    Text {
        Layout.fillWidth: true
        // Styled text for bold titles; rich text for another weight, with the line height of 1.4
        // as the paragraph's own (the item's line height reaches only the last line of rich text).
        readonly property bool rich: root.linkWeight !== Font.Bold
        readonly property string linkStyle: "text-decoration:none; color:" + Tokens.primary + "; font-weight:" + root.linkWeight
        textFormat: rich ? Text.RichText : Text.StyledText
        wrapMode: Text.Wrap
        lineHeight: rich ? 1 : 1.4
        text: rich
              ? "<div style=\"line-height:140%\">我已阅读并同意 <a href=\"user\" style=\"" + linkStyle + "\">《用户协议》</a> 和 <a href=\"privacy\" style=\"" + linkStyle + "\">《隐私政策》</a></div>"
              : "我已阅读并同意 <a href=\"user\"><b>《用户协议》</b></a> 和 <a href=\"privacy\"><b>《隐私政策》</b></a>"
        linkColor: Tokens.primary
        font.pixelSize: Tokens.fontSizeCaption
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
        onLinkActivated: link => link === "user" ? root.userAgreement() : root.privacyPolicy()
        HoverHandler { cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }
}
