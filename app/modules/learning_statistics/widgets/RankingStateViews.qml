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

    StatisticsGlassCard {
        objectName: root.error ? "rankingError" : "rankingEmpty"
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Tokens.spacingLarge, 360)
        visible: !root.loading && (root.error || root.empty)
        Column {
            width: parent.width
            spacing: Tokens.spacingMedium
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.error ? "error_outline" : root.emptyIcon
                size: 64
                color: Tokens.secondaryText
            }
            Text {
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
