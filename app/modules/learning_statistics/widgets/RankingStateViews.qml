import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A ranking tab's loading, error and empty views: the loading text, or a glass card with an
// icon and a text (and "重试" for an error).
Item {
    id: root

    property bool loading: false
    property string loadingText: ""
    property bool error: false
    property string errorText: ""
    property bool empty: false
    property string emptyIcon: ""
    property string emptyText: ""

    signal retry()

    PageLoading {
        objectName: "rankingLoading"
        visible: root.loading
        message: root.loadingText
    }

    // The card is centred on the tab while it fits. On a short window it closes up (a smaller
    // icon, smaller gaps) and keeps off the tab bar, scrolling for what is still too tall, so that
    // the retry button stays in reach.
    readonly property int roomyIcon: 64
    readonly property int compactIcon: 40
    readonly property bool compact: stateScroll.height < 2 * stateCard.padding + root.roomyIcon + stateText.implicitHeight
                                    + (root.error ? 2 * Tokens.spacingMedium + retry.implicitHeight : Tokens.spacingMedium)
                                    + 2 * Tokens.spacingSmall

    Flickable {
        id: stateScroll
        objectName: "rankingStateScroll"
        anchors.fill: parent
        visible: !root.loading && (root.error || root.empty)
        contentWidth: width
        contentHeight: Math.max(height, stateCard.height + 2 * Tokens.spacingSmall)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onVisibleChanged: if (stateScroll.visible) stateScroll.contentY = 0

        StatisticsGlassCard {
            id: stateCard
            objectName: root.error ? "rankingError" : "rankingEmpty"
            x: (stateScroll.width - width) / 2
            y: Math.max(Tokens.spacingSmall, (stateScroll.height - height) / 2)
            width: Math.min(root.width - 2 * Tokens.spacingLarge, 360)
            Column {
                width: parent.width
                spacing: root.compact ? Tokens.spacingSmall : Tokens.spacingMedium
                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: root.error ? "error_outline" : root.emptyIcon
                    size: root.compact ? root.compactIcon : root.roomyIcon
                    color: Tokens.secondaryText
                }
                Text {
                    id: stateText
                    objectName: "rankingStateText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.error ? root.errorText : root.emptyText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Tokens.fontSizeMedium
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                // A raised button: it stands on a soft shadow of its own.
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.error
                    implicitWidth: retry.implicitWidth
                    implicitHeight: retry.implicitHeight
                    width: implicitWidth
                    height: implicitHeight
                    ShadowOf {
                        target: retry
                        shadow: KitStyle.standardShadow(Tokens.dark)
                        cornerRadius: Tokens.radiusPill
                    }
                    KitButton {
                        id: retry
                        objectName: "rankingRetry"
                        anchors.fill: parent
                        text: "重试"
                        onClicked: root.retry()
                    }
                }
            }
        }
    }
}
