import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// Shown when a search found no entry: a crossed-out magnifier and a button that searches again.
Flickable {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    signal retry()

    contentWidth: width
    contentHeight: Math.max(root.height, 300)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthNarrow)
        spacing: Tokens.spacingMedium

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "search_off"
            size: Tokens.stateGlyphXLarge
            color: Tokens.dark ? Tokens.materialNeutralDeep : Tokens.materialNeutralLight
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "未找到相关结果"
            color: moduleColors.color("flatText")
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "请尝试其他词汇或检查拼写"
            color: Tokens.mutedText
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
        }
        KitButton {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Tokens.spacingMedium
            Layout.minimumWidth: 140
            text: "重新搜索"
            onClicked: root.retry()
        }
    }
}
