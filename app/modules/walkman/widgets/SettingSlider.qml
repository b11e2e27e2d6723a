import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// One slider row of the walkman's settings: icon and title, the value and the slider, the
// description. Each division the thumb reaches while dragged is one change.
ColumnLayout {
    id: root

    property bool large: false
    property string icon: ""
    property string title: ""
    property string description: ""
    property string valueLabel: ""
    property real from: 0
    property real to: 1
    property real stepSize: 1
    property real value: 0
    signal changed(real value)

    Layout.fillWidth: true
    // With the list's spacing, 20 (24 large) after each slider block.
    Layout.bottomMargin: Tokens.spacingSmall
    spacing: Tokens.spacingTiny

    RowLayout {
        spacing: root.large ? Tokens.spacingSmall : Tokens.spacingTiny + 2
        AppIcon {
            name: root.icon
            size: root.large ? Tokens.iconSizeMedium : Tokens.iconSizeSmall
            color: Tokens.primary
        }
        Text {
            text: root.title
            textFormat: Text.PlainText
            color: Tokens.text
            font.bold: true
            font.pixelSize: root.large ? Tokens.fontSizeMedium : Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Text {
            objectName: "valueLabel"
            Layout.minimumWidth: Tokens.controlSize + Tokens.spacingMedium
            text: root.valueLabel
            textFormat: Text.PlainText
            color: Tokens.primary
            font.bold: true
            font.pixelSize: root.large ? Tokens.fontSizeTitle : Tokens.fontSizeMedium
            font.family: Tokens.fontFamily
        }
        KitSlider {
            id: slider
            objectName: "slider"
            Layout.fillWidth: true
            from: root.from
            to: root.to
            stepSize: root.stepSize
            snapMode: Slider.SnapAlways
            handleColor: Tokens.primary
            value: root.value
            onMoved: {
                if (slider.value !== root.value)
                    root.changed(slider.value)
                slider.value = Qt.binding(() => root.value)
            }
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.description
        textFormat: Text.PlainText
        color: Tokens.secondaryText
        font.pixelSize: root.large ? Tokens.fontSizeCaption : Tokens.fontSizeCaption - 1
        font.family: Tokens.fontFamily
    }
}
