import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Terms
import Zorkamo.Auth

// "/register": avatar, nickname, e-mail, password twice, the code with its send button, the
// optional invitation code, the agreement row and "立即注册". On large screens all of it sits in a
// card 500 wide; on phones the card holds the form, and the agreement and the button follow it.
AppPage {
    id: root

    appBar.visible: false
    hideBackButton: true

    required property RegisterController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen

    // A small action of the avatar picker: its colour at 10 % behind a 16-pixel icon and the label.
    component PillButton: Rectangle {
        id: pill
        required property string icon
        required property string label
        required property color tint
        // On the dark card the tint sinks into the pill's own faint fill: the label and its icon
        // take it lifted towards the theme's ink there.
        readonly property color ink: Tokens.dark ? Qt.tint(pill.tint, Tokens.alpha(Tokens.text, 0.4)) : pill.tint
        signal tapped()
        implicitWidth: pillRow.implicitWidth + 32
        implicitHeight: pillRow.implicitHeight + 12
        radius: height / 2
        color: Tokens.alpha(pill.tint, 0.1)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            AccountIcon { anchors.verticalCenter: parent.verticalCenter; name: pill.icon; size: 16; color: pill.ink }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: pill.label
                font.pixelSize: Tokens.fontSizeCaption
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
                color: pill.ink
            }
        }
        // The touch ripple, in the pill's colour, cut to its round ends.
        InkRipple {
            id: pillInk
            anchors.fill: parent
            radius: pill.radius
            color: Tokens.alpha(pill.tint, 0.2)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadPillInk
            NumberAnimation { target: pillInk; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: pillInk; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation { id: fadePillInk; target: pillInk; property: "opacity"; to: 0; duration: Tokens.durationMedium }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => {
                fadePillInk.stop()
                pillInk.center = Qt.point(mouse.x, mouse.y)
                spreadPillInk.restart()
            }
            onReleased: fadePillInk.restart()
            onCanceled: fadePillInk.restart()
            onClicked: pill.tapped()
        }
    }

    AppFileDialog {
        id: picker
        title: "选择图片"
        nameFilters: ["图片 (*.png *.jpg *.jpeg *.webp)"]
        onAccepted: root.controller.avatarPicked(picker.selectedFile)
    }
    Connections {
        target: root.controller
        function onAvatarPickRequested() { picker.open() }
    }

    // On large screens the back button and the pill stand over the page, 24 from the top and 32
    // from the sides, and the card scrolls under them; on phones the bar is the first row of the
    // scrolled column, 24 from the sides, with a 40-pixel back button.
    Item {
        id: overlay
        anchors.fill: parent
        z: 1
    }
    TopNavigation {
        id: top
        objectName: "registerNavigation"
        parent: root.large ? overlay : page
        x: root.large ? Tokens.spacingHuge : column.x
        y: root.large ? Tokens.spacingXXLarge : page.topPadding + page.offset
        width: parent.width - 2 * top.x
        backSize: root.large ? 44 : 40
        pillOnTop: root.large
        question: "已有账号? "
        action: "立即登录"
        actionWeight: Font.DemiBold
        onActionTapped: Router.to(Routes.login)
    }

    // One scroll view over the whole page, its content centred while it is shorter than the
    // view. On large screens one card holds everything, 40 inside its edges, 32 above and below.
    // On phones the column is 24 from the sides and 16 from the top and bottom: the bar, the
    // welcome, the card with the form alone (20 inside), then the agreement and the button.
    Flickable {
        id: scroller
        objectName: "registerScroller"
        anchors.fill: parent
        contentHeight: page.height
        clip: true
        Item {
            id: page
            readonly property real topPadding: root.large ? 32 : 16
            readonly property real bottomPadding: root.large ? 32 : 16
            // The bar's height and the gap under it, on phones.
            readonly property real barSpace: root.large ? 0 : top.height + Tokens.spacingXLarge
            readonly property real contentHeight: page.topPadding + page.barSpace + (root.large ? 2 * card.padding : 0)
                                                  + column.height + (root.large ? 0 : 20) + page.bottomPadding
            readonly property real offset: Math.max(0, (scroller.height - page.contentHeight) / 2)
            width: scroller.width
            height: Math.max(page.contentHeight, scroller.height)
            Rectangle {
                id: card
                objectName: "registerCard"
                readonly property real padding: root.large ? 40 : 20
                x: column.x - (root.large ? card.padding : 0)
                y: root.large ? column.y - card.padding : column.y + form.y - card.padding
                width: column.width + (root.large ? 2 * card.padding : 0)
                height: root.large ? column.height + 2 * card.padding : form.height + 2 * card.padding
                radius: Tokens.radiusXXLarge
                color: Tokens.card
                border.color: Tokens.border
            }
            Column {
                id: column
                x: root.large ? (page.width - column.width) / 2 : 24
                y: page.offset + page.topPadding + page.barSpace + (root.large ? card.padding : 0)
                width: root.large ? 500 - 2 * card.padding : page.width - 2 * 24
                spacing: 0

                WelcomeSection {
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: "创建账号"
                    subtitle: root.large ? "开始您的俄语学习之旅" : ""
                    logoSize: root.large ? 72 : 56
                }
                Item { width: 1; height: root.large ? 32 : 20 + card.padding }

                ColumnLayout {
                    id: form
                    objectName: "registerForm"
                    x: root.large ? 0 : card.padding
                    width: column.width - 2 * form.x
                    spacing: root.large ? Tokens.spacingXLarge : Tokens.spacingLarge

                    // Avatar: the header, the preview, 12 below it the pills, and 20 before the
                    // nickname.
                    ColumnLayout {
                        Layout.fillWidth: true
                        // Without it the column stops at its children's widths (none of them
                        // fills), and the preview would not stand in the middle.
                        Layout.maximumWidth: Infinity
                        Layout.bottomMargin: Tokens.spacingXLarge
                        spacing: Tokens.spacingMedium
                        RowLayout {
                            Text { text: "头像"; font.pixelSize: Tokens.fontSizeLabel; font.weight: Font.DemiBold; font.family: Tokens.fontFamily; color: Tokens.text }
                            Rectangle {
                                implicitWidth: optional.implicitWidth + 12
                                implicitHeight: 18
                                radius: height / 2
                                color: Tokens.alpha(Tokens.secondaryText, 0.15)
                                Text { id: optional; anchors.centerIn: parent; text: "可选"; font.pixelSize: Tokens.fontSizeMicro; font.family: Tokens.fontFamily; color: Tokens.secondaryText }
                            }
                        }
                        Item {
                            id: preview
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 88
                            implicitHeight: 88
                            readonly property bool picked: root.controller.avatarPath.length > 0
                            // The placeholder takes the nickname of the moment the preview changes
                            // (a picked or cleared picture, a theme switch, a switch of layout),
                            // not every keystroke.
                            property string placeholderName: ""
                            function takeName() { preview.placeholderName = root.controller.nickname }
                            Component.onCompleted: preview.takeName()
                            Connections {
                                target: root.controller
                                function onAvatarPathChanged() { preview.takeName() }
                            }
                            Connections {
                                target: Tokens
                                function onDarkChanged() { preview.takeName() }
                            }
                            Connections {
                                target: root
                                function onLargeChanged() { preview.takeName() }
                            }
                            ShapedImage {
                                id: avatarImage
                                objectName: "avatarPreview"
                                anchors.fill: parent
                                visible: preview.picked && avatarImage.status === ShapedImage.Ready
                                shape: ShapedImage.Ellipse
                                fillMode: ShapedImage.Cover
                                source: preview.picked ? "file://" + root.controller.avatarPath : ""
                            }
                            // A picked file that cannot be decoded.
                            Item {
                                objectName: "avatarUnreadable"
                                anchors.fill: parent
                                visible: preview.picked && avatarImage.status === ShapedImage.Error
                                RoundedClip {
                                    anchors.fill: parent
                                    radius: width / 2
                                    DiagonalGradient {
                                        anchors.fill: parent
                                        gradient: Gradient {
                                            orientation: Gradient.Horizontal
                                            GradientStop { position: 0; color: Tokens.alpha(Tokens.primary, 0.2) }
                                            GradientStop { position: 1; color: Tokens.alpha(Tokens.secondary, 0.2) }
                                        }
                                    }
                                }
                                AppIcon { anchors.centerIn: parent; name: "person_outline"; size: 40; color: Tokens.primary }
                            }
                            DefaultAvatarWidget {
                                anchors.centerIn: parent
                                visible: !preview.picked
                                size: 88
                                name: preview.placeholderName
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: "transparent"
                                border.width: 2
                                border.color: Tokens.alpha(Tokens.primary, preview.picked ? 0.5 : 0.2)
                            }
                            Rectangle {
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                width: 28
                                height: 28
                                radius: height / 2
                                color: Tokens.primary
                                AccountIcon { anchors.centerIn: parent; name: "camera"; size: 16; color: "white" }
                            }
                            TapHandler { onTapped: root.controller.pickAvatarFromGallery() }
                        }
                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: Tokens.spacingMedium
                            PillButton {
                                objectName: "pickAvatar"
                                icon: "photo"
                                label: "选择图片"
                                tint: Tokens.primary
                                onTapped: root.controller.pickAvatarFromGallery()
                            }
                            PillButton {
                                objectName: "clearAvatar"
                                visible: root.controller.avatarPath.length > 0
                                icon: "delete"
                                label: "清除"
                                tint: Tokens.materialError
                                onTapped: root.controller.clearAvatar()
                            }
                        }
                    }

                    AuthField {
                        objectName: "nickname"
                        Layout.fillWidth: true
                        label: "昵称"
                        hint: "请输入您的昵称"
                        text: root.controller.nickname
                        onEdited: value => root.controller.nickname = value
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        // In line with the other fields' labels (AuthField).
                        Text { Layout.leftMargin: Tokens.spacingTiny; text: "邮箱"; font.pixelSize: Tokens.fontSizeLabel; font.weight: Font.DemiBold; font.family: Tokens.fontFamily; color: Tokens.text }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: root.large ? 56 : 52
                            radius: Tokens.radiusLarge
                            color: Tokens.dark ? Tokens.alpha("white", 0.05) : "white"
                            border.color: Tokens.border
                            EmailAutocompleteField {
                                objectName: "registerEmail"
                                anchors.fill: parent
                                hintText: "请输入您的真实邮箱"
                                contentPadding: 14
                                horizontalPadding: 16
                                hintColor: Tokens.alpha(Tokens.secondaryText, 0.5)
                font: Qt.font({ pixelSize: Tokens.fontSizeBody, weight: Font.Medium, family: Tokens.fontFamily })
                hintFont: Qt.font({ pixelSize: Tokens.fontSizeSmall, family: Tokens.fontFamily })
                                text: root.controller.email
                                onTextChanged: root.controller.email = text
                            }
                        }
                    }
                    AuthField {
                        objectName: "password"
                        Layout.fillWidth: true
                        label: "密码"
                        hint: "请设置密码 (至少6位)"
                        password: true
                        revealed: root.controller.isPasswordVisible
                        text: root.controller.password
                        onEdited: value => root.controller.password = value
                        onRevealToggled: root.controller.togglePasswordVisibility()
                    }
                    AuthField {
                        objectName: "confirmPassword"
                        Layout.fillWidth: true
                        label: "确认密码"
                        hint: "请再次输入密码"
                        password: true
                        revealed: root.controller.isConfirmPasswordVisible
                        text: root.controller.confirmPassword
                        onEdited: value => root.controller.confirmPassword = value
                        onRevealToggled: root.controller.toggleConfirmPasswordVisibility()
                    }
                    RowLayout {
                        id: codeRow
                        // The code's box beside a send button of the full side padding is too
                        // narrow for the box's hint (a narrow phone): the button's padding narrows.
                        readonly property bool tight: codeHint.advanceWidth > codeRow.width - codeRow.spacing - 2 * Tokens.spacingLarge
                                                                              - sendCodeLabel.advanceWidth - 2 * Tokens.spacingLarge
                        Layout.fillWidth: true
                        spacing: Tokens.spacingMedium
                        TextMetrics {
                            id: codeHint
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            text: code.hint
                        }
                        AuthField {
                            id: code
                            objectName: "code"
                            Layout.fillWidth: true
                            label: "验证码"
                            hint: "请输入邮箱验证码"
                            digitsOnly: true
                            text: root.controller.code
                            onEdited: value => root.controller.code = value
                        }
                        // Primary, 12 round, flat: "发送验证码", the mm:ss of the countdown, or a
                        // small spinner while the request runs.
                        Rectangle {
                            id: sendCode
                            objectName: "sendCodeButton"
                            readonly property bool enabled_: root.controller.canSendCode
                            // Centred on the input box beside it (the label stands above the box).
                            Layout.alignment: Qt.AlignBottom
                            Layout.bottomMargin: ((root.large ? 56 : 52) - sendCode.implicitHeight) / 2
                            // As wide as "发送验证码" while the countdown shows, so the field beside
                            // it keeps its width.
                            Layout.preferredWidth: sendCodeLabel.advanceWidth + 2 * (codeRow.tight ? Tokens.spacingSmall : Tokens.spacingLarge)
                            implicitHeight: root.large ? 48 : 44
                            radius: Tokens.radiusMedium
                            color: Tokens.primary
                            opacity: sendCode.enabled_ || root.controller.isSendingCode ? 1 : 0.5
                            Text {
                                objectName: "sendCodeLabel"
                                anchors.centerIn: parent
                                visible: !root.controller.isSendingCode
                                text: root.controller.countdownText
                                color: "white"
                                font.pixelSize: root.large ? 14 : 13
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                            }
                            ButtonLoading {
                                objectName: "sendCodeSpinner"
                                anchors.centerIn: parent
                                width: 16
                                height: 16
                                visible: root.controller.isSendingCode
                            }
                            TextMetrics {
                                id: sendCodeLabel
                                font.pixelSize: root.large ? 14 : 13
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                                text: "发送验证码"
                            }
                            TapHandler {
                                enabled: sendCode.enabled_
                                onTapped: root.controller.startSendCode()
                            }
                        }
                    }
                    // Invitation code: a line to open it, or the input with "收起".
                    Row {
                        objectName: "invitationToggle"
                        visible: !root.controller.isInvitationCodeVisible
                        spacing: Tokens.spacingTiny
                        AppIcon {
                            objectName: "invitationToggleIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            name: "add_circle_outline"
                            size: Tokens.fontSizeMedium
                            color: Tokens.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "我有邀请码 (选填)"
                            color: Tokens.primary
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                        TapHandler { onTapped: root.controller.toggleInvitationCodeVisibility() }
                    }
                    // Folded away it is out of use too: its field would keep the keys it had, and
                    // what is typed next would change the code unseen.
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: root.controller.isInvitationCodeVisible
                        enabled: root.controller.isInvitationCodeVisible
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: Tokens.spacingTiny
                            Text { text: "邀请码 (选填)"; font.pixelSize: Tokens.fontSizeLabel; font.weight: Font.DemiBold; font.family: Tokens.fontFamily; color: Tokens.text }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "collapseInvitation"
                                text: "收起"
                                color: Tokens.primary
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                TapHandler { onTapped: root.controller.toggleInvitationCodeVisibility() }
                            }
                        }
                        AuthField {
                            objectName: "invitationCode"
                            Layout.fillWidth: true
                            hint: "填写邀请码，注册即得学习奖励"
                            text: root.controller.invitationCode
                            onEdited: value => root.controller.invitationCode = value
                        }
                        RowLayout {
                            AppIcon { name: "card_giftcard"; size: Tokens.fontSizeSmall; color: Tokens.secondaryText }
                            Text { text: "您和邀请人都将获得奖励"; font.pixelSize: Tokens.fontSizeCaption; font.family: Tokens.fontFamily; color: Tokens.secondaryText }
                        }
                    }
                }
                Item { width: 1; height: root.large ? 20 : card.padding + 12 }
                AgreementRow {
                    objectName: "registerAgreement"
                    width: column.width
                    linkWeight: Font.DemiBold
                    agreed: root.controller.isAgreed
                    onToggled: root.controller.toggleAgreement()
                    onUserAgreement: root.controller.openUserAgreement()
                    onPrivacyPolicy: root.controller.openPrivacyPolicy()
                }
                Item { width: 1; height: root.large ? 32 : 20 }
                GradientButton {
                    objectName: "registerButton"
                    diagonal: true
                    width: column.width
                    label: "立即注册"
                    busy: root.controller.isLoading
                    onTapped: root.controller.startRegister()
                }
            }
        }
    }
}
