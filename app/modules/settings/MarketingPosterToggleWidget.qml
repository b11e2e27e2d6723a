import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Terms
import Zorkamo.Settings

// The "营销海报" row: a campaign icon, the label, the badge "已关闭" while off and the switch.
// Its state is read anew each time the row is made.
Rectangle {
    id: root
    ModulePalette { id: moduleColors; source: ":/settings/palette.json" }
    objectName: "posterRow"

    implicitHeight: 50
    radius: Tokens.radiusLarge
    color: Tokens.panel
    border.color: Tokens.border
    border.width: Tokens.borderWidth

    MarketingPosterToggle { id: poster }

    // Under the row's content, so the switch takes its own taps.
    MouseArea {
        anchors.fill: parent
        enabled: poster.available
        onClicked: poster.toggle()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        spacing: Tokens.spacingMedium
        AccountIcon { name: "campaign"; size: 28; color: Tokens.materialNeutral }
        Text {
            // No wider than the row leaves it beside the badge and the switch: at a larger text
            // size a label too wide gives back the enlargement.
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Tokens.fontSizeBody
            text: "营销海报"
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.dark ? "white" : "black"
        }
        Rectangle {
            objectName: "posterOffBadge"
            visible: poster.badgeVisible
            implicitWidth: badgeText.implicitWidth + 12
            implicitHeight: 18
            radius: height / 2
            color: Tokens.alpha(moduleColors.color("materialAccent"), 0.15)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: "已关闭"
                font.pixelSize: Tokens.fontSizeMicro
                font.family: Tokens.fontFamily
                color: moduleColors.color("materialAccent")
            }
        }
        Item { Layout.fillWidth: true }
        KitSwitch {
            objectName: "posterSwitch"
            enabled: poster.available
            checked: poster.value
            // A violet thumb over a lighter violet track.
            checkedTrackColor: Tokens.alpha(moduleColors.color("materialAccent"), 0.5)
            checkedKnobColor: moduleColors.color("materialAccent")
            onToggled: {
                const wanted = checked
                // The switch shows the stored value until the write is done.
                checked = Qt.binding(() => poster.value)
                poster.setValue(wanted)
            }
        }
    }
}
