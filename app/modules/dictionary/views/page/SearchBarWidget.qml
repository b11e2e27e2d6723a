pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// The dictionary's search field with the suggestion list that drops down under it after a
// search with several hits or with spelling suggestions. The list floats over the content below.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    required property DictionaryController controller
    // The card's height limit: 40 % of the window's height.
    readonly property real listMaxHeight: (root.Window.window ? root.Window.window.height : 800) * 0.4
    readonly property bool listShown: root.controller.showingSearchSuggestions && root.controller.searchResults.length > 0

    implicitHeight: searchBar.implicitHeight
    implicitWidth: searchBar.implicitWidth
    z: 10

    // Each opening and each new set of hits starts at the first row, not where the last list was
    // scrolled to.
    function showFirstRow() {
        list.cancelFlick()
        list.positionViewAtBeginning()
    }
    onListShownChanged: if (root.listShown) root.showFirstRow()
    Connections {
        target: root.controller
        function onSearchResultsChanged() { root.showFirstRow() }
    }

    DictionaryInputFilter {
        id: inputFilter
    }

    UnifiedSearchBar {
        id: searchBar
        objectName: "dictionarySearchBar"
        anchors.left: parent.left
        anchors.right: parent.right
        initialText: root.controller.fieldQuery
        hintText: root.controller.searchHint
        showSearchButton: true
        showRefreshButton: false
        onChanged: text => {
            const kept = inputFilter.format(text, searchBar.field.cursorPosition)
            if (kept.text !== searchBar.field.text) {
                searchBar.field.text = kept.text
                searchBar.field.cursorPosition = kept.cursor
            }
            root.controller.updateSearchQuery(kept.text)
        }
        onSubmitted: root.controller.search()
        onClear: root.controller.updateSearchQuery("")
    }

    ShadowOf {
        visible: card.visible
        target: card
        shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.4 : 0.12), x: 0, y: 4, blur: 16, spread: 0})
        cornerRadius: card.radius
    }

    Rectangle {
        id: card
        objectName: "suggestionList"
        visible: root.listShown
        anchors.top: searchBar.bottom
        anchors.topMargin: Tokens.spacingSmall - Tokens.spacingMedium
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Tokens.spacingXLarge
        anchors.rightMargin: Tokens.spacingXLarge
        height: Math.min(root.listMaxHeight, header.height + list.contentHeight)
        radius: Tokens.radiusLarge
        color: Tokens.panel
        border.width: Tokens.borderWidth
        border.color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha(Tokens.materialNeutral, 0.15)
        clip: true

        Item {
            id: header
            width: parent.width
            height: 40
            Text {
                anchors.left: parent.left
                anchors.leftMargin: Tokens.spacingLarge
                anchors.verticalCenter: parent.verticalCenter
                text: "搜索结果"
                color: Tokens.mutedText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
            SearchActionButton {
                objectName: "closeSuggestions"
                anchors.right: parent.right
                anchors.rightMargin: Tokens.spacingSmall
                anchors.verticalCenter: parent.verticalCenter
                tint: Tokens.materialNeutralDeep
                iconName: "close"
                onPressed: root.controller.hideSuggestions()
            }
        }

        ListView {
            id: list
            objectName: "suggestionRows"
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.controller.suggestionRows
            delegate: Item {
                id: row
                required property int number
                required property bool isSpell
                required property string title
                required property string subtitle
                required property int index
                objectName: "suggestionRow_" + row.index
                width: ListView.view.width
                // At least 60; at a large text size as tall as its two lines, which would otherwise
                // run into the next row.
                height: Math.max(60, rowContent.implicitHeight + 2 * Tokens.spacingSmall)
                Rectangle {
                    anchors.fill: parent
                    color: rowTap.pressed ? Tokens.alpha(Tokens.primary, 0.08) : "transparent"
                    Rectangle {
                        visible: row.index > 0
                        width: parent.width - 2 * Tokens.spacingLarge
                        x: Tokens.spacingLarge
                        height: 1
                        color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha(Tokens.materialNeutral, 0.2)
                    }
                }
                TapHandler {
                    id: rowTap
                    onTapped: root.controller.selectSearchResultAt(row.index)
                }
                RowLayout {
                    id: rowContent
                    anchors.fill: parent
                    anchors.leftMargin: Tokens.spacingSmall
                    anchors.rightMargin: Tokens.spacingSmall
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        Layout.leftMargin: Tokens.spacingSmall
                        radius: Tokens.radiusLarge
                        color: row.isSpell ? Tokens.alpha(Tokens.materialWarning, 0.12) : Tokens.alpha(Tokens.primary, 0.12)
                        AppIcon {
                            objectName: "spellBadge"
                            anchors.centerIn: parent
                            visible: row.isSpell
                            name: "spellcheck"
                            size: Tokens.iconSizeSmall
                            color: Tokens.materialWarning
                        }
                        Text {
                            objectName: "rowBadge"
                            anchors.centerIn: parent
                            visible: !row.isSpell
                            textFormat: Text.PlainText
                            text: String(row.number)
                            color: row.isSpell ? Tokens.materialWarning : Tokens.primary
                            font.pixelSize: Tokens.fontSizeBody
                            font.weight: Font.Bold
                            font.family: Tokens.fontFamily
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingSmall
                            Text {
                                objectName: "rowTitle"
                                Layout.fillWidth: !row.isSpell
                                Layout.maximumWidth: row.width - 120
                                textFormat: Text.PlainText
                                text: row.title
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: moduleColors.color("flatText")
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                            }
                            Rectangle {
                                objectName: "spellTag"
                                visible: row.isSpell
                                implicitWidth: spellText.implicitWidth + Tokens.spacingSmall * 2
                                implicitHeight: spellText.implicitHeight + 2
                                radius: Tokens.radiusSmall
                                color: Tokens.alpha(Tokens.materialWarning, 0.15)
                                Text {
                                    id: spellText
                                    anchors.centerIn: parent
                                    text: "拼写建议"
                                    color: Tokens.materialWarning
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.family: Tokens.fontFamily
                                }
                            }
                            Item { Layout.fillWidth: row.isSpell }
                        }
                        Text {
                            objectName: "rowSubtitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: row.subtitle
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Tokens.mutedText
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                    }
                    Text {
                        Layout.rightMargin: Tokens.spacingSmall
                        text: "›"
                        color: Tokens.dark ? Tokens.materialNeutral : Tokens.materialNeutralLight
                        font.pixelSize: Tokens.fontSizeTitle
                    }
                }
            }
        }
    }
}
