pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "学习功能": the study switches in four groups, and the progressive group size.
ColumnLayout {
    id: root

    required property StudySettingsController controller

    spacing: 0

    LayoutRepeater {
        model: root.controller.featureRows()
        delegate: ColumnLayout {
            id: entry
            required property var modelData
            Layout.fillWidth: true
            Layout.topMargin: entry.modelData.gapBefore ? Tokens.spacingXLarge : 0
            spacing: 0
            StudyToggleRow {
                visible: entry.modelData.kind === "toggle"
                rowName: entry.modelData.name
                icon: entry.modelData.icon
                title: entry.modelData.title
                description: entry.modelData.description
                value: root.controller.values[entry.modelData.name] === true
                onFlipped: root.controller.toggle(entry.modelData.name)
            }
            WordsPerGroupCard {
                visible: entry.modelData.kind === "wordsPerGroup"
                controller: root.controller
            }
        }
    }
}
