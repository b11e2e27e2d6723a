pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Terms
import Zorkamo.Settings

// "/about": the brand header, the developer's letter, the update check, the registration record,
// the agreements and the contact channels. Fifteen quick taps on the logo ask for the developer
// access code.
AppPage {
    id: root
    objectName: "aboutPage"

    required property AboutController controller
    required property RouteContext route

    readonly property color cardColor: Tokens.card
    readonly property color mutedText: Tokens.alpha(Tokens.secondaryText, 0.8)

    // A rounded card with a primary icon, a title, an optional subtitle and a chevron.
    component InfoTile: Rectangle {
        id: tile
        required property string icon
        required property string title
        property string subtitle: ""
        property bool compact: false
        signal tapped()

        // Grows when a narrow phone breaks the title over two lines.
        implicitHeight: Math.max(tile.compact ? 56 : 68, tileRow.implicitHeight + 2 * Tokens.spacingSmall)
        radius: Tokens.radiusLarge
        color: root.cardColor
        border.color: Tokens.border
        border.width: Tokens.borderWidth

        // The press ripple: an ink spreading from where the press landed, cut to the corners.
        InkRipple {
            id: tileInk
            anchors.fill: parent
            radius: tile.radius
            color: Tokens.alpha(Tokens.primary, 0.12)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadTileInk
            NumberAnimation { target: tileInk; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: tileInk; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation { id: fadeTileInk; target: tileInk; property: "opacity"; to: 0; duration: Tokens.durationMedium }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => {
                fadeTileInk.stop()
                tileInk.center = Qt.point(mouse.x, mouse.y)
                spreadTileInk.restart()
            }
            onReleased: fadeTileInk.restart()
            onCanceled: fadeTileInk.restart()
            onClicked: tile.tapped()
        }
        RowLayout {
            id: tileRow
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingMedium
            spacing: Tokens.spacingMedium
            Rectangle {
                implicitWidth: tile.compact ? 32 : 40
                implicitHeight: implicitWidth
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.primary, 0.12)
                AccountIcon { anchors.centerIn: parent; name: tile.icon; size: tile.compact ? 18 : 22; color: Tokens.primary }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: tile.title
                    // The tile's name, whole: a half-width tile on a narrow phone breaks it.
                    wrapMode: Text.Wrap
                    font.pixelSize: tile.compact ? Tokens.fontSizeSmall : Tokens.fontSizeBody
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    Layout.fillWidth: true
                    visible: tile.subtitle.length > 0
                    text: tile.subtitle
                    elide: Text.ElideRight
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: root.mutedText
                }
            }
            AccountIcon { name: "chevron"; size: Tokens.iconSizeSmall; color: root.mutedText }
        }
    }

    // A square contact button: an icon over a small label.
    component ContactButton: Rectangle {
        id: contact
        required property string icon
        required property string label
        // A glyph of the icon font in place of the drawn icon.
        property string glyph: ""
        signal tapped()

        width: 75
        height: 75
        radius: Tokens.radiusLarge
        color: root.cardColor
        border.color: Tokens.border
        border.width: Tokens.borderWidth
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Tokens.alpha(Tokens.primary, 0.08)
            opacity: contactPress.pressed ? 1 : 0
        }
        MouseArea { id: contactPress; anchors.fill: parent; onClicked: contact.tapped() }
        Column {
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            AccountIcon { anchors.horizontalCenter: parent.horizontalCenter; visible: contact.glyph.length === 0; name: contact.icon; size: 24; color: Tokens.primary }
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; visible: contact.glyph.length > 0; name: contact.glyph; size: 24; color: Tokens.primary }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: contact.label
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
        }
    }

    appBar.objectName: "appBar"
    title: "关于Zorkamo"

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentHeight: body.implicitHeight + 2 * Tokens.spacingXLarge

        ColumnLayout {
            id: body
            x: (scroller.width - width) / 2
            y: Tokens.spacingXLarge
            width: Math.min(scroller.width - 2 * Tokens.spacingLarge, 1000)
            spacing: Tokens.spacingLarge

            // Brand header.
            Item {
                objectName: "aboutLogo"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 100
                implicitHeight: 100
                // The soft primary shadow under the logo.
                Item { id: logoBox; anchors.fill: parent }
                ShadowOf {
                    target: logoBox
                    cornerRadius: Tokens.radiusXLarge
                    shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 6, blur: 20, spread: 0})
                }
                ShapedImage {
                    id: logo
                    anchors.fill: parent
                    visible: logo.status === ShapedImage.Ready
                    source: AppBarFactory.logoSource
                    shape: ShapedImage.RoundedRectangle
                    radius: Tokens.radiusXLarge
                    fillMode: ShapedImage.Cover
                }
                Rectangle {
                    anchors.fill: parent
                    visible: logo.status !== ShapedImage.Ready
                    radius: Tokens.radiusXLarge
                    color: Tokens.primary
                    AccountIcon { anchors.centerIn: parent; name: "globe"; size: 48; color: "white" }
                }
                TapHandler { onTapped: root.controller.onLogoTap() }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Zorkamo"
                font.pixelSize: 28
                font.weight: Font.Black
                font.family: Tokens.fontFamily
                color: Tokens.dark ? "white" : "#1A1A1A"
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: versionText.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: versionText.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.12)
                Text {
                    id: versionText
                    objectName: "versionPill"
                    anchors.centerIn: parent
                    text: "Version " + root.controller.appVersion
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.primary
                }
            }

            // The letter.
            Rectangle {
                objectName: "letterCard"
                Layout.fillWidth: true
                implicitHeight: letter.implicitHeight + 2 * Tokens.spacingXLarge
                radius: Tokens.radiusXLarge
                color: root.cardColor
                border.color: Tokens.border
                border.width: Tokens.borderWidth
                ColumnLayout {
                    id: letter
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingXLarge
                    spacing: Tokens.spacingMedium
                    // The envelope in the colour-emoji face, the heading's words in the text face.
                    RowLayout {
                        spacing: Tokens.spacingSmall
                        Text {
                            objectName: "letterEmoji"
                            text: "\u2709\uFE0F"
                            textFormat: Text.PlainText
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: Tokens.emojiFontFamily
                        }
                        Text {
                            text: "致用户的一封信"
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "亲爱的朋友：\n\n" + root.controller.letterGreeting
                              + "\n\n我必须坦诚，Zorkamo目前并不完美，在功能和体验上或许还存在一些不足。但我从未停止过改进的脚步，每一个版本都在努力修正错误，打磨细节。"
                              + "\n\n感谢你的包容与支持，愿Zorkamo能成为你俄语路上的温暖陪伴。"
                        wrapMode: Text.Wrap
                        lineHeight: 1.3
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: "—— Zorkamo开发者"
                        font.pixelSize: Tokens.fontSizeSmall
                        font.bold: true
                        font.italic: true
                        font.family: Tokens.fontFamily
                        color: Tokens.primary
                    }
                }
            }

            // Information tiles.
            InfoTile {
                objectName: "updateTile"
                Layout.fillWidth: true
                icon: "update"
                title: "检查版本更新"
                subtitle: "当前已是最新版本"
                onTapped: root.controller.startCheckUpdate()
            }
            InfoTile {
                objectName: "beianTile"
                Layout.fillWidth: true
                icon: "shield"
                title: "备案信息查询"
                subtitle: root.controller.recordFilingNumber
                onTapped: root.controller.openBeianInfo()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                InfoTile {
                    objectName: "agreementTile"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    compact: true
                    icon: "document"
                    title: "服务协议"
                    onTapped: root.controller.openUserAgreement()
                }
                InfoTile {
                    objectName: "privacyTile"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    compact: true
                    icon: "lock"
                    title: "隐私政策"
                    onTapped: root.controller.openPrivacyPolicy()
                }
            }

            // Contact.
            Text {
                Layout.topMargin: Tokens.spacingSmall
                text: "联系与合作"
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: root.mutedText
            }
            Flow {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                ContactButton { objectName: "websiteButton"; icon: "globe"; label: "官网"; onTapped: root.controller.openOfficialWebsite() }
                ContactButton { objectName: "groupButton"; icon: "group"; label: "QQ群"; onTapped: root.controller.openQQGroup() }
                ContactButton { objectName: "serviceButton"; icon: "chat"; glyph: "support_agent"; label: "客服"; onTapped: root.controller.openCustomerService() }
                ContactButton { objectName: "cooperationButton"; icon: "briefcase"; label: "合作"; onTapped: root.controller.openBusinessCooperation() }
            }

            // Footer.
            Column {
                Layout.fillWidth: true
                Layout.topMargin: Tokens.spacingLarge
                spacing: Tokens.spacingTiny
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller.legalNotice
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.alpha(Tokens.secondaryText, 0.5)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "用心做好每一款俄语学习工具"
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.alpha(Tokens.secondaryText, 0.5)
                }
            }
        }
    }

    Connections {
        target: root.controller
        function onPasswordDialogChanged() {
            if (root.controller.passwordDialogOpen)
                passwordDialog.open()
            else
                passwordDialog.close()
        }
    }

    // The developer access code.
    Popup {
        id: passwordDialog
        objectName: "passwordDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(360, root.width - 2 * Tokens.spacingXLarge)
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        padding: Tokens.spacingXLarge
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.4) }
        onOpened: {
            codeField.text = ""
            codeField.forceActiveFocus()
        }
        onClosed: root.controller.closePasswordDialog()
        background: Rectangle { radius: Tokens.radiusXLarge; color: root.cardColor; border.color: Tokens.border }

        ColumnLayout {
            width: passwordDialog.availableWidth
            spacing: Tokens.spacingMedium
            Text {
                text: "开发者入口"
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Text {
                Layout.fillWidth: true
                text: "请输入密码以进入开发者日志页面"
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
            Text {
                text: "密码"
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
            TextField {
                id: codeField
                objectName: "accessCodeField"
                Layout.fillWidth: true
                placeholderText: "请输入6位数字密码"
                // The dialog's colours in the dark theme (the style's field is a light patch there).
                palette.base: Tokens.dark ? Tokens.card : undefined
                palette.text: Tokens.dark ? Tokens.text : undefined
                placeholderTextColor: Tokens.secondaryText
                echoMode: TextInput.Password
                passwordCharacter: "\u2022"
                maximumLength: 6
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                font.family: Tokens.fontFamily
                onAccepted: root.controller.verifyPassword(codeField.text)
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                // Neither button takes the keys from the field: after a wrong code the next try is
                // typed straight away (Enter sends it, Escape closes).
                KitButton {
                    objectName: "cancelButton"
                    text: "取消"
                    kind: "text"
                    tone: Tokens.secondaryText
                    focusPolicy: Qt.NoFocus
                    onClicked: root.controller.closePasswordDialog()
                }
                KitButton {
                    objectName: "confirmButton"
                    text: "确认"
                    kind: "filled"
                    focusPolicy: Qt.NoFocus
                    onClicked: root.controller.verifyPassword(codeField.text)
                }
            }
        }
    }
}
