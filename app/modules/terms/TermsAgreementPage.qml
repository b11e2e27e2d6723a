pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Terms

// The first screen of a new installation: the notices, the agreement row, the agree button with
// its reading countdown and the browse-mode link. Phones get one column; large screens the logo
// and title in a 400-pixel column beside the notices.
AppPage {
    id: root

    appBar.visible: false
    hideBackButton: true

    required property TermsAgreementController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen

    component TitleBlock: Column {
        id: block
        required property int fontSize
        // The widest the subtitle may be: past it (at a large text size) it goes on to a second line.
        property real maxWidth: Infinity
        spacing: block.fontSize * 0.4
        GradientTextItem {
            objectName: "welcomeTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: implicitWidth
            height: implicitHeight
            text: "欢迎使用Zorkamo"
            font.pixelSize: block.fontSize
            font.bold: true
            font.family: Tokens.fontFamily
            startColor: Tokens.primary
            endColor: Tokens.secondary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, block.maxWidth)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: "请阅读并同意以下协议后继续使用"
            font.pixelSize: block.fontSize / 2
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }

    component Notice: Rectangle {
        id: notice
        objectName: "termsNotice"
        required property string icon
        required property color tint
        required property string heading
        property string body: ""
        default property alias extra: extraColumn.data
        Layout.fillWidth: true
        implicitHeight: Math.max(noticeIcon.height, extraColumn.implicitHeight) + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.alpha(Tokens.card, 0.85)
        border.color: Tokens.border
        // Placed by hand rather than in a row layout: the texts wrap to the width left beside the
        // icon, and a row layout would let their wrapped heights and its own width chase each other.
        Rectangle {
            id: noticeIcon
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: Tokens.controlSize
            height: Tokens.controlSize
            radius: Tokens.radiusMedium
            color: Tokens.alpha(notice.tint, 0.15)
            AccountIcon { anchors.centerIn: parent; name: notice.icon; color: notice.tint; size: Tokens.iconSizeLarge }
        }
        ColumnLayout {
            id: extraColumn
            x: noticeIcon.x + noticeIcon.width + Tokens.spacingMedium
            y: Tokens.spacingLarge
            width: notice.width - x - Tokens.spacingLarge
            spacing: Tokens.spacingSmall
            Text {
                Layout.fillWidth: true
                text: notice.heading
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Text {
                Layout.fillWidth: true
                visible: notice.body.length > 0
                text: notice.body
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
    }

    component Permission: RowLayout {
        id: permission
        required property string icon
        required property color tint
        required property string name
        required property string purpose
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Rectangle {
            implicitWidth: Tokens.controlSize
            implicitHeight: Tokens.controlSize
            radius: Tokens.radiusMedium
            color: Tokens.alpha(permission.tint, 0.15)
            AccountIcon { anchors.centerIn: parent; name: permission.icon; color: permission.tint; size: Tokens.iconSizeMedium }
        }
        Column {
            Layout.fillWidth: true
            Text { text: permission.name; font.bold: true; font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily; color: Tokens.text }
            Text {
                width: parent.width
                text: permission.purpose
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
    }

    component Notices: ColumnLayout {
        spacing: Tokens.spacingLarge
        Notice {
            icon: "tune"
            tint: Tokens.primary
            heading: "首次使用可在学习设置"
            body: "为确保您的使用体验，可在登录之后前往调整\"学习设置\"中的调整你喜欢的相关设置。"
        }
        Notice {
            icon: "voice"
            tint: Tokens.materialTone("orange")
            heading: "发音读音提示"
            body: "如果在学习过程中遇到发音不准确、发音慢、语速慢、单词读音不准等问题，可前往\"学习设置\"页面切换发音引擎，或调整语速、音调与播放速度等参数，帮你快速找到最适合的发音效果。"
        }
        Notice {
            icon: "info"
            tint: Tokens.materialTone("blue")
            heading: "权限使用说明"
            Permission { icon: "wifi"; tint: Tokens.materialTone("blue"); name: "网络权限"; purpose: "用于在线功能与云端 TTS、词库同步等网络访问" }
            Permission { icon: "speaker"; tint: Tokens.materialTone("purple"); name: "音频播放权限"; purpose: "用于播放发音、听力训练音频，支持后台播放" }
            Permission { icon: "microphone"; tint: Tokens.materialTone("orange"); name: "麦克风权限"; purpose: "用于发音分享的录音功能，仅在您使用录音功能时申请" }
            Permission { icon: "bell"; tint: Tokens.materialTone("green"); name: "通知权限"; purpose: "用于发送学习提醒通知和应用角标显示" }
            Permission { icon: "photoLibrary"; tint: Tokens.materialTone("pink"); name: "相册权限"; purpose: "用于选择照片，头像设置和分享学习内容" }
            Permission { icon: "storage"; tint: Tokens.materialTone("teal"); name: "存储权限"; purpose: "用于缓存离线数据与学习音频，提升离线体验" }
        }
    }

    // A document title of the agreement row: semi-bold, underlined, in the primary colour.
    component AgreementLink: Text {
        signal open()
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
        font.weight: Font.DemiBold
        font.underline: true
        color: Tokens.primary
        TapHandler { onTapped: parent.open() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    // Fixed at the bottom edge: rounded top corners (the fill runs on under the edge), a light top
    // border and a shadow cast upwards; its content inset by the layout's side and bottom margins.
    component BottomPanel: Item {
        id: panel
        property int sidePadding: 32
        property int bottomPadding: 32
        implicitHeight: panelColumn.implicitHeight + Tokens.spacingXLarge + panel.bottomPadding
        ShadowOf {
            target: panelFill
            cornerRadius: panelFill.radius
            shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.3 : 0.08), x: 0, y: -4, blur: 16, spread: 0})
        }
        Rectangle {
            id: panelFill
            width: panel.width
            height: panel.height + panelFill.radius
            radius: Tokens.radiusXXLarge
            color: Tokens.dark ? Qt.rgba(0.1, 0.1, 0.15, 0.92) : Tokens.alpha("white", 0.92)
            border.color: Tokens.dark ? Tokens.alpha("white", 0.1) : Tokens.alpha("white", 0.6)
        }
        ColumnLayout {
            id: panelColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: panel.sidePadding
            anchors.rightMargin: panel.sidePadding
            y: Tokens.spacingXLarge
            spacing: Tokens.spacingMedium

            // The row is centred on the panel and may reach into its side padding, down to a
            // narrower inset: on one line where that holds it, on a narrower phone wrapped inside
            // that inset.
            Item {
                Layout.fillWidth: true
                implicitHeight: agreementRow.implicitHeight
                RowLayout {
                    id: agreementRow
                    objectName: "agreementRow"
                    width: Math.min(implicitWidth, panel.width - 2 * Tokens.spacingLarge)
                    height: implicitHeight
                    x: (parent.width - width) / 2
                    spacing: 0
                    // The box and the gap after it tick it too: the gap is part of its tap area.
                    Item {
                        id: agreementTick
                        implicitWidth: agreementBox.width + Tokens.spacingSmall
                        implicitHeight: agreementBox.height
                        TapHandler { onTapped: root.controller.toggleAgreement() }
                        Rectangle {
                            id: agreementBox
                            objectName: "agreementBox"
                            width: 22
                            height: 22
                            radius: Tokens.radiusCheckBox
                            border.width: 2
                            border.color: root.controller.isAgreed ? Tokens.primary : Tokens.secondaryText
                            color: root.controller.isAgreed ? Tokens.primary : "transparent"
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                            AccountIcon { anchors.centerIn: parent; name: "check"; size: 16; color: "white"; visible: root.controller.isAgreed }
                        }
                    }
                    // The plain words tick the box; the two titles open their document. One line while
                    // it fits beside the box; past that (a narrow phone, a large text size) the words go
                    // on below.
                    Flow {
                        objectName: "agreementText"
                        Layout.fillWidth: true
                        Layout.preferredWidth: agreedWords.implicitWidth + userLink.implicitWidth + andWord.implicitWidth + privacyLink.implicitWidth
                        Layout.maximumWidth: Layout.preferredWidth
                        Text {
                            id: agreedWords
                            text: "我已阅读并同意"
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                            TapHandler { onTapped: root.controller.toggleAgreement() }
                        }
                        AgreementLink { id: userLink; objectName: "userAgreementLink"; text: "《用户协议》"; onOpen: root.controller.openUserAgreement() }
                        Text {
                            id: andWord
                            text: "和"
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                            TapHandler { onTapped: root.controller.toggleAgreement() }
                        }
                        AgreementLink { id: privacyLink; objectName: "privacyPolicyLink"; text: "《隐私政策》"; onOpen: root.controller.openPrivacyPolicy() }
                    }
                }
            }

            Rectangle {
                objectName: "agreeButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: !root.large
                implicitWidth: 400
                implicitHeight: 56
                radius: Tokens.radiusLarge
                opacity: root.controller.canAgree ? 1 : 0.6
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.secondary }
                }
                Text {
                    objectName: "agreeButtonText"
                    anchors.centerIn: parent
                    text: root.controller.agreeButtonText
                    color: "white"
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                }
                TapHandler { onTapped: root.controller.agree() }
            }

            Text {
                objectName: "browseLink"
                Layout.alignment: Qt.AlignHCenter
                text: "暂不同意，仅浏览"
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
                TapHandler { onTapped: root.controller.enterBrowseMode() }
            }
        }
    }

    // Phone layout.
    Item {
        anchors.fill: parent
        visible: !root.large

        Flickable {
            objectName: "phoneNotices"
            anchors.fill: parent
            anchors.bottomMargin: phonePanel.height
            contentHeight: phoneColumn.implicitHeight + Tokens.spacingXLarge * 2
            clip: true
            ColumnLayout {
                id: phoneColumn
                x: Tokens.spacingHuge
                y: Tokens.spacingXLarge
                width: parent.width - 2 * Tokens.spacingHuge
                spacing: Tokens.spacingXLarge
                AppLogo { Layout.alignment: Qt.AlignHCenter; size: 100; fallbackIcon: "book"; glow: true }
                TitleBlock { Layout.alignment: Qt.AlignHCenter; fontSize: 28; maxWidth: phoneColumn.width }
                Notices { Layout.fillWidth: true }
            }
        }
        BottomPanel {
            id: phonePanel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    // Tablet layout.
    RowLayout {
        anchors.fill: parent
        visible: root.large
        spacing: 0
        Item {
            Layout.preferredWidth: 400
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                spacing: Tokens.spacingXLarge
                AppLogo { anchors.horizontalCenter: parent.horizontalCenter; size: 140; fallbackIcon: "book"; glow: true }
                TitleBlock { anchors.horizontalCenter: parent.horizontalCenter; fontSize: 32; maxWidth: 400 - 2 * Tokens.spacingXLarge }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Tokens.spacingXLarge
            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 48
                Layout.rightMargin: 48
                Layout.topMargin: 60
                contentHeight: tabletNotices.implicitHeight
                clip: true
                Notices { id: tabletNotices; width: parent.width }
            }
            BottomPanel { Layout.fillWidth: true; sidePadding: 48; bottomPadding: 40 }
        }
    }
}
