pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Declension

// The declension query: one Russian word in, its six case forms out as a table that copies as
// text. At most 900 wide on a large screen.
AppPage {
    id: root

    required property DeclensionQueryController controller
    required property RouteContext route
    // The least room the page leaves its card under the search bar before it scrolls as one:
    // about the summary and three cases of the table.
    readonly property int minimumCardRoom: 200

    appBar.objectName: "appBar"
    title: "变格查询"
    hasLeadingHandler: true
    onBackPressed: Router.back()

    ModulePalette { id: moduleColors; source: ":/declension/palette.json" }

    // On a window too short for the hero, the search bar and a card of some rows under them the
    // page scrolls as one, shown from its top: the card lies whole under the search bar.
    Flickable {
        id: body
        objectName: "declensionBody"
        anchors.fill: parent
        readonly property bool compact: body.height - heroBanner.height - searchBar.height
                                        - 4 * Tokens.spacingLarge < root.minimumCardRoom
        interactive: body.compact
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: content.height
        // Back to the top once the whole page fits again.
        onCompactChanged: {
            if (!body.compact)
                body.contentY = 0
        }

        ColumnLayout {
            id: content
            objectName: "declensionContent"
            width: Screens.isLargeScreen ? Math.min(body.width, Tokens.contentWidthNarrow) : body.width
            height: body.compact ? implicitHeight : body.height
            x: (body.width - width) / 2
            spacing: Tokens.spacingLarge

            // The hero.
            Rectangle {
                id: heroBanner
                Layout.fillWidth: true
                Layout.margins: Tokens.spacingLarge
                Layout.bottomMargin: 0
                implicitHeight: hero.implicitHeight + 2 * Tokens.spacingXLarge
                objectName: "declensionHero"
                radius: Tokens.radiusXLarge
                readonly property color startColor: moduleColors.color("heroStart")
                readonly property color endColor: moduleColors.color("heroEnd")
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: heroBanner.startColor }
                    GradientStop { position: 1; color: heroBanner.endColor }
                }
                // As wide as the banner leaves it: on a narrow phone at a large text size the title
                // and its line wrap inside the banner, which grows with them.
                RowLayout {
                    id: hero
                    x: Tokens.spacingXLarge
                    width: heroBanner.width - 2 * Tokens.spacingXLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingMedium
                    AppIcon { name: "grid_on"; color: "white"; size: Tokens.fontSizeDisplay * 1.5 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "declensionHeroTitle"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "变格快速查询"
                            color: "white"
                            font.pixelSize: Tokens.fontSizeHeadline
                            font.weight: Font.Bold
                            font.family: Tokens.fontFamily
                        }
                        Text {
                            objectName: "declensionHeroLine"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "输入单词一键生成六格表"
                            color: Tokens.alpha("white", 0.85)
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                    }
                }
            }

            // The search bar. A phone too narrow for the hint beside the button, even a size
            // smaller, sets the button under the field, at its right end.
            GridLayout {
                id: searchBar
                objectName: "declensionSearchBar"
                readonly property bool hintFitsBeside: field.hintWidthAt(Tokens.fontSizeSmall)
                                                       <= searchBar.width - button.implicitWidth - searchBar.columnSpacing
                                                          - field.leftPadding - field.rightPadding
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                columns: searchBar.hintFitsBeside ? 2 : 1
                columnSpacing: Tokens.spacingMedium
                rowSpacing: Tokens.spacingSmall
                TextField {
                    id: field
                    objectName: "declensionField"
                    // The row's width, not the hint's: the field's size follows its width.
                    Layout.preferredWidth: 0
                    Layout.fillWidth: true
                    // Not bound to the trimmed query: binding it back would strip a space the
                    // learner is still typing through.
                    placeholderText: "输入俄语单词（如: студент, красивый）"
                    // A window too narrow for the hint at the field's size sets the field a size
                    // or two smaller, so the hint reads whole (a narrow phone needs both steps,
                    // a large text size more).
                    font.pixelSize: {
                        // From the row, not the field's own width: the field's implicit width
                        // follows its size, and the row's layout follows that.
                        const room = (searchBar.hintFitsBeside ? searchBar.width - button.implicitWidth - searchBar.columnSpacing
                                                               : searchBar.width) - field.leftPadding - field.rightPadding
                        for (const size of [Tokens.fontSizeMedium, Tokens.fontSizeBody])
                            if (field.hintWidthAt(size) <= room)
                                return size
                        // At a large text size even the small size can be too wide: the size that
                        // holds it, as long as it is drawn no smaller than the smallest text.
                        let size = Tokens.fontSizeSmall
                        while (field.hintWidthAt(size) > room && Math.round((size - 1) * Tokens.fontScale) >= Tokens.fontSizeMicro)
                            --size
                        return size
                    }
                    font.family: WordWidgetRules.russianFontFamily
                    color: Tokens.text
                    placeholderTextColor: Tokens.secondaryText
                    background: Rectangle {
                        objectName: "declensionFieldBackground"
                        implicitHeight: Tokens.buttonHeight
                        radius: Tokens.radiusMedium
                        color: Tokens.card
                        border.width: field.activeFocus ? Tokens.borderWidthThick : Tokens.borderWidth
                        border.color: field.activeFocus ? Tokens.primary : Tokens.border
                    }
                    onTextEdited: root.controller.updateQuery(field.text)
                    onAccepted: root.controller.startAnalysis()
                    // The hint's width as drawn at a size of the page, enlarged by the app's text size.
                    function hintWidthAt(size) {
                        return hintMetrics.advanceWidth * Math.max(1, Math.round(size * Tokens.fontScale)) / Tokens.fontSizeMedium
                    }
                    TextMetrics {
                        id: hintMetrics
                        font.family: WordWidgetRules.russianFontFamily
                        font.pixelSize: Tokens.fontSizeMedium
                        text: field.placeholderText
                    }
                }
                Button {
                    id: button
                    objectName: "declensionButton"
                    Layout.alignment: Qt.AlignRight
                    enabled: !root.controller.isLoading
                    implicitHeight: Tokens.buttonHeight
                    onClicked: root.controller.startAnalysis()
                    background: Rectangle {
                        radius: Tokens.radiusMedium
                        color: button.enabled ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.6)
                    }
                    contentItem: RowLayout {
                        spacing: Tokens.spacingSmall
                        // The kit's ring in white: the style's busy indicator is a dark speck on the button.
                        ProgressRing {
                            objectName: "declensionSpinner"
                            visible: root.controller.isLoading
                            Layout.preferredWidth: Tokens.iconSizeSmall
                            Layout.preferredHeight: Tokens.iconSizeSmall
                            color: "white"
                        }
                        AppIcon {
                            visible: !root.controller.isLoading
                            name: "search"
                            color: "white"
                            size: Tokens.iconSizeSmall
                        }
                        Text {
                            objectName: "declensionButtonLabel"
                            text: root.controller.isLoading ? "查询中..." : "查询"
                            color: "white"
                            font.pixelSize: Tokens.fontSizeBody
                            font.weight: Font.Bold
                            font.family: Tokens.fontFamily
                        }
                    }
                }
            }

            // The result card. Laid out whole on a short window, where the page scrolls.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: !body.compact
                Layout.preferredHeight: !body.compact ? -1
                                        : resultCard.visible ? resultColumn.implicitHeight + 2 * Tokens.spacingLarge
                                        : placeholder.visible ? placeholderColumn.implicitHeight + 2 * Tokens.spacingXXLarge
                                        : loading.implicitHeight
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                Layout.bottomMargin: Tokens.spacingLarge

                LoadingAnimation {
                    id: loading
                    objectName: "declensionLoading"
                    visible: root.controller.isLoading
                    anchors.centerIn: parent
                    size: 2
                    message: "正在分析变格..."
                }
                Rectangle {
                    id: placeholder
                    objectName: "declensionPlaceholder"
                    visible: !root.controller.isLoading && !root.controller.hasResult
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: Math.min(parent.height, 260)
                    radius: Tokens.radiusXLarge
                    color: Tokens.alpha(Tokens.card, 0.8)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border
                    Column {
                        id: placeholderColumn
                        anchors.centerIn: parent
                        spacing: Tokens.spacingMedium
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "grid_on"
                            color: Tokens.alpha(Tokens.secondaryText, 0.5)
                            size: Tokens.fontSizeDisplay * 2.5
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "请输入俄语单词进行变格查询"
                            color: Tokens.secondaryText
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.fontFamily
                        }
                    }
                }
                Rectangle {
                    id: resultCard
                    objectName: "declensionResult"
                    visible: !root.controller.isLoading && root.controller.hasResult
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: Math.min(parent.height, resultColumn.implicitHeight + 2 * Tokens.spacingLarge)
                    radius: Tokens.radiusXLarge
                    color: Tokens.card
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border
                    ColumnLayout {
                        id: resultColumn
                        x: Tokens.spacingLarge
                        y: Tokens.spacingLarge
                        width: parent.width - 2 * Tokens.spacingLarge
                        height: parent.height - 2 * Tokens.spacingLarge
                        spacing: Tokens.spacingMedium
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingSmall
                            AppIcon { name: "info_outline"; color: Tokens.primary; size: Tokens.iconSizeSmall }
                            Text {
                                objectName: "declensionSummary"
                                Layout.fillWidth: true
                                text: root.controller.summary
                                wrapMode: Text.Wrap
                                color: Tokens.text
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: WordWidgetRules.russianFontFamily
                            }
                            // The copy leaves the keys in the field: the next word is typed at once.
                            Button {
                                id: copyButton
                                objectName: "declensionCopyButton"
                                flat: true
                                focusPolicy: Qt.NoFocus
                                onClicked: root.controller.copy()
                                contentItem: Row {
                                    spacing: Tokens.spacingTiny
                                    AppIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "content_copy"
                                        size: Tokens.fontSizeSmall + 2
                                        color: Tokens.primary
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "复制"
                                        color: Tokens.primary
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.family: Tokens.fontFamily
                                    }
                                }
                                // A light fill while pressed, as a text button answers a tap.
                                background: Rectangle {
                                    objectName: "declensionCopyFeedback"
                                    radius: Tokens.radiusSmall
                                    color: copyButton.pressed ? Tokens.alpha(Tokens.primary, 0.12)
                                                              : copyButton.hovered ? Tokens.alpha(Tokens.primary, 0.06) : "transparent"
                                }
                            }
                        }
                        Flickable {
                            id: tableView
                            objectName: "declensionTableView"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredHeight: table.implicitHeight
                            contentHeight: table.implicitHeight
                            // Whole on a short window: a drag over the rows scrolls the page.
                            interactive: !body.compact
                            clip: true
                            // Each query's table starts at its first case, wherever the last
                            // word's table was left.
                            Connections {
                                target: root.controller
                                function onLoadingChanged() {
                                    if (!root.controller.isLoading)
                                        return
                                    tableView.cancelFlick()
                                    tableView.contentY = tableView.originY
                                }
                            }
                            Rectangle {
                                id: table
                                width: parent.width
                                implicitHeight: tableColumn.implicitHeight + 2 * Tokens.borderWidth
                                color: "transparent"
                                radius: Tokens.radiusSmall
                                border.width: Tokens.borderWidth
                                border.color: Tokens.border
                                Column {
                                    id: tableColumn
                                    x: Tokens.borderWidth
                                    y: Tokens.borderWidth
                                    width: table.width - 2 * Tokens.borderWidth
                                    Repeater {
                                        model: root.controller.tableRows
                                        delegate: Rectangle {
                                            id: tableRow
                                            required property string label
                                            required property string form
                                            required property bool header
                                            required property int index
                                            objectName: "declensionTableRow_" + tableRow.index
                                            width: tableColumn.width
                                            // A long form wraps onto a second line and the row grows with it.
                                            height: Math.max(Tokens.buttonHeight, formText.implicitHeight + 2 * Tokens.spacingSmall)
                                            color: tableRow.header ? Tokens.alpha(Tokens.primary, 0.08) : "transparent"
                                            Rectangle {
                                                visible: tableRow.index > 0
                                                width: parent.width
                                                height: Tokens.borderWidth
                                                color: Tokens.border
                                            }
                                            // The case's name keeps clear of the column's rule: at a large
                                            // text size a name too wide for the column is set smaller.
                                            Text {
                                                objectName: "declensionCaseName"
                                                x: Tokens.spacingMedium
                                                width: 80 - Tokens.spacingMedium - Tokens.spacingSmall
                                                anchors.verticalCenter: parent.verticalCenter
                                                textFormat: Text.PlainText
                                                fontSizeMode: Text.HorizontalFit
                                                minimumPixelSize: Tokens.fontSizeCaption
                                                text: tableRow.label
                                                color: tableRow.header ? Tokens.text : Tokens.primary
                                                font.pixelSize: Tokens.fontSizeBody
                                                font.weight: Font.DemiBold
                                                font.family: Tokens.fontFamily
                                            }
                                            Rectangle {
                                                x: 80
                                                width: Tokens.borderWidth
                                                height: parent.height
                                                color: Tokens.border
                                            }
                                            Text {
                                                id: formText
                                                objectName: "declensionForm"
                                                x: 80 + Tokens.spacingMedium
                                                width: parent.width - x - Tokens.spacingMedium
                                                anchors.verticalCenter: parent.verticalCenter
                                                textFormat: Text.PlainText
                                                text: tableRow.form
                                                wrapMode: Text.Wrap
                                                color: Tokens.text
                                                font.pixelSize: Tokens.fontSizeMedium
                                                font.weight: tableRow.header ? Font.DemiBold : Font.Normal
                                                font.family: tableRow.header ? Tokens.fontFamily : WordWidgetRules.russianFontFamily
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
