pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// The content of the entry's "接格关系" card: the case relations the dictionary controller has
// loaded for the current entry, or its loading animation.
ColumnLayout {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    required property DictionaryController controller

    spacing: Tokens.spacingMedium

    DictionaryResultViewModel {
        id: entryModel
        controller: root.controller
    }

    LoadingAnimation {
        objectName: "caseRelationLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: entryModel.isLoadingCaseRelation
        size: 1
    }
    LayoutRepeater {
        model: entryModel.isLoadingCaseRelation ? [] : entryModel.caseRelations
        delegate: CaseRelationItem {
            required property var row
            Layout.fillWidth: true
            relation: row
            background: moduleColors.color("insetFill")
        }
    }
}
