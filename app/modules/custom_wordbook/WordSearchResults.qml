pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// The found words with their count and the select-all button, or the loading or empty state.
Item {
    id: root

    required property CustomWordbookController controller
    // False: the list does not scroll but lies whole in the page's own scroll, which then
    // takes its height from implicitHeight.
    property bool scrolls: true

    readonly property string state_: root.controller.isSearching ? "loading"
                                   : (root.controller.searchResultCount > 0 ? "results" : "empty")
    readonly property var empty: root.controller.emptyState

    implicitHeight: root.state_ === "results" ? resultsHeader.implicitHeight + Tokens.spacingMedium * 2
                                                + list.contentHeight + list.bottomMargin
                  : (root.state_ === "loading" ? loadingColumn.implicitHeight : emptyColumn.implicitHeight)
                    + 2 * Tokens.spacingXLarge

    ColumnLayout {
        id: loadingColumn
        objectName: "searchLoading"
        anchors.centerIn: parent
        visible: root.state_ === "loading"
        LoadingAnimation { Layout.alignment: Qt.AlignHCenter; size: 1 }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "搜索中..."
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }

    ColumnLayout {
        id: emptyColumn
        objectName: "searchEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Tokens.spacingXLarge
        visible: root.state_ === "empty"
        spacing: Tokens.spacingMedium
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 72; height: 72; radius: Tokens.radiusXLarge
            color: Tokens.alpha(Tokens.primary, 0.1)
            AppIcon { anchors.centerIn: parent; name: "search"; size: 36; color: Tokens.primary }
        }
        Text {
            objectName: "searchEmptyTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.empty.title
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        Text {
            objectName: "searchEmptySubtitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: root.empty.subtitle !== ""
            text: root.empty.subtitle
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: root.state_ === "results"
        spacing: Tokens.spacingMedium

        RowLayout {
            id: resultsHeader
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingLarge
            Layout.rightMargin: Tokens.spacingLarge
            Layout.topMargin: Tokens.spacingMedium
            Rectangle {
                implicitWidth: countText.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: countText.implicitHeight + Tokens.spacingSmall
                radius: Tokens.radiusPill
                color: Tokens.alpha(Tokens.primary, 0.1)
                IconLabel {
                    id: countText
                    objectName: "resultCount"
                    anchors.centerIn: parent
                    icon: "auto_awesome"
                    label: "找到 " + root.controller.searchResultCount + " 个单词"
                    pixelSize: Tokens.fontSizeSmall
                    color: Tokens.primary
                    iconSize: Tokens.fontSizeSmall
                    spacing: Tokens.spacingSmall
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "selectAllButton"
                implicitWidth: selectAllText.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: selectAllText.implicitHeight + Tokens.spacingSmall
                radius: Tokens.radiusPill
                color: root.controller.isAllSelected ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
                IconLabel {
                    id: selectAllText
                    anchors.centerIn: parent
                    icon: root.controller.isAllSelected ? "check_circle" : "radio_button_unchecked"
                    label: root.controller.isAllSelected ? "取消全选" : "全选"
                    pixelSize: Tokens.fontSizeBody
                    color: Tokens.primary
                    iconSize: Tokens.fontSizeBody
                    spacing: Tokens.spacingSmall
                }
                MouseArea { anchors.fill: parent; onClicked: root.controller.toggleSelectAll() }
            }
        }

        ListView {
            id: list
            objectName: "resultList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            interactive: root.scrolls
            spacing: 12
            model: root.controller.searchResults
            // Each new search shows its words from the first card: words of a keyword as many as
            // the last one's replace those in place, which kept the list where it was scrolled.
            Connections {
                target: root.controller
                function onIsSearchingChanged() {
                    if (root.controller.isSearching) {
                        list.cancelFlick()
                        list.positionViewAtBeginning()
                    }
                }
            }
            // Room under the last card for the bar over the list's foot (a footer item would never
            // be made in this file: bound components, Qt 6.4).
            bottomMargin: root.scrolls ? 100 : Tokens.spacingLarge
            delegate: WordCard {
                id: card
                required property QtObject item
                objectName: "resultCard"
                x: Tokens.spacingLarge
                width: list.width - 2 * Tokens.spacingLarge
                word: card.item
                selected: root.controller.selectedCount > 0 && root.controller.isWordSelected(card.item)
                onTapped: root.controller.toggleWord(card.item)
            }
        }
    }
}
