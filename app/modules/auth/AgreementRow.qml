import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Terms

// The tick box and "我已阅读并同意 《用户协议》 和 《隐私政策》"; only the box ticks, the titles open
// the documents.
RowLayout {
    id: root

    required property bool agreed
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
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        lineHeight: 1.4
        text: "我已阅读并同意 <a href=\"user\"><b>《用户协议》</b></a> 和 <a href=\"privacy\"><b>《隐私政策》</b></a>"
        linkColor: Tokens.primary
        font.pixelSize: Tokens.fontSizeCaption
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
        onLinkActivated: link => link === "user" ? root.userAgreement() : root.privacyPolicy()
        HoverHandler { cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }
}
