pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// The header of the word search, the switch between single search and batch input, and the
// single search field with the badge naming the script of the query.
Rectangle {
    id: root
    objectName: "wordSearchArea"

    required property CustomWordbookController controller

    // The keyword the field was last given. The field takes a new keyword only when it differs
    // from this one and from what the field shows, checked once the handlers of an edit are done:
    // an edit that sets the keyword and clears it again (Latin letters in an empty field) leaves
    // the typed text alone, while clearing a searched keyword empties the field.
    property string shownKeyword: root.controller.searchKeyword
    Component.onCompleted: root.shownKeyword = root.controller.searchKeyword
    function syncKeyword() {
        const keyword = root.controller.searchKeyword
        if (keyword === root.shownKeyword)
            return
        root.shownKeyword = keyword
        if (bar.field.text !== keyword)
            bar.field.text = keyword
    }
    Connections {
        target: root.controller
        function onSearchKeywordChanged() { keywordCheck.restart() }
    }
    // On the next turn of the event loop.
    Timer {
        id: keywordCheck
        interval: 0
        onTriggered: root.syncKeyword()
    }

    implicitHeight: column.implicitHeight + 2 * column.anchors.margins
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.color: Tokens.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Screens.isTabletLandscape ? Tokens.spacingXLarge : Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            Rectangle {
                width: 40; height: 40; radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.primary, 0.12)
                AppIcon { anchors.centerIn: parent; name: "search"; size: Tokens.glyphSizeSmall; color: Tokens.primary }
            }
            // The title and the line under it wrap inside the panel on a narrow phone.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "添加新单词"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "搜索并选择单词加入词书"
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            LayoutRepeater {
                model: [{ label: "单个查询", icon: "search", batch: false }, { label: "批量导入", icon: "content_copy", batch: true }]
                delegate: Rectangle {
                    id: modeButton
                    required property var modelData
                    readonly property bool current: root.controller.isBatchMode === modeButton.modelData.batch
                    objectName: modeButton.modelData.batch ? "batchModeButton" : "singleModeButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    height: 44
                    radius: Tokens.radiusMedium
                    color: modeButton.current ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.08)
                    // On a narrow phone at a large text size the label narrows its type to stay
                    // whole inside the button.
                    Row {
                        anchors.centerIn: parent
                        spacing: Tokens.spacingSmall
                        readonly property real room: modeButton.width - 2 * Tokens.spacingSmall - modeIcon.width - spacing
                        AppIcon {
                            id: modeIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: modeButton.modelData.icon
                            size: Tokens.fontSizeBody
                            color: modeText.color
                        }
                        Text {
                            id: modeText
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.room)
                            height: modeButton.height
                            verticalAlignment: Text.AlignVCenter
                            text: modeButton.modelData.label
                            textFormat: Text.PlainText
                            fontSizeMode: implicitWidth > parent.room ? Text.HorizontalFit : Text.FixedSize
                            minimumPixelSize: Tokens.fontSizeCaption
                            font.pixelSize: Tokens.fontSizeBody
                            font.weight: modeButton.current ? Font.Bold : Font.Normal
                            font.family: Tokens.fontFamily
                            color: modeButton.current ? "white" : Tokens.secondaryText
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.setBatchMode(modeButton.modelData.batch)
                    }
                }
            }
        }

        UnifiedSearchBar {
            id: bar
            objectName: "wordSearchBar"
            // Out of use in batch mode, not only hidden: its field would keep the keys it had,
            // and what is typed into the batch page would change the keyword unseen.
            visible: !root.controller.isBatchMode
            enabled: !root.controller.isBatchMode
            Layout.fillWidth: true
            // The bar's own spacing around its box cancelled on all four sides: the box sits
            // at the panel's spacing from the switch above and the badge below.
            Layout.leftMargin: -Tokens.spacingXLarge
            Layout.rightMargin: -Tokens.spacingXLarge
            Layout.topMargin: -Tokens.spacingMedium
            Layout.bottomMargin: -Tokens.spacingMedium
            initialText: root.shownKeyword
            hintText: "搜索俄语单词或中文词汇"
            showSearchButton: true
            showRefreshButton: false
            barHeight: Screens.isTabletLandscape ? 60 : 56
            onChanged: text => {
                const kept = root.controller.filterSearchInput(text, bar.field.cursorPosition)
                if (kept.text !== bar.field.text) {
                    bar.field.text = kept.text
                    bar.field.cursorPosition = kept.cursor
                }
                root.controller.onSearchFieldChanged(kept.text)
            }
            onSubmitted: root.controller.onSearchSubmitted()
            onClear: root.controller.onSearchCleared()
        }

        Rectangle {
            objectName: "scriptBadge"
            readonly property string label: root.controller.scriptBadge(root.controller.searchKeyword)
            visible: !root.controller.isBatchMode && label !== ""
            implicitWidth: badgeText.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: badgeText.implicitHeight + Tokens.spacingSmall
            radius: Tokens.radiusPill
            color: Tokens.alpha(Tokens.primary, 0.1)
            IconLabel {
                id: badgeText
                objectName: "searchModeBadge"
                anchors.centerIn: parent
                icon: "check"
                label: parent.label
                pixelSize: Tokens.fontSizeSmall
                color: Tokens.primary
                iconSize: Tokens.fontSizeSmall
                spacing: Tokens.spacingSmall
            }
        }
    }
}
