pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Translate

// The translation page: languages and text in, the translation with its grammar analysis out. On
// a phone one scrolling column over a fixed bottom bar with the translate button; on a large
// screen the input and the button on the left, the result or the empty state on the right.
AppPage {
    id: root
    title: "智能翻译"
    appBar.objectName: "appBar"
    hasLeadingHandler: true
    onBackPressed: Router.back()

    required property TranslateController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen

    component EmptyState: Rectangle {
        id: empty
        property bool large: false
        objectName: "emptyState"
        implicitHeight: empty.large ? 500 : 220
        radius: Tokens.radiusXLarge
        color: Tokens.alpha(Tokens.card, 0.6)
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            Rectangle {
                id: badge
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: empty.large ? 80 : 64
                implicitHeight: empty.large ? 80 : 64
                radius: badge.width / 2
                color: Tokens.alpha(Tokens.primary, 0.12)
                AppIcon {
                    objectName: "emptyStateIcon"
                    anchors.centerIn: parent
                    name: "auto_awesome"
                    size: empty.large ? 40 : 32
                    color: Tokens.primary
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "输入文本，开始智能翻译"
                color: Tokens.text
                font.pixelSize: empty.large ? Tokens.fontSizeTitle - 1 : Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "超级算法驱动 · 高质量翻译"
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    }

    // The result and the grammar card while there is a translation, else the empty state.
    component Results: ColumnLayout {
        id: results
        property bool large: false
        objectName: "results"
        spacing: Tokens.spacingLarge
        LayoutRepeater {
            model: root.controller.hasTranslation ? 1 : 0
            delegate: TranslateResultCard {
                Layout.fillWidth: true
                controller: root.controller
            }
        }
        TranslateGrammarCard {
            Layout.fillWidth: true
            visible: root.controller.hasTranslation && (root.controller.isGrammarChecking || root.controller.hasGrammarResult)
            controller: root.controller
        }
        EmptyState {
            Layout.fillWidth: true
            visible: !root.controller.hasTranslation
            large: results.large
        }
    }

    LanguagePickerSheet {
        id: picker
        controller: root.controller
    }

    Item {
        id: body
        objectName: "body"
        anchors.fill: parent

        // Phone: one column over a fixed bottom bar.
        Repeater {
            model: root.largeScreen ? 0 : 1
            delegate: ColumnLayout {
                objectName: "phoneLayout"
                width: body.width
                height: body.height
                spacing: 0
                Flickable {
                    id: phone
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: phoneColumn.implicitHeight + 2 * Tokens.spacingLarge + 100
                    clip: true
                    ColumnLayout {
                        id: phoneColumn
                        x: Tokens.spacingXXLarge
                        y: Tokens.spacingLarge
                        width: phone.width - 2 * Tokens.spacingXXLarge
                        spacing: Tokens.spacingLarge
                        TranslateInputCard {
                            Layout.fillWidth: true
                            controller: root.controller
                            onPickLanguage: source => picker.openFor(source)
                        }
                        Results {
                            Layout.fillWidth: true
                            Behavior on implicitHeight { NumberAnimation { duration: TranslatePageRules.contentSizeChange; easing.type: Easing.OutCubic } }
                        }
                    }
                }
                Item {
                    objectName: "bottomBar"
                    Layout.fillWidth: true
                    implicitHeight: phoneButton.implicitHeight + 2 * Tokens.spacingXXLarge
                    TranslateActionButton {
                        id: phoneButton
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingXXLarge
                        controller: root.controller
                    }
                }
            }
        }

        // Large screen: two columns, 5 : 6, at most 1400 wide.
        Repeater {
            model: root.largeScreen ? 1 : 0
            delegate: RowLayout {
                id: wide
                objectName: "largeLayout"
                readonly property real inner: wide.width - 48
                width: Math.min(body.width - 2 * 48, 1400)
                height: body.height - 2 * 48
                x: (body.width - wide.width) / 2
                y: 48
                spacing: 48

                Flickable {
                    id: left
                    objectName: "leftColumn"
                    Layout.preferredWidth: wide.inner * 5 / 11
                    Layout.fillHeight: true
                    contentHeight: leftColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: leftColumn
                        width: left.width
                        spacing: Tokens.spacingHuge
                        TranslateInputCard {
                            Layout.fillWidth: true
                            controller: root.controller
                            onPickLanguage: source => picker.openFor(source)
                        }
                        TranslateActionButton {
                            Layout.fillWidth: true
                            controller: root.controller
                        }
                    }
                }
                Flickable {
                    id: right
                    objectName: "rightColumn"
                    Layout.preferredWidth: wide.inner * 6 / 11
                    Layout.fillHeight: true
                    contentHeight: rightColumn.implicitHeight
                    clip: true
                    Results {
                        id: rightColumn
                        width: right.width
                        large: true
                    }
                }
            }
        }
    }
}
