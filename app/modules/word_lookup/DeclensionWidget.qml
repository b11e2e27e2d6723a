pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Dictionary
import Zorkamo.WordLookup

// The morphology panel of one Russian word: a card while analysing, after a failure (with a
// retry), when there is nothing to show, and with the analysis, whose words open the look-up
// sheet.
Item {
    id: root
    objectName: "declensionWidget"

    required property string word
    readonly property alias panel: panel
    readonly property string viewKind: panel.viewKind
    readonly property Item shownBody: {
        switch (panel.viewKind) {
        case "loading": return loadingBody
        case "error": return errorBody
        case "result": return resultBody.hasContent ? resultBody : emptyBody
        }
        return emptyBody
    }

    implicitWidth: 360
    implicitHeight: card.implicitHeight

    DeclensionWidgetState {
        id: panel
        word: root.word
    }

    ShadowOf {
        target: card
        shadow: ({ color: Tokens.shadow, x: 0, y: 4, blur: 12, spread: 0 })
        cornerRadius: card.radius
    }
    Rectangle {
        id: card
        objectName: "declensionCard"
        readonly property int padding: root.shownBody === resultBody ? Tokens.spacingLarge : 40
        width: root.width
        implicitHeight: root.shownBody.implicitHeight + 2 * card.padding
        radius: Tokens.radiusLarge
        color: root.shownBody === resultBody ? Tokens.alpha(Tokens.panel, 0.92) : Tokens.panel
        border.width: 1
        border.color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha("black", 0.06)

        ColumnLayout {
            id: loadingBody
            objectName: "declensionLoading"
            visible: root.shownBody === loadingBody
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            spacing: 20
            LoadingAnimation {
                Layout.alignment: Qt.AlignHCenter
                size: 1
            }
            Text {
                objectName: "declensionLoadingText"
                // Wraps inside the card when the text is too large for one line on a phone.
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "正在分析该词的形态学信息…"
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
        ColumnLayout {
            id: errorBody
            objectName: "declensionError"
            visible: root.shownBody === errorBody
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            spacing: Tokens.spacingSmall
            AppIcon {
                objectName: "declensionErrorIcon"
                Layout.alignment: Qt.AlignHCenter
                name: "error_outline"
                size: 48
                color: Tokens.error
            }
            Text {
                // Wraps inside the card when the text is too large for one line on a phone.
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "形态学分析失败"
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Text {
                // Wraps inside the card when the text is too large for one line on a phone.
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "请检查网络连接或稍后重试"
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
            KitButton {
                objectName: "declensionRetry"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Tokens.spacingSmall
                text: "重新分析"
                iconName: "refresh"
                onClicked: panel.analyze()
            }
        }
        Text {
            id: emptyBody
            objectName: "declensionEmpty"
            visible: root.shownBody === emptyBody
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "暂无形态学数据"
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
        MorphologyAnalysisWidget {
            id: resultBody
            objectName: "declensionResult"
            visible: root.shownBody === resultBody
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            model: panel.analysisModel
            isEmbedded: true
            onWordTapped: word => WordQueryBottomSheetManager.open(word)
        }
    }
}
