pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Mine

// "/mine/profile-edit" ("编辑个人资料"): the avatar card, "基本资料" (nickname, gender), "联系方式"
// (phone, e-mail row), "账号信息" (id, invitation code, registration day, the inviter's code in
// the first day, the streak) and "账号安全"; two columns on a large screen. The app bar's "保存"
// is live only while the form differs from the loaded profile.
AppPage {
    id: root
    objectName: "profileEditPage"

    required property ProfileEditController controller
    required property RouteContext route

    readonly property var profile: root.controller.profileView

    // A new avatar, at most once a week and not while one is on its way up.
    function pickAvatar() {
        if (!root.controller.isUploadingAvatar && root.controller.checkAvatarAllowed())
            picker.open()
    }

    readonly property bool large: Screens.isLargeScreen

    title: "编辑个人资料"

    actions: [
        Rectangle {
            id: saveButton
            objectName: "saveButton"
            readonly property bool live: root.controller.hasChanges && !root.controller.isSaving
            implicitWidth: saveRow.implicitWidth + 2 * Tokens.spacingLarge
            implicitHeight: Tokens.controlSize - Tokens.spacingSmall
            radius: Tokens.radiusPill
            color: root.controller.hasChanges ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.15)
            opacity: root.controller.hasChanges ? 1 : 0.5
            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
            Row {
                id: saveRow
                anchors.centerIn: parent
                ProgressRing {
                    visible: root.controller.isSaving
                    width: 16
                    height: 16
                    strokeWidth: 2
                    color: "white"
                }
                Text {
                    visible: !root.controller.isSaving
                    text: "保存"
                    textFormat: Text.PlainText
                    color: root.controller.hasChanges ? "white" : Tokens.primary
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: saveButton.live
                onClicked: root.controller.startSave()
            }
        },
        Item { implicitWidth: Tokens.spacingMedium; implicitHeight: 1 }
    ]

    component CardBox: Rectangle {
        id: card
        required property string heading
        default property alias rows: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.color: Tokens.border
        // The card's soft shadow, under the card.
        Item { id: cardFace; anchors.fill: parent }
        ShadowOf {
            z: -1
            target: cardFace
            shadow: KitStyle.standardShadow(Tokens.dark)
            cornerRadius: card.radius
        }
        ColumnLayout {
            id: cardColumn
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: card.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            RowLayout {
                spacing: Tokens.spacingSmall
                Rectangle {
                    implicitWidth: 4
                    implicitHeight: Tokens.fontSizeMedium
                    radius: Tokens.radiusTiny
                    color: Tokens.primary
                }
                Text {
                    text: card.heading
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
            }
        }
    }

    component BoldLabel: Text {
        textFormat: Text.PlainText
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeBody
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }

    component InfoRow: Rectangle {
        id: info
        required property string glyph
        required property string label
        required property string value
        property bool copyable: false
        property color valueColor: Tokens.text
        signal tapped()
        // Where the value does not fit beside its label (a narrow phone at a large text size) it
        // takes a line of its own under the label, at the row's end, rather than being cut.
        readonly property real besideRoom: info.width - 2 * Tokens.spacingMedium - rowGlyph.implicitWidth - rowLabel.implicitWidth
                                           - (info.copyable ? copyIcon.implicitWidth + Tokens.spacingSmall : 0) - 2 * Tokens.spacingSmall
        readonly property bool stacked: info.width > 0 && valueText.implicitWidth > info.besideRoom
        Layout.fillWidth: true
        implicitHeight: info.stacked ? infoGrid.implicitHeight + 2 * Tokens.spacingSmall : Tokens.buttonHeight
        radius: Tokens.radiusMedium
        color: Tokens.alpha(Tokens.secondaryText, 0.08)
        GridLayout {
            id: infoGrid
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingMedium
            anchors.rightMargin: Tokens.spacingMedium
            anchors.topMargin: info.stacked ? Tokens.spacingSmall : 0
            anchors.bottomMargin: info.stacked ? Tokens.spacingSmall : 0
            columns: 4
            columnSpacing: Tokens.spacingSmall
            rowSpacing: Tokens.spacingTiny
            AppIcon { id: rowGlyph; Layout.row: 0; Layout.column: 0; name: info.glyph; color: Tokens.primary; size: Tokens.fontSizeBody }
            Text {
                id: rowLabel
                Layout.row: 0
                Layout.column: 1
                Layout.fillWidth: info.stacked
                text: info.label
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
            }
            Text {
                id: valueText
                objectName: "infoValue"
                Layout.row: info.stacked ? 1 : 0
                Layout.column: info.stacked ? 0 : 2
                Layout.columnSpan: info.stacked ? 4 : 1
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: info.value
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: info.valueColor
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            AppIcon {
                id: copyIcon
                objectName: "copyIcon"
                Layout.row: 0
                Layout.column: 3
                visible: info.copyable
                name: "content_copy"
                color: Tokens.primary
                size: Tokens.fontSizeSmall
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: info.copyable
            onClicked: info.tapped()
        }
    }

    component SecurityItem: Rectangle {
        id: item
        required property string glyph
        required property string heading
        required property string subtitle
        required property color tint
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: itemRow.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusMedium
        color: Tokens.alpha(item.tint, 0.06)
        RowLayout {
            id: itemRow
            anchors.fill: parent
            anchors.margins: Tokens.spacingMedium
            spacing: Tokens.spacingMedium
            Rectangle {
                implicitWidth: Tokens.controlSize
                implicitHeight: Tokens.controlSize
                radius: Tokens.radiusMedium
                color: Tokens.alpha(item.tint, 0.15)
                AppIcon { anchors.centerIn: parent; name: item.glyph; color: item.tint; size: Tokens.fontSizeMedium }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                BoldLabel { Layout.fillWidth: true; text: item.heading }
                Text { Layout.fillWidth: true; text: item.subtitle; textFormat: Text.PlainText; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily }
            }
            Text { text: "›"; textFormat: Text.PlainText; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeTitle; font.family: Tokens.fontFamily }
        }
        MouseArea { anchors.fill: parent; onClicked: item.tapped() }
    }

    component FormField: ColumnLayout {
        id: field
        required property string label
        required property string hint
        required property string glyph
        property bool isRequired: false
        property int maxLength: 32767
        property int hints: Qt.ImhNone
        property alias text: input.text
        signal edited(string text)
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Row {
            BoldLabel { text: field.label }
            Text { visible: field.isRequired; text: " *"; textFormat: Text.PlainText; color: Tokens.error; font.pixelSize: Tokens.fontSizeBody; font.family: Tokens.fontFamily }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Tokens.buttonHeight
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.secondaryText, 0.08)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Tokens.spacingMedium
                anchors.rightMargin: Tokens.spacingMedium
                spacing: Tokens.spacingSmall
                AppIcon { name: field.glyph; color: Tokens.primary; size: Tokens.fontSizeBody }
                TextField {
                    id: input
                    objectName: field.objectName + "Input"
                    Layout.fillWidth: true
                    placeholderText: field.hint
                    maximumLength: field.maxLength
                    inputMethodHints: field.hints
                    background: null
                    color: Tokens.text
                    placeholderTextColor: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    onTextEdited: field.edited(input.text)
                }
            }
        }
    }

    LoadingAnimation {
        objectName: "profileLoading"
        anchors.centerIn: parent
        visible: root.controller.isLoadingProfile
        size: 1
    }

    // Nothing could be loaded: "加载失败" and a retry.
    ColumnLayout {
        objectName: "profileErrorState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthNarrow)
        visible: !root.controller.isLoadingProfile && !root.controller.hasProfile
        spacing: Tokens.spacingLarge
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 80
            implicitHeight: 80
            radius: width / 2
            color: Tokens.alpha(Tokens.error, 0.12)
            AppIcon { anchors.centerIn: parent; name: "error_outline"; color: Tokens.error; size: Tokens.fontSizeDisplay * 2 }
        }
        Text { Layout.alignment: Qt.AlignHCenter; text: "加载失败"; textFormat: Text.PlainText; color: Tokens.text; font.pixelSize: Tokens.fontSizeTitle; font.weight: Font.Bold; font.family: Tokens.fontFamily }
        Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: "无法获取个人资料，请检查网络连接"; textFormat: Text.PlainText; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeBody; font.family: Tokens.fontFamily }
        KitButton {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "重试"
            onClicked: root.controller.reload()
        }
    }

    Flickable {
        id: flick
        objectName: "profileForm"
        // A reload (after a change of e-mail) shows the loading animation, then the new profile.
        visible: root.controller.hasProfile && !root.controller.isLoadingProfile
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.large ? height : grid.implicitHeight + 2 * Tokens.spacingLarge
        interactive: !root.large
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        GridLayout {
            id: grid
            x: Math.max(Tokens.spacingLarge, (flick.width - width) / 2)
            y: Tokens.spacingLarge
            width: root.large ? Math.min(1000, flick.width - 2 * Tokens.spacingLarge) : flick.width - 2 * Tokens.spacingLarge
            height: root.large ? flick.height - 2 * Tokens.spacingLarge : implicitHeight
            columns: root.large ? 2 : 1
            columnSpacing: 32
            rowSpacing: 20

            // On a large screen each column scrolls by itself (widths 4 to 3); on a phone the page
            // scrolls as one.
            Flickable {
                id: leftPane
                objectName: "leftPane"
                Layout.fillWidth: !root.large
                Layout.preferredWidth: root.large ? (grid.width - grid.columnSpacing) * 4 / 7 : -1
                Layout.alignment: Qt.AlignTop
                Layout.fillHeight: root.large
                Layout.preferredHeight: root.large ? -1 : leftColumn.implicitHeight
                contentWidth: width
                contentHeight: leftColumn.implicitHeight
                interactive: root.large
                clip: root.large
                boundsBehavior: Flickable.DragAndOvershootBounds
                ColumnLayout {
                    id: leftColumn
                    width: leftPane.width
                    spacing: 20

                    // The avatar card: a tap picks a new picture (at most once a week).
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 100 + 2 * Tokens.spacingXLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.card
                        border.color: Tokens.border
                        Item {
                            objectName: "avatarCard"
                            anchors.centerIn: parent
                            width: 108
                            height: 108
                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: "transparent"
                                border.width: 2
                                border.color: Tokens.primary
                            }
                            // Beneath the picture: its ring and badge pick a new one too.
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.pickAvatar()
                            }
                            // The shared picture view's big avatar: 100 × 100, a circle, cropped.
                            // A tap picks a new picture (no photo browser); a tap on the icon of
                            // a picture that did not load loads it again.
                            ExImage {
                                objectName: "avatarImage"
                                anchors.centerIn: parent
                                exType: ExImageType.BigAvatar
                                url: root.profile.avatar ?? ""
                                hasTapHandler: true
                                onTapped: root.pickAvatar()
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: 100
                                height: 100
                                radius: width / 2
                                visible: root.controller.isUploadingAvatar
                                color: Tokens.alpha(Tokens.shadow, 0.5)
                                ProgressRing { anchors.centerIn: parent; width: 24; height: 24; strokeWidth: 2; color: "white" }
                            }
                            Rectangle {
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                width: 30
                                height: 30
                                radius: width / 2
                                color: Tokens.primary
                                border.color: Tokens.card
                                border.width: 2
                                AppIcon { anchors.centerIn: parent; name: "photo_camera"; color: "white"; size: Tokens.fontSizeSmall }
                            }
                        }
                    }

                    CardBox {
                        heading: "基本资料"
                        FormField {
                            objectName: "nicknameField"
                            label: "用户名"
                            hint: "请输入用户名"
                            glyph: "person"
                            isRequired: true
                            maxLength: 8
                            text: root.controller.nickname
                            onEdited: text => root.controller.nickname = text
                        }
                        BoldLabel { text: "性别" }
                        Rectangle {
                            objectName: "genderRow"
                            Layout.fillWidth: true
                            implicitHeight: Tokens.buttonHeight
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(Tokens.secondaryText, 0.08)
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: Tokens.spacingMedium
                                anchors.rightMargin: Tokens.spacingMedium
                                spacing: Tokens.spacingMedium
                                Rectangle {
                                    implicitWidth: 32
                                    implicitHeight: 32
                                    radius: Tokens.radiusSmall
                                    color: Tokens.alpha(Tokens.primary, 0.12)
                                    AppIcon { anchors.centerIn: parent; name: root.controller.genderIcon; color: Tokens.primary; size: Tokens.fontSizeMedium }
                                }
                                Text { objectName: "genderName"; Layout.fillWidth: true; text: root.controller.genderName; textFormat: Text.PlainText; color: Tokens.text; font.pixelSize: Tokens.fontSizeBody; font.family: Tokens.fontFamily }
                                Text { text: "›"; textFormat: Text.PlainText; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeTitle; font.family: Tokens.fontFamily }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    // The sheet opens on every choice: a search left from the last
                                    // opening is cleared and the full list asked for again.
                                    if (genderSearch.text !== "") {
                                        genderSearch.text = ""
                                        root.controller.startSearchGender("")
                                    }
                                    genderSheet.open()
                                }
                            }
                        }
                    }

                    CardBox {
                        heading: "联系方式"
                        FormField {
                            objectName: "phoneField"
                            label: "手机号"
                            hint: "请输入手机号码"
                            glyph: "phone"
                            hints: Qt.ImhDialableCharactersOnly
                            text: root.controller.phone
                            onEdited: text => root.controller.phone = text
                        }
                        BoldLabel { text: "邮箱" }
                        Rectangle {
                            objectName: "emailRow"
                            Layout.fillWidth: true
                            implicitHeight: Tokens.buttonHeight
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(Tokens.secondaryText, 0.08)
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: Tokens.spacingMedium
                                anchors.rightMargin: Tokens.spacingMedium
                                spacing: Tokens.spacingSmall
                                AppIcon { name: "email"; color: Tokens.primary; size: Tokens.fontSizeBody }
                                Text {
                                    objectName: "emailText"
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    // A long address gives back a large text size's enlargement before it is cut.
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Tokens.fontSizeBody
                                    verticalAlignment: Text.AlignVCenter
                                    text: root.controller.email === "" ? "未绑定邮箱" : root.controller.email
                                    textFormat: Text.PlainText
                                    color: root.controller.email === "" ? Tokens.secondaryText : Tokens.text
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.family: Tokens.fontFamily
                                }
                                Rectangle {
                                    implicitWidth: badge.implicitWidth + 2 * Tokens.spacingSmall
                                    implicitHeight: badge.implicitHeight + Tokens.spacingTiny
                                    radius: Tokens.radiusPill
                                    color: Tokens.alpha(Tokens.primary, 0.12)
                                    Text { id: badge; objectName: "emailBadge"; anchors.centerIn: parent; text: root.controller.email === "" ? "绑定" : "修改"; textFormat: Text.PlainText; color: Tokens.primary; font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily }
                                }
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.controller.openChangeEmail() }
                        }
                    }
                }
            }

            Flickable {
                id: rightPane
                objectName: "rightPane"
                Layout.fillWidth: !root.large
                Layout.preferredWidth: root.large ? (grid.width - grid.columnSpacing) * 3 / 7 : -1
                Layout.alignment: Qt.AlignTop
                Layout.fillHeight: root.large
                Layout.preferredHeight: root.large ? -1 : rightColumn.implicitHeight
                contentWidth: width
                contentHeight: rightColumn.implicitHeight
                interactive: root.large
                clip: root.large
                boundsBehavior: Flickable.DragAndOvershootBounds
                ColumnLayout {
                    id: rightColumn
                    width: rightPane.width
                    spacing: 20

                    CardBox {
                        heading: "账号信息"
                        InfoRow {
                            objectName: "userIdRow"
                            glyph: "fingerprint"
                            label: "用户ID"
                            value: root.profile.userIdText ?? ""
                            copyable: true
                            onTapped: copyDialog.show("用户ID", root.profile.userId ?? "")
                        }
                        InfoRow {
                            objectName: "inviteCodeRow"
                            visible: (root.profile.inviteCode ?? "") !== ""
                            glyph: "qr_code"
                            label: "邀请码"
                            value: root.profile.inviteCode ?? ""
                            copyable: true
                            onTapped: copyDialog.show("邀请码", root.profile.inviteCode ?? "")
                        }
                        InfoRow {
                            objectName: "startDateRow"
                            visible: (root.profile.startDateText ?? "") !== ""
                            glyph: "calendar_today"
                            label: "注册时间"
                            value: root.profile.startDateText ?? ""
                        }
                        // The inviter's code, offered in the first 24 hours after registering.
                        ColumnLayout {
                            objectName: "bindInviteSection"
                            Layout.fillWidth: true
                            visible: root.profile.showBindInviteSource === true
                            spacing: Tokens.spacingSmall
                            BoldLabel { text: "绑定来源" }
                            InfoRow {
                                objectName: "boundInviteRow"
                                visible: root.controller.boundInviteSource !== ""
                                glyph: "person_add"
                                label: "已绑定邀请码"
                                value: root.controller.boundInviteSource
                            }
                            Text {
                                visible: root.controller.boundInviteSource === ""
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: "注册后 24 小时内可填写邀请人的邀请码完成绑定"
                                textFormat: Text.PlainText
                                color: Tokens.secondaryText
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                            }
                            // Gone once a code is bound, and out of use with it: the field would keep
                            // the keys it had when Enter bound the code.
                            RowLayout {
                                visible: root.controller.boundInviteSource === ""
                                enabled: root.controller.boundInviteSource === ""
                                Layout.fillWidth: true
                                spacing: Tokens.spacingSmall
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: Tokens.buttonHeight
                                    radius: Tokens.radiusMedium
                                    color: Tokens.alpha(Tokens.secondaryText, 0.08)
                                    RowLayout {
                                        anchors.fill: parent
                                        anchors.leftMargin: Tokens.spacingMedium
                                        spacing: Tokens.spacingSmall
                                        AppIcon { name: "person_add"; color: Tokens.primary; size: Tokens.fontSizeBody }
                                        // Its hint set smaller beside "绑定" where it would be cut.
                                        HintFittingField {
                                            id: inviteInput
                                            objectName: "inviteSourceInput"
                                            Layout.fillWidth: true
                                            placeholderText: "输入邀请人的邀请码"
                                            // An invitation code is "ZK" and six characters: 6 could bind none.
                                            maximumLength: 8
                                            inputMethodHints: Qt.ImhUppercaseOnly
                                            text: root.controller.inviteSource
                                            onTextEdited: root.controller.inviteSource = inviteInput.text
                                            onAccepted: root.controller.startBindInviteCode(inviteInput.text)
                                        }
                                    }
                                }
                                // A code turned down is put right at once: the button leaves the keys in the field.
                                KitButton {
                                    objectName: "bindInviteButton"
                                    focusPolicy: Qt.NoFocus
                                    enabled: !root.controller.isBindingInviteSource
                                    text: root.controller.isBindingInviteSource ? "" : "绑定"
                                    onClicked: root.controller.startBindInviteCode(inviteInput.text)
                                    ButtonLoading {
                                        anchors.centerIn: parent
                                        visible: root.controller.isBindingInviteSource
                                    }
                                }
                            }
                        }
                        InfoRow {
                            objectName: "streakRow"
                            visible: root.controller.continuousLearningDays >= 1
                            glyph: "local_fire_department"
                            label: "连续学习"
                            value: root.controller.continuousLearningDays + " 天"
                            valueColor: MineCardsStyle.profileStreak
                        }
                    }

                    CardBox {
                        heading: "账号安全"
                        SecurityItem {
                            objectName: "resetPasswordItem"
                            glyph: "lock_reset"
                            heading: "重置密码"
                            subtitle: "修改登录密码"
                            tint: Tokens.primary
                            onTapped: Router.to(Routes.retrievePw)
                        }
                        SecurityItem {
                            objectName: "deleteAccountItem"
                            glyph: "delete_forever"
                            heading: "注销账户"
                            subtitle: "永久删除账户"
                            tint: MineCardsStyle.profileDanger
                            onTapped: Router.to(Routes.deleteAccountFlow)
                        }
                    }
                }
            }
        }
    }

    AppFileDialog {
        id: picker
        title: "选择头像"
        nameFilters: ["图片 (*.png *.jpg *.jpeg *.webp)"]
        onAccepted: root.controller.startChangeAvatar(picker.selectedFile)
    }

    // "复制" + the label: the value in a box, "取消" and "复制".
    Popup {
        id: copyDialog
        objectName: "copyDialog"
        property string label: ""
        property string value: ""
        function show(label: string, value: string) {
            copyDialog.label = label
            copyDialog.value = value
            copyDialog.open()
        }
        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        anchors.centerIn: parent
        width: Math.min(340, (parent ? parent.width : 340) - 2 * Tokens.spacingXLarge)
        padding: Tokens.spacingXLarge
        background: Rectangle { radius: Tokens.radiusXLarge; color: Tokens.card }
        ColumnLayout {
            anchors.fill: parent
            spacing: Tokens.spacingLarge
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 56
                implicitHeight: 56
                radius: Tokens.radiusPill
                color: Tokens.alpha(Tokens.primary, 0.12)
                AppIcon { anchors.centerIn: parent; name: "content_copy"; color: Tokens.primary; size: Tokens.fontSizeTitle }
            }
            Text { objectName: "copyTitle"; Layout.alignment: Qt.AlignHCenter; text: "复制" + copyDialog.label; textFormat: Text.PlainText; color: Tokens.text; font.pixelSize: Tokens.fontSizeMedium; font.weight: Font.Bold; font.family: Tokens.fontFamily }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: copyValue.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.secondaryText, 0.08)
                TextEdit {
                    id: copyValue
                    objectName: "copyValue"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Tokens.spacingMedium
                    horizontalAlignment: Text.AlignHCenter
                    readOnly: true
                    selectByMouse: true
                    wrapMode: Text.WrapAnywhere
                    text: copyDialog.value
                    textFormat: TextEdit.PlainText
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: "monospace"
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                KitButton { Layout.fillWidth: true; kind: "text"; text: "取消"; onClicked: copyDialog.close() }
                KitButton {
                    objectName: "copyConfirm"
                    Layout.fillWidth: true
                    text: "复制"
                    onClicked: {
                        copyDialog.close()
                        root.controller.copyText(copyDialog.value)
                    }
                }
            }
        }
    }

    // "选择性别": a search box over the choices, a section of two columns per category.
    Popup {
        id: genderSheet
        objectName: "genderSheet"
        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        width: parent ? parent.width : root.width
        // Three quarters of the window, yet on a short window (or with large text) tall enough for
        // the header, the search and two rows' worth of choices, up to the whole window.
        readonly property real windowHeight: parent ? parent.height : root.height
        readonly property real tileRowHeight: Math.max(0, (genderSheet.width - 2 * genderSheet.padding - 12) / 2) / 2.8 + 12
        readonly property real leastHeight: sheetColumn.implicitHeight + 2 * genderSheet.padding
                                            + Math.min(sections.implicitHeight, 2 * genderSheet.tileRowHeight)
        height: genderSheet.windowHeight * (genderSheet.windowHeight > 0
                                            ? Math.max(0.75, Math.min(1, genderSheet.leastHeight / genderSheet.windowHeight)) : 0.75)
        x: 0
        // Dragged down, the sheet follows the finger.
        y: (parent ? parent.height : root.height) - genderSheet.height + genderDrag.offset
        // Each opening starts at rest at the top of the choices, wherever the last one was left.
        onAboutToShow: {
            genderDrag.reset()
            genderFlick.cancelFlick()
            genderFlick.contentY = 0
        }
        padding: Tokens.spacingLarge
        // Rounded at the top only: the sheet stands on the window's bottom edge.
        background: Item {
            Rectangle { anchors.fill: parent; radius: Tokens.radiusXLarge; color: Tokens.card }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Tokens.radiusXLarge
                color: Tokens.card
            }
        }
        ColumnLayout {
            id: sheetColumn
            anchors.fill: parent
            spacing: Tokens.spacingMedium
            // A drag down anywhere on the sheet but its search field and its scrolling list moves
            // it: past a quarter of its height, or on a quick swipe, it closes; short of that it
            // goes back.
            SheetDragHandler {
                id: genderDrag
                // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
                margin: genderSheet.padding
                sheetHeight: genderSheet.height
                onDismissed: genderSheet.close()
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 40
                implicitHeight: 4
                radius: Tokens.radiusTiny
                color: Tokens.border
            }
            RowLayout {
                Layout.fillWidth: true
                Text { Layout.fillWidth: true; text: "选择性别"; textFormat: Text.PlainText; color: Tokens.text; font.pixelSize: Tokens.fontSizeTitle; font.weight: Font.Bold; font.family: Tokens.fontFamily }
                KitToolButton { objectName: "genderClose"; iconName: "close"; onClicked: genderSheet.close() }
            }
            TextField {
                id: genderSearch
                objectName: "genderSearch"
                Layout.fillWidth: true
                leftPadding: Tokens.spacingSmall + Tokens.iconSizeMedium + Tokens.spacingSmall
                placeholderText: "搜索性别..."
                // The page's own field look in either theme, not the controls style's white box.
                implicitHeight: Tokens.buttonHeight
                color: Tokens.text
                placeholderTextColor: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                background: Rectangle {
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.secondaryText, 0.08)
                    border.width: genderSearch.activeFocus ? 2 : 0
                    border.color: Tokens.primary
                }
                onTextEdited: root.controller.startSearchGender(genderSearch.text)
                AppIcon {
                    objectName: "genderSearchIcon"
                    anchors.left: parent.left
                    anchors.leftMargin: Tokens.spacingSmall
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: Tokens.iconSizeMedium
                    color: Tokens.secondaryText
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                ProgressRing {
                    anchors.centerIn: parent
                    visible: root.controller.isLoadingGenderOptions
                    width: 32
                    height: 32
                    strokeWidth: 3
                }
                Column {
                    objectName: "genderEmpty"
                    anchors.centerIn: parent
                    visible: !root.controller.isLoadingGenderOptions && genderSectionRows.count === 0
                    spacing: Tokens.spacingSmall
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "search_off"
                        color: Tokens.secondaryText
                        size: Tokens.fontSizeTitle
                    }
                    Text {
                        text: "未找到相关选项"
                        textFormat: Text.PlainText
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                    }
                }
                Flickable {
                    id: genderFlick
                    objectName: "genderChoices"
                    anchors.fill: parent
                    visible: !root.controller.isLoadingGenderOptions
                    contentWidth: width
                    contentHeight: sections.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: sections
                        width: genderFlick.width
                        spacing: Tokens.spacingLarge
                        LayoutRepeater {
                            id: genderSectionRows
                            model: root.controller.genderSections
                            delegate: ColumnLayout {
                                id: section
                                required property string category
                                required property var options
                                Layout.fillWidth: true
                                spacing: Tokens.spacingSmall
                                Text { text: section.category; textFormat: Text.PlainText; color: Tokens.primary; font.pixelSize: Tokens.fontSizeSmall; font.weight: Font.Bold; font.family: Tokens.fontFamily }
                                GridLayout {
                                    id: tiles
                                    // Two equal columns whatever the count: a lone tile keeps one
                                    // column's width, and a single one is not left without a width.
                                    readonly property real tileWidth: Math.max(0, (genderFlick.width - tiles.columnSpacing) / 2)
                                    Layout.fillWidth: true
                                    columns: 2
                                    rowSpacing: 12
                                    columnSpacing: 12
                                    LayoutRepeater {
                                        model: section.options
                                        delegate: Rectangle {
                                            id: tile
                                            required property var modelData
                                            readonly property bool chosen: tile.modelData.code === root.controller.selectedGenderCode
                                            objectName: "gender_" + tile.modelData.code
                                            // Tiles 2.8 times as wide as high.
                                            Layout.preferredWidth: tiles.tileWidth
                                            Layout.preferredHeight: tiles.tileWidth / 2.8
                                            radius: Tokens.radiusMedium
                                            color: tile.chosen ? Tokens.primary : Tokens.card
                                            border.color: tile.chosen ? Tokens.primary : Tokens.border
                                            border.width: tile.chosen ? 0 : Tokens.borderWidth
                                            // The chosen tile's soft shadow, under the tile.
                                            Item { id: tileBox; anchors.fill: parent }
                                            ShadowOf {
                                                objectName: "genderTileShadow"
                                                visible: tile.chosen
                                                z: -1
                                                target: tileBox
                                                shadow: KitStyle.leadingBoxShadow(Tokens.primary)
                                                cornerRadius: tile.radius
                                            }
                                            RowLayout {
                                                anchors.fill: parent
                                                anchors.leftMargin: Tokens.spacingMedium
                                                anchors.rightMargin: Tokens.spacingMedium
                                                spacing: Tokens.spacingSmall
                                                AppIcon { name: tile.modelData.icon; color: tile.chosen ? "white" : Tokens.primary; size: Tokens.fontSizeBody }
                                                Text {
                                                    objectName: "genderTileName"
                                                    Layout.fillWidth: true
                                                    text: tile.modelData.name
                                                    elide: Text.ElideRight
                                                    maximumLineCount: 1
                                                    // A name too wide for its tile at a large text size gives the enlargement back before it is cut.
                                                    fontSizeMode: Text.HorizontalFit
                                                    minimumPixelSize: Tokens.fontSizeBody
                                                    verticalAlignment: Text.AlignVCenter
                                                    textFormat: Text.PlainText
                                                    color: tile.chosen ? "white" : Tokens.text
                                                    font.weight: tile.chosen ? Font.Bold : Font.Normal
                                                    font.pixelSize: Tokens.fontSizeBody
                                                    font.family: Tokens.fontFamily
                                                }
                                            }
                                            MouseArea {
                                                anchors.fill: parent
                                                onClicked: {
                                                    root.controller.chooseGender(tile.modelData.code)
                                                    genderSheet.close()
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
