pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The card "学习统计" on frosted glass: words learned, words to review, days in a row and, with a
// leaderboard entry, the user's rank with its change. Each figure is its own tap target; the host
// decides where each tap goes.
Rectangle {
    id: root
    objectName: "learningStatisticsCard"

    // {wordsLearned, wordsToReview}; empty for zeros.
    property var statistics: ({})
    property bool hasRanking: false
    property int rank: 0
    // The rank change, or undefined.
    property var rankChange
    property bool large: false
    // What the frosted glass blurs: the page's background.
    property Item backdrop: null
    // While false a tap anywhere is one tap on the card (the guest's way to "/login").
    property bool figuresTappable: true

    signal detailsTapped()
    signal learnedTapped()
    signal reviewTapped()
    signal streakTapped()
    signal rankingTapped()
    signal cardTapped()

    readonly property alias figureCount: figureRepeater.count

    implicitHeight: column.implicitHeight + 2 * (root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge)
    radius: Tokens.radiusXLarge
    color: MineCardsStyle.panel(Tokens.dark)
    border.color: MineCardsStyle.panelBorder(Tokens.dark)

    LearningStatisticsCardState {
        id: cardState
        statistics: root.statistics
        hasRanking: root.hasRanking
        rank: root.rank
        rankChange: root.rankChange
        primary: Tokens.primary
    }

    // The standard card shadow, under the card's own fill.
    Item {
        id: shadowBox
        anchors.fill: parent
    }
    ShadowOf {
        z: -1
        target: shadowBox
        shadow: ({color: Tokens.standardShadow, x: 0, y: 4, blur: 12, spread: -2})
        cornerRadius: root.radius
    }

    // The frosted glass: the page behind, blurred under the card's translucent fill.
    BackdropBlur {
        objectName: "statisticsGlass"
        z: -0.5
        anchors.fill: parent
        backdrop: root.backdrop
        sigma: 15
        radius: root.radius
        follow: root
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.cardTapped()
    }

    ColumnLayout {
        id: column
        x: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
        y: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
        width: root.width - 2 * x
        spacing: root.large ? Tokens.spacingXLarge : Tokens.spacingLarge

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.preferredWidth: 4
                Layout.preferredHeight: 18
                radius: width / 2
                color: Tokens.primary
            }
            Text {
                Layout.fillWidth: true
                text: "学习统计"
                font.family: Tokens.fontFamily
                font.pixelSize: root.large ? Tokens.fontSizeTitle + 2 : Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
            Rectangle {
                objectName: "statisticsDetails"
                implicitWidth: detailsRow.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: detailsRow.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.1)
                Row {
                    id: detailsRow
                    anchors.centerIn: parent
                    spacing: 2
                    Text {
                        text: "详情"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        font.bold: true
                        color: Tokens.primary
                    }
                    Text {
                        text: "›"
                        font.pixelSize: Tokens.fontSizeSmall
                        font.bold: true
                        color: Tokens.primary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.figuresTappable
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.detailsTapped()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            LayoutRepeater {
                id: figureRepeater
                model: cardState.figures
                delegate: RowLayout {
                    id: cell
                    required property string key
                    required property string label
                    required property string icon
                    required property color color
                    required property string value
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0

                    Rectangle {
                        objectName: "figureDivider_" + cell.index
                        visible: cell.index > 0
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: root.large ? 56 : 44
                        color: MineCardsStyle.divider(Tokens.dark)
                    }
                    Item {
                        id: figure
                        objectName: "figure_" + cell.key
                        Layout.fillWidth: true
                        implicitHeight: figureColumn.implicitHeight

                        ColumnLayout {
                            id: figureColumn
                            width: figure.width
                            spacing: Tokens.spacingTiny
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                Layout.preferredWidth: root.large ? 44 : 36
                                Layout.preferredHeight: root.large ? 44 : 36
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha(cell.color, 0.12)
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: cell.icon
                                    size: root.large ? Tokens.fontSizeHeadline : Tokens.fontSizeTitle
                                    color: cell.color
                                }
                            }
                            Item {
                                Layout.fillWidth: true
                                implicitHeight: valueRow.implicitHeight
                                Row {
                                    id: valueRow
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 3
                                    // A long value line shrinks to its share of the row.
                                    scale: Math.min(1, (figure.width - 4) / Math.max(1, valueRow.implicitWidth))
                                    Text {
                                        objectName: "figureValue_" + cell.key
                                        anchors.verticalCenter: parent.verticalCenter
                                        textFormat: Text.PlainText
                                        text: cell.value
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: root.large ? Tokens.fontSizeHeadline + 2 : Tokens.fontSizeHeadline
                                        font.bold: true
                                        color: cell.color
                                    }
                                    Rectangle {
                                        objectName: cell.key === "ranking" ? "rankChangeIndicator" : ""
                                        visible: cell.key === "ranking" && cardState.indicatorShown
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: visible ? indicatorRow.implicitWidth + 8 : 0
                                        height: indicatorRow.implicitHeight + 2
                                        radius: Tokens.radiusSmall
                                        color: Tokens.alpha(cardState.indicatorColor, 0.15)
                                        Row {
                                            id: indicatorRow
                                            anchors.centerIn: parent
                                            spacing: 1
                                            AppIcon {
                                                objectName: cell.key === "ranking" ? "rankChangeArrow" : ""
                                                anchors.verticalCenter: parent.verticalCenter
                                                name: cardState.indicatorUp ? "arrow_upward" : "arrow_downward"
                                                size: root.large ? Tokens.fontSizeSmall : Tokens.fontSizeCaption
                                                color: cardState.indicatorColor
                                            }
                                            Text {
                                                objectName: cell.key === "ranking" ? "rankChangeText" : ""
                                                text: cardState.indicatorText
                                                font.pixelSize: root.large ? Tokens.fontSizeSmall : Tokens.fontSizeCaption
                                                font.bold: true
                                                color: cardState.indicatorColor
                                            }
                                        }
                                    }
                                }
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                textFormat: Text.PlainText
                                text: cell.label
                                font.family: Tokens.fontFamily
                                font.pixelSize: root.large ? Tokens.fontSizeBody : Tokens.fontSizeSmall
                                color: MineCardsStyle.labelGrey(Tokens.dark)
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: root.figuresTappable
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                const key = cell.key
                                if (key === "learned")
                                    root.learnedTapped()
                                else if (key === "review")
                                    root.reviewTapped()
                                else if (key === "days")
                                    root.streakTapped()
                                else
                                    root.rankingTapped()
                            }
                        }
                    }
                }
            }
        }
    }
}
