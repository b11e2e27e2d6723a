import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// Fills one of the user's books with words: single or batch search, a selection, and the add.
// A phone layout stacks the parts; only a tablet in landscape gets the two panels.
AppPage {
    id: root
    objectName: "wordSearchPage"
    title: "添加单词"
    // A tap on the box still goes back, as on every standard bar.
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("BarSearchIcon.qml"), Component.PreferSynchronous, root)
    actions: [
        Rectangle {
            objectName: "selectedBadge"
            visible: root.controller.selectedCount > 0
            implicitWidth: badge.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: badge.implicitHeight + Tokens.spacingSmall
            radius: Tokens.radiusPill
            color: Tokens.primary
            Text {
                id: badge
                anchors.centerIn: parent
                text: "已选 " + root.controller.selectedCount
                color: "white"
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    ]

    required property CustomWordbookController controller
    required property RouteContext route

    readonly property var book: root.route.argument("book") ?? ({})
    readonly property bool tablet: Screens.isTabletLandscape

    // Room at the end of the input column while the add bar shows.
    readonly property int barSpacer: root.controller.selectedCount > 0 ? 80 : 0
    // The least height the phone layout leaves its list under the search card before the body
    // scrolls as one: about two result cards.
    readonly property int minimumListRoom: 240

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Phone layout. On a window too short for the search card and a list under it the body
        // scrolls as one: the found words (or the batch input) lie whole under the card.
        Flickable {
            id: phoneBody
            objectName: "phoneLayout"
            // The layout not shown takes no keys either: a window resized with the caret in a
            // field would otherwise type into the other layout's copy unseen.
            visible: !root.tablet
            enabled: !root.tablet
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property bool compact: phoneBody.height - phoneSearch.implicitHeight - Tokens.spacingLarge
                                            - Tokens.spacingMedium < root.minimumListRoom
            interactive: phoneBody.compact
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: phoneColumn.height
            // Back to the top once the whole list fits again.
            onCompactChanged: {
                if (!phoneBody.compact)
                    phoneBody.contentY = 0
            }

            ColumnLayout {
                id: phoneColumn
                width: phoneBody.width
                height: phoneBody.compact ? implicitHeight : phoneBody.height
                spacing: Tokens.spacingMedium

                WordSearchArea {
                    id: phoneSearch
                    Layout.fillWidth: true
                    Layout.margins: Tokens.spacingLarge
                    Layout.bottomMargin: 0
                    controller: root.controller
                }
                WordSearchResults {
                    visible: !root.controller.isBatchMode
                    Layout.fillWidth: true
                    Layout.fillHeight: !phoneBody.compact
                    Layout.preferredHeight: phoneBody.compact ? implicitHeight : -1
                    scrolls: !phoneBody.compact
                    controller: root.controller
                }
                // Out of use while hidden, as the search field above: the box keeps no keys.
                Flickable {
                    visible: root.controller.isBatchMode
                    enabled: root.controller.isBatchMode
                    Layout.fillWidth: true
                    Layout.fillHeight: !phoneBody.compact
                    Layout.preferredHeight: phoneBody.compact ? contentHeight : -1
                    interactive: !phoneBody.compact
                    clip: true
                    contentHeight: phoneBatch.implicitHeight + Tokens.spacingLarge + root.barSpacer
                    BatchInputArea {
                        id: phoneBatch
                        x: Tokens.spacingLarge
                        width: parent.width - 2 * Tokens.spacingLarge
                        controller: root.controller
                        book: root.book
                        isTablet: false
                    }
                }
            }
        }

        // Tablet layout.
        RowLayout {
            objectName: "tabletLayout"
            visible: root.tablet
            enabled: root.tablet
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Flickable {
                Layout.preferredWidth: 420
                Layout.fillHeight: true
                clip: true
                contentHeight: leftColumn.implicitHeight + 2 * Tokens.spacingLarge + root.barSpacer
                ColumnLayout {
                    id: leftColumn
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: 420 - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingLarge
                    WordSearchArea { Layout.fillWidth: true; controller: root.controller }
                    BatchInputArea {
                        visible: root.controller.isBatchMode
                        enabled: root.controller.isBatchMode
                        Layout.fillWidth: true
                        controller: root.controller
                        book: root.book
                        isTablet: true
                    }
                }
            }
            Rectangle { Layout.fillHeight: true; width: 1; color: Tokens.border }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                RowLayout {
                    Layout.margins: Tokens.spacingLarge
                    IconLabel {
                        objectName: "resultsHeader"
                        icon: "list"
                        label: root.controller.isBatchMode ? "批量搜索结果" : "搜索结果"
                        pixelSize: Tokens.fontSizeMedium
                        weight: Font.Bold
                        color: Tokens.text
                        iconSize: Tokens.fontSizeMedium
                        spacing: Tokens.spacingSmall
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Tokens.border }
                WordSearchResults {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    controller: root.controller
                }
            }
        }

        WordSearchBottomActions {
            Layout.fillWidth: true
            controller: root.controller
            wordbookId: root.book.id ?? ""
        }
    }
}
