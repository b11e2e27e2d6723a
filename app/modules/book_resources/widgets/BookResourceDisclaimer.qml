pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The fixed legal notice under the detail rows; it takes no input.
Item {
    id: root

    readonly property var items: [
        ["info_outline", "本资源由第三方用户上传分享，平台仅提供信息展示服务"],
        ["school", "资源仅供个人学习、研究使用，严禁用于任何商业用途"],
        ["copyright", "请尊重知识产权，支持正版图书。如有侵权，请联系我们删除"],
        ["timer", "建议下载后24小时内删除，避免侵犯著作权人合法权益"],
        ["gavel", "禁止传播、复制、出售本资源。违者自行承担法律责任"],
        ["shield", "平台不对资源内容、准确性、完整性作任何保证"],
        ["warning", "因下载、使用本资源产生的任何纠纷与本平台无关"]
    ]

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge

    GradientSurface {
        anchors.fill: parent
        radius: Tokens.radiusXLarge
        colors: Tokens.dark ? [Tokens.alpha(Tokens.error, 0.12), Tokens.alpha(Tokens.error, 0.06)]
                            : [Tokens.alpha(Tokens.tone("orange"), 0.12), Tokens.alpha(Tokens.tone("orange"), 0.04)]
        borderColor: Tokens.alpha(Tokens.error, 0.3)
        borderWidth: Tokens.borderWidth
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingXLarge
        spacing: Tokens.spacingMedium

        IconLabel {
            objectName: "disclaimerTitle"
            icon: "warning"
            label: "免责声明与法律提示"
            color: Tokens.error
            pixelSize: Tokens.fontSizeMedium
            weight: Font.Bold
        }
        Repeater {
            model: root.items
            Row {
                id: item
                required property var modelData
                width: column.width
                spacing: Tokens.spacingSmall
                AppIcon {
                    id: itemIcon
                    name: item.modelData[0]
                    size: Tokens.fontSizeSmall + 2
                    color: Tokens.error
                }
                Text {
                    width: item.width - itemIcon.width - item.spacing
                    textFormat: Text.PlainText
                    text: item.modelData[1]
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
        }
        Row {
            width: column.width
            spacing: Tokens.spacingSmall
            AppIcon {
                id: noteIcon
                name: "check_circle"
                size: Tokens.fontSizeSmall + 2
                color: Tokens.error
            }
            Text {
                width: parent.width - noteIcon.width - parent.spacing
                text: "点击下载即表示您已阅读并同意遵守以上条款"
                wrapMode: Text.Wrap
                color: Tokens.error
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }
        }
    }
}
