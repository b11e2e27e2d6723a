pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Pronunciation

// The entry of the pronunciation course: the banner, the bar of three tabs and the view of the
// selected tab, in one centred column at most 1000 wide.
AppPage {
    id: root
    objectName: "pronunciationPage"

    required property PronunciationController controller
    property RouteContext route: null
    // The view the selected tab shows: any tab but the rules and the practice shows the table.
    readonly property int shownTab: root.controller.currentTab === 1 || root.controller.currentTab === 2
                                    ? root.controller.currentTab : 0

    appBar.objectName: "appBar"
    title: "俄语拼读"
    actions: [
        UnifiedAppBarButton {
            objectName: "resetPracticeButton"
            icon: "refresh"
            iconFamily: "Material Icons"
            tooltip: "重置练习"
            onPressed: root.controller.resetPractice()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            objectName: "pageScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                objectName: "contentColumn"
                width: Math.min(scroller.width - 2 * Tokens.spacingLarge, 1000)
                x: (scroller.width - width) / 2
                y: Tokens.spacingLarge
                spacing: Tokens.spacingLarge

                // The banner: 150 high, taller when a large text breaks its lines.
                Item {
                    objectName: "heroBanner"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(150, bannerText.implicitHeight + 2 * Tokens.spacingLarge)
                    clip: true

                    GradientSurface {
                        anchors.fill: parent
                        radius: Tokens.radiusXLarge
                        colors: [Tokens.primary, Tokens.secondary]
                    }
                    Rectangle {
                        x: parent.width - 90
                        y: -40
                        width: 160
                        height: 160
                        radius: height / 2
                        color: Tokens.alpha("white", 0.12)
                    }
                    Rectangle {
                        x: parent.width - 190
                        y: 90
                        width: 90
                        height: 90
                        radius: height / 2
                        color: Tokens.alpha("white", 0.08)
                    }
                    AppIcon {
                        objectName: "bannerLettersIcon"
                        anchors.right: parent.right
                        anchors.rightMargin: Tokens.spacingXLarge
                        anchors.verticalCenter: parent.verticalCenter
                        rotation: -12
                        name: "abc"
                        size: Tokens.stateGlyphLarge
                        color: Tokens.alpha("white", 0.35)
                    }
                    ColumnLayout {
                        id: bannerText
                        anchors.left: parent.left
                        anchors.leftMargin: Tokens.spacingXLarge
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * Tokens.spacingXLarge
                        spacing: Tokens.spacingSmall

                        Rectangle {
                            implicitWidth: badgeText.implicitWidth + 2 * Tokens.spacingMedium
                            implicitHeight: badgeText.implicitHeight + Tokens.spacingSmall
                            radius: height / 2
                            color: Tokens.alpha("white", 0.22)
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: "基础发音"
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                color: "white"
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "俄语拼读表"
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeHeadline
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: "white"
                        }
                        // Breaks into lines rather than running past the banner's edge.
                        Text {
                            objectName: "bannerLine"
                            Layout.fillWidth: true
                            text: "掌握 33 个字母发音与拼读规则"
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.alpha("white", 0.9)
                        }
                    }
                }

                // The tab bar.
                Rectangle {
                    objectName: "tabBar"
                    Layout.fillWidth: true
                    implicitHeight: Tokens.buttonHeight + 2 * Tokens.spacingSmall
                    radius: Tokens.radiusLarge
                    color: Tokens.card
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border

                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingSmall
                        spacing: Tokens.spacingSmall

                        LayoutRepeater {
                            model: root.controller.tabs
                            delegate: Rectangle {
                                id: tab
                                required property var model
                                objectName: "tab_" + tab.model.index
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredWidth: 1
                                radius: Tokens.radiusMedium
                                color: tab.model.selected ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
                                // The border eases in and out with the tint.
                                border.width: Tokens.borderWidth
                                border.color: tab.model.selected ? Tokens.primary : Tokens.alpha(Tokens.primary, 0)
                                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                                Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
                                // No wider than its tab leaves it: at a larger text size a
                                // label too wide gives back the enlargement to fit.
                                Text {
                                    objectName: "tabLabel"
                                    anchors.centerIn: parent
                                    width: Math.min(implicitWidth, tab.width - 2 * Tokens.spacingSmall)
                                    horizontalAlignment: Text.AlignHCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Tokens.fontSizeBody
                                    textFormat: Text.PlainText
                                    text: tab.model.label
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.bold: tab.model.selected
                                    font.family: Tokens.fontFamily
                                    // On the dark card the primary colour sinks into the tab's own tint:
                                    // lifted towards the theme's ink there.
                                    color: !tab.model.selected ? Tokens.secondaryText
                                           : Tokens.dark ? Qt.tint(Tokens.primary, Tokens.alpha(Tokens.text, 0.4)) : Tokens.primary
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.switchTab(tab.model.index)
                                }
                            }
                        }
                    }
                }

                // The selected tab's view, made anew from the controller each time its tab is
                // selected; the other two are not there.
                LayoutRepeater {
                    model: root.shownTab === 0 ? 1 : 0
                    delegate: PronunciationCombinationPage {
                        objectName: "combinationView"
                        Layout.fillWidth: true
                        controller: root.controller
                        embedded: true
                    }
                }
                LayoutRepeater {
                    model: root.shownTab === 1 ? 1 : 0
                    delegate: PronunciationRulesPage {
                        objectName: "rulesView"
                        Layout.fillWidth: true
                        controller: root.controller
                        embedded: true
                    }
                }
                LayoutRepeater {
                    model: root.shownTab === 2 ? 1 : 0
                    delegate: PronunciationPracticePage {
                        objectName: "practiceView"
                        Layout.fillWidth: true
                        controller: root.controller
                        embedded: true
                    }
                }
            }
        }
    }
}
