import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Mine

// The guest's card in place of the user card: an invitation to sign in ("/login") or to register
// ("/register"). On a large screen it is one row with the two buttons stacked at its right end;
// otherwise the buttons follow the texts across the full width.
Rectangle {
    id: root
    objectName: "loginCtaCard"

    property bool large: false

    implicitHeight: (root.large ? wideRow.implicitHeight : narrowColumn.implicitHeight) + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: MineCardsStyle.panel(Tokens.dark)
    border.color: MineCardsStyle.panelBorder(Tokens.dark)

    component IconTile: Rectangle {
        implicitWidth: 52
        implicitHeight: 52
        radius: Tokens.radiusLarge
        color: Tokens.alpha(Tokens.primary, 0.12)
        KitIcon {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -3
            name: "person"
            size: 28
            color: Tokens.primary
        }
        Text {
            x: parent.width - width - 7
            y: 8
            text: "+"
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            color: Tokens.primary
        }
    }
    component Texts: ColumnLayout {
        spacing: Tokens.spacingTiny
        Text {
            objectName: "loginCtaTitle"
            Layout.fillWidth: true
            text: "登录以解锁完整体验"
            elide: Text.ElideRight
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.ExtraBold
            color: Tokens.text
        }
        Text {
            Layout.fillWidth: true
            text: "同步学习进度 · 智能复习曲线 "
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            color: Tokens.secondaryText
        }
    }
    component LoginButton: Rectangle {
        objectName: "loginButton"
        implicitHeight: Tokens.buttonHeight
        radius: Tokens.radiusPill
        color: Tokens.primary
        Text {
            anchors.centerIn: parent
            text: "一键登录"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Router.to(Routes.login)
        }
    }
    component RegisterButton: Rectangle {
        objectName: "registerButton"
        implicitHeight: Tokens.buttonHeight
        radius: Tokens.radiusPill
        color: "transparent"
        border.color: Tokens.primary
        border.width: 1.5
        Text {
            anchors.centerIn: parent
            text: "新用户注册"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            color: Tokens.primary
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Router.to(Routes.registerPage)
        }
    }

    RowLayout {
        id: wideRow
        visible: root.large
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingLarge
        IconTile {}
        Texts { Layout.fillWidth: true }
        ColumnLayout {
            spacing: Tokens.spacingSmall
            LoginButton { objectName: "loginButtonWide"; Layout.preferredWidth: 140 }
            RegisterButton { objectName: "registerButtonWide"; Layout.preferredWidth: 140 }
        }
    }

    ColumnLayout {
        id: narrowColumn
        visible: !root.large
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingLarge
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingLarge
            IconTile {}
            Texts { Layout.fillWidth: true }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            LoginButton { Layout.fillWidth: true; Layout.preferredWidth: 1 }
            RegisterButton { Layout.fillWidth: true; Layout.preferredWidth: 1 }
        }
    }
}
