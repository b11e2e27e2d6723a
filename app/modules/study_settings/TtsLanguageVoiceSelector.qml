import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The language and voice card: two rows, each opening its picker. The offline engine picks a
// voice model variant instead of a voice.
SettingsCardWidget {
    id: root
    // The offline voices as a plain array.
    readonly property var offlineRows: root.host.offlineVariants
    readonly property var voiceRows: root.host.voiceNames

    required property HybridTtsSettingsState host

    objectName: "ttsVoiceCard"
    Layout.fillWidth: true

    component PickerRow: Rectangle {
        id: pickerRow
        required property string icon
        required property string label
        required property string value
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 2 * Tokens.spacingSmall
        color: "transparent"
        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.topMargin: Tokens.spacingSmall
            anchors.bottomMargin: Tokens.spacingSmall
            spacing: Tokens.spacingMedium
            StudyIconTile { icon: pickerRow.icon }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                TileText { Layout.fillWidth: true; text: pickerRow.label }
                TileText { Layout.fillWidth: true; objectName: pickerRow.objectName + "Value"; secondary: true; text: pickerRow.value }
            }
            AppIcon { name: "chevron_right"; size: Tokens.iconSizeMedium; color: Tokens.secondaryText }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: pickerRow.tapped()
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingSmall
        IconTileText { icon: "globe"; text: "语言与发音" }
        PickerRow {
            objectName: "languageRow"
            icon: "translate"
            label: "语言"
            value: root.host.languageText
            onTapped: {
                const rows = root.host.languages().map(l => ({text: l.label, on: l.code === root.host.language}))
                languagePicker.rows = rows
                languagePicker.open()
            }
        }
        PickerRow {
            objectName: "voiceRow"
            icon: "voice"
            label: "发音"
            value: root.host.voiceText
            onTapped: {
                if (root.host.engine === "sherpaOnnx") {
                    voicePicker.rows = root.offlineRows.map(v => ({text: v.label, on: v.on}))
                    voicePicker.open()
                } else if (root.host.voiceNames.length === 0) {
                    root.host.reportNoVoices()
                } else {
                    voicePicker.rows = root.voiceRows.map(v => ({text: v.name, on: v.id === root.host.voice}))
                    voicePicker.open()
                }
            }
        }
    }

    PickerSheet {
        id: languagePicker
        objectName: "languagePicker"
        onRowPicked: index => root.host.chooseLanguage(root.host.languages()[index].code)
    }
    PickerSheet {
        id: voicePicker
        objectName: "voicePicker"
        markColor: SettingsTileRules.accent
        // An offline variant is set once the sheet has gone; a voice is reported first.
        closesFirst: root.host.engine === "sherpaOnnx"
        onRowPicked: index => {
            if (root.host.engine === "sherpaOnnx")
                root.host.chooseOfflineVariant(root.host.offlineVariants[index].key)
            else
                root.host.chooseVoice(root.host.voiceNames[index].id)
        }
    }
}
