pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// The outcome of a batch search for one book: the found words to pick from, and the add.
AppPage {
    id: root
    objectName: "batchSearchResultsPage"
    title: "批量搜索结果"
    actions: [
        // A primary tint, not a translucent white: the standard bar is a light panel here, and a
        // white badge on it would not show.
        Rectangle {
            visible: pageState.selectedCount > 0
            implicitWidth: picked.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: picked.implicitHeight + Tokens.spacingSmall
            radius: Tokens.radiusPill
            color: Tokens.alpha(Tokens.primary, 0.15)
            Text {
                id: picked
                objectName: "pickedBadge"
                anchors.centerIn: parent
                text: "已选 " + pageState.selectedCount
                color: Tokens.primary
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    ]
    contentSpacing: Tokens.spacingMedium

    required property CustomWordbookController controller
    required property RouteContext route

    BatchSearchResultsState {
        id: pageState
        controller: root.controller
        wordbookId: root.route.argument("wordbookId") ?? ""
        wordbookTitle: root.route.argument("wordbookTitle") ?? ""
        words: root.route.argument("words") ?? []
    }
    Component.onCompleted: pageState.start()

    // The least height the list keeps under the book's card and the select-all bar before the
    // body scrolls as one: about two cards above the add button.
    readonly property int minimumListRoom: 240

    // On a window too short for the book's card, the select-all bar and a list under them the
    // body scrolls as one, the found words whole under the bar; the add button floats over it.
    Flickable {
        id: body
        objectName: "batchBody"
        anchors.fill: parent
        readonly property bool compact: body.height - infoCard.height - actionBar.height
                                        - 2 * column.spacing < root.minimumListRoom
        interactive: body.compact
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height
        // Back to the top once the whole list fits again.
        onCompactChanged: {
            if (!body.compact)
                body.contentY = 0
        }

        ColumnLayout {
            id: column
            width: body.width
            height: body.compact ? implicitHeight : body.height
            spacing: Tokens.spacingMedium

            Rectangle {
                id: infoCard
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                implicitHeight: info.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.color: Tokens.border
                RowLayout {
                    id: info
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    AppIcon { name: "book"; size: Tokens.glyphSizeLarge; color: Tokens.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: pageState.wordbookTitle
                            elide: Text.ElideRight
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                        Text {
                            objectName: "matchedCount"
                            text: "为您匹配了 " + pageState.resultCount + " 个单词结果"
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                    }
                }
            }

            RowLayout {
                id: actionBar
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                Rectangle {
                    objectName: "batchSelectAll"
                    readonly property bool enabled_: pageState.resultCount > 0
                    implicitWidth: allText.implicitWidth + 2 * Tokens.spacingMedium
                    implicitHeight: allText.implicitHeight + Tokens.spacingSmall
                    radius: Tokens.radiusPill
                    opacity: enabled_ ? 1 : 0.4
                    color: pageState.allSelected ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
                    IconLabel {
                        id: allText
                        anchors.centerIn: parent
                        icon: pageState.allSelected ? "check_circle" : "radio_button_unchecked"
                        label: pageState.allSelected ? "取消全选" : "全选"
                        pixelSize: Tokens.fontSizeBody
                        color: Tokens.primary
                        iconSize: Tokens.fontSizeBody
                        spacing: Tokens.spacingSmall
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: parent.enabled_
                        onClicked: pageState._toggleSelectAll()
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    visible: pageState.resultCount > 0
                    text: "点击卡片选择"
                    font.italic: true
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: !body.compact
                // Scrolling as one, the area is as tall as what it shows: every card and the room
                // under the last one, or the loading or empty view.
                Layout.preferredHeight: !body.compact ? -1
                                      : list.visible ? list.contentHeight + list.bottomMargin
                                      : (pageState.isLoading ? loadingView.implicitHeight : emptyView.implicitHeight)
                                        + 2 * Tokens.spacingXLarge

                ColumnLayout {
                    id: loadingView
                    objectName: "batchLoading"
                    anchors.centerIn: parent
                    visible: pageState.isLoading
                    ProgressRing { Layout.alignment: Qt.AlignHCenter; implicitWidth: 40; implicitHeight: 40; strokeWidth: 3; running: pageState.isLoading }
                    Text {
                        text: "正在智能匹配单词..."
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                }

                ColumnLayout {
                    id: emptyView
                    objectName: "batchEmpty"
                    anchors.centerIn: parent
                    visible: !pageState.isLoading && pageState.resultCount === 0
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 72; height: 72; radius: height / 2
                        color: Tokens.alpha(Tokens.secondaryText, 0.12)
                        AppIcon { anchors.centerIn: parent; name: "search_off"; size: 32; color: Tokens.secondaryText }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "未找到匹配的单词"
                        font.bold: true
                        font.pixelSize: Tokens.fontSizeMedium
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "请尝试调整批量输入的词汇"
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                }

                ListView {
                    id: list
                    objectName: "batchResultList"
                    anchors.fill: parent
                    visible: !pageState.isLoading && pageState.resultCount > 0
                    // Scrolling as one, the list lies whole in the body and the wheel goes to the body.
                    interactive: !body.compact
                    clip: true
                    spacing: 12
                    model: pageState.searchResults
                    // Room under the last card for the bar over the list's foot (a footer item would never
                    // be made in this file: bound components, Qt 6.4).
                    bottomMargin: 100
                    delegate: WordCard {
                        id: card
                        required property QtObject item
                        objectName: "batchCard"
                        x: Tokens.spacingLarge
                        width: list.width - 2 * Tokens.spacingLarge
                        word: card.item
                        selected: pageState.selectedCount > 0 && pageState.isSelected(card.item)
                        onTapped: pageState._toggleWordSelection(card.item)
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "batchAddButton"
        visible: !pageState.isLoading && pageState.resultCount > 0 && pageState.selectedCount > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: 56
        radius: Tokens.radiusLarge
        color: Tokens.primary
        IconLabel {
            anchors.centerIn: parent
            icon: "check_circle"
            label: "确认添加 " + pageState.selectedCount + " 个单词"
            pixelSize: Tokens.fontSizeMedium
            weight: Font.Bold
            color: "white"
            iconSize: Tokens.fontSizeMedium
            spacing: Tokens.spacingSmall
        }
        MouseArea { anchors.fill: parent; onClicked: pageState.addSelected() }
    }
}
