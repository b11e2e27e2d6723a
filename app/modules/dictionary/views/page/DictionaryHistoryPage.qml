pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dictionary

// The words searched so far, newest first: filter them, look one up again (the page closes with
// that word as its result), delete one, or clear them all.
AppPage {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }
    objectName: "dictionaryHistoryPage"

    property DictionaryController controller: DictionaryHome.controller
    property RouteContext route: null
    property string filterText: ""

    readonly property var history: root.controller.searchHistory
    readonly property color textColor: moduleColors.color("flatText")
    readonly property color mutedColor: Tokens.mutedText

    // A delete takes its row out, so the list stays where the learner scrolled it.
    DictionaryHistoryRows {
        id: rows
        history: root.history
        filterText: root.filterText
    }
    // Another filter shows its words from the first row: one that keeps as many words as the last
    // replaces the rows in place, which would keep the list where it was scrolled.
    onFilterTextChanged: {
        list.cancelFlick()
        list.positionViewAtBeginning()
    }

    function reQuery(word) {
        Router.back(word)
    }

    title: "查询历史"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("BackArrowIcon.qml"), Component.PreferSynchronous, root)
    actions: [
        UnifiedAppBarButton {
            objectName: "clearHistoryButton"
            icon: "delete_sweep"
            iconFamily: "Material Icons"
            color: Tokens.materialError
            tooltip: "清空历史"
            onPressed: clearDialog.open()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UnifiedSearchBar {
            objectName: "historyFilter"
            Layout.fillWidth: true
            Layout.maximumWidth: Tokens.contentWidthMedium
            Layout.alignment: Qt.AlignHCenter
            initialText: root.filterText
            hintText: "搜索历史记录..."
            showSearchButton: false
            showRefreshButton: false
            onChanged: text => root.filterText = text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                objectName: "emptyHistory"
                visible: root.history.length === 0
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Tokens.spacingXLarge, 360)
                height: emptyColumn.implicitHeight + 2 * Tokens.spacingXXLarge
                radius: Tokens.radiusLarge
                color: Tokens.alpha(Tokens.panel, 0.9)
                ColumnLayout {
                    id: emptyColumn
                    anchors.centerIn: parent
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingMedium
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "history"
                        size: Tokens.stateGlyphMedium
                        color: Tokens.alpha(Tokens.primary, 0.6)
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "暂无查询历史"
                        color: root.textColor
                        font.pixelSize: Tokens.fontSizeTitle
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "开始查询俄语词汇，这里会显示您的查询记录"
                        color: root.mutedColor
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                    }
                }
            }

            ListView {
                id: list
                objectName: "historyList"
                visible: root.history.length > 0
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, Tokens.contentWidthMedium)
                anchors.topMargin: Tokens.spacingSmall
                clip: true
                spacing: Tokens.spacingMedium
                model: rows.rows
                delegate: Rectangle {
                    id: row
                    required property string word
                    required property string timeText
                    required property int position
                    required property int index
                    objectName: "historyRow_" + row.index
                    x: Tokens.spacingXLarge
                    width: ListView.view.width - 2 * Tokens.spacingXLarge
                    height: 68
                    radius: Tokens.radiusLarge
                    color: Tokens.alpha(Tokens.panel, Tokens.dark ? 0.9 : 0.92)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha(Tokens.materialNeutral, 0.15)

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Tokens.spacingLarge
                        anchors.rightMargin: Tokens.spacingSmall
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            radius: Tokens.radiusMedium
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Tokens.primary }
                                GradientStop { position: 1; color: Qt.lighter(Tokens.primary, 1.3) }
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                name: "translate"
                                size: Tokens.iconSizeSmall
                                color: "white"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "historyWord"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: row.word
                                elide: Text.ElideRight
                                color: root.textColor
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.Bold
                                font.family: Tokens.fontFamily
                            }
                            Text {
                                objectName: "historyTime"
                                textFormat: Text.PlainText
                                text: row.timeText
                                color: root.mutedColor
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                            }
                        }
                        UnifiedAppBarButton {
                            objectName: "reQueryButton_" + row.index
                            icon: "refresh"
                            iconFamily: "Material Icons"
                            tooltip: "重新查询"
                            onPressed: root.reQuery(row.word)
                        }
                        UnifiedAppBarButton {
                            objectName: "deleteButton_" + row.index
                            icon: "delete_outline"
                            iconFamily: "Material Icons"
                            color: Tokens.materialError
                            tooltip: "删除记录"
                            onPressed: DictionaryPageNavigator.deleteHistoryItem(root.controller, row.position)
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: clearDialog
        objectName: "clearHistoryDialog"
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Tokens.spacingXXLarge, 340)
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        padding: 0
        background: Item {}

        Rectangle {
            implicitWidth: clearDialog.availableWidth
            implicitHeight: dialogColumn.implicitHeight + 2 * Tokens.spacingXLarge
            radius: Tokens.radiusXLarge
            color: Tokens.panel
            ColumnLayout {
                id: dialogColumn
                anchors.fill: parent
                anchors.margins: Tokens.spacingXLarge
                spacing: Tokens.spacingMedium
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 56
                    radius: Tokens.radiusLarge
                    color: Tokens.materialError
                    AppIcon {
                        anchors.centerIn: parent
                        name: "delete_sweep"
                        size: Tokens.glyphSizeMedium
                        color: "white"
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "清空历史记录"
                    color: root.textColor
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "确定要清空所有查询历史记录吗？此操作不可恢复。"
                    color: root.mutedColor
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Tokens.spacingSmall
                    spacing: Tokens.spacingMedium
                    KitButton {
                        objectName: "cancelClearButton"
                        Layout.fillWidth: true
                        kind: "tonal"
                        tone: Tokens.secondaryText
                        text: "取消"
                        onClicked: clearDialog.close()
                    }
                    KitButton {
                        objectName: "confirmClearButton"
                        Layout.fillWidth: true
                        tone: Tokens.materialError
                        text: "确定"
                        onClicked: {
                            DictionaryPageNavigator.clearHistory(root.controller)
                            clearDialog.close()
                        }
                    }
                }
            }
        }
    }
}
