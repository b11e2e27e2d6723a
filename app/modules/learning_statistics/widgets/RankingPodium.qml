pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "荣誉殿堂": the first three standing on a three-step podium, second, first and third side by
// side. `places` holds places 1, 2 and 3 (an empty place is null); the invitation ranking's
// podium (`invite`) is smaller, shows invitations in place of scores and has no streak pill.
StatisticsGlassCard {
    id: root

    required property var places
    property bool invite: false

    readonly property int standHeight: root.invite ? 180 : 240
    readonly property var lifts: root.invite ? [50, 10, 0] : [70, 30, 0]
    readonly property var avatars: root.invite ? [60, 50, 50] : [80, 70, 70]
    readonly property var bases: root.invite ? [140, 110, 80] : [150, 110, 80]
    // What every step grows by where a large text size puts its number over its pill (none at
    // the normal size), so the three keep their differences.
    readonly property real baseExtra: {
        let extra = 0;
        for (let i = 0; i < basesRow.children.length; ++i) {
            const step = basesRow.children[i];
            if (step.need !== undefined)
                extra = Math.max(extra, Math.ceil(step.need - step.baseHeight));
        }
        return extra;
    }

    visible: root.places.length > 0 && root.places[0] !== null
    padding: root.invite ? 16 : 24
    borderRadius: StatisticsStyle.cardRadius()
    implicitHeight: podium.implicitHeight + 2 * root.padding

    ColumnLayout {
        id: podium
        width: root.width - 2 * root.padding
        spacing: 0

        // The title block on a gold gradient.
        Item {
            objectName: "podiumTitle"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: titleRow.implicitWidth + 48
            implicitHeight: titleRow.implicitHeight + 2 * (root.invite ? 8 : 12)
            // A gold glow under the gold gradient.
            ShadowOf {
                target: titleFill
                shadow: ({color: Tokens.alpha(StatisticsStyle.gold(), 0.4), x: 0, y: 4, blur: 12, spread: 0})
                cornerRadius: titleFill.radius
            }
            GradientSurface {
                id: titleFill
                anchors.fill: parent
                radius: Tokens.radiusLarge
                colors: [StatisticsStyle.gold(), StatisticsStyle.goldLight(), StatisticsStyle.gold()]
            }
            Row {
                id: titleRow
                anchors.centerIn: parent
                spacing: 12
                Rectangle {
                    width: 32
                    height: 32
                    radius: width / 2
                    color: Tokens.alpha("white", 0.25)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "workspace_premium"
                        size: Tokens.iconSizeMedium
                        color: "white"
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "荣誉殿堂"
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 2
                    font.family: Tokens.fontFamily
                    color: "white"
                }
            }
        }
        Item { implicitHeight: root.invite ? 0 : 20 }

        // The standing users: second, first, third.
        RowLayout {
            objectName: "podiumStanding"
            Layout.fillWidth: true
            // Higher only where a standing user at a large text size needs it: place 1 would
            // otherwise stand over the title.
            Layout.preferredHeight: Math.max(root.standHeight, implicitHeight)
            spacing: 12
            LayoutRepeater {
                model: [1, 0, 2]
                delegate: Item {
                    id: cell
                    required property int modelData
                    readonly property var entry: root.places.length > cell.modelData ? root.places[cell.modelData] : null
                    objectName: "podiumPlace" + (cell.modelData + 1)
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    implicitHeight: standing.implicitHeight + root.lifts[cell.modelData]
                    Column {
                        id: standing
                        visible: cell.entry !== null
                        width: parent.width
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: root.lifts[cell.modelData]
                        spacing: 0
                        PodiumAvatar {
                            anchors.horizontalCenter: parent.horizontalCenter
                            diameter: root.avatars[cell.modelData]
                            place: cell.modelData + 1
                            placeColor: cell.entry ? cell.entry.placeColor : "transparent"
                            source: cell.entry ? cell.entry.avatar : ""
                        }
                        Item { width: 1; height: 4 }
                        Text {
                            objectName: "podiumName"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: cell.entry ? cell.entry.nickname : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            // A name too wide for its place at a large text size gives the
                            // enlargement back before it is cut.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Tokens.fontSizeSmall
                            font.pixelSize: Tokens.fontSizeSmall
                            font.weight: Font.ExtraBold
                            font.family: Tokens.fontFamily
                            color: StatisticsStyle.titleText(Tokens.dark)
                            // In the light look the name sits on a faint white shadow.
                            style: Tokens.dark ? Text.Normal : Text.Raised
                            styleColor: Tokens.alpha("white", 0.8)
                        }
                        Item { width: 1; height: 2 }
                        Text {
                            objectName: "podiumValue"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: cell.entry ? cell.entry.podiumCaption : ""
                            textFormat: Text.PlainText
                            // A value too wide for a narrow place gives back the enlargement
                            // of a large text size before it is cut.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Tokens.fontSizeLabel
                            elide: Text.ElideRight
                            font.pixelSize: Tokens.fontSizeLabel
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: cell.entry ? cell.entry.placeColor : "transparent"
                        }
                        Item { width: 1; height: 2; visible: !root.invite }
                        Rectangle {
                            visible: !root.invite
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: streak.implicitWidth + 8
                            height: streak.implicitHeight + 2
                            radius: Tokens.radiusTiny
                            color: Tokens.alpha(StatisticsStyle.orange(), 0.1)
                            Row {
                                id: streak
                                anchors.centerIn: parent
                                spacing: 2
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "local_fire_department"
                                    size: Tokens.fontSizeCaption
                                    color: StatisticsStyle.orange()
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: cell.entry && !root.invite ? cell.entry.streakText : ""
                                    textFormat: Text.PlainText
                                    font.pixelSize: Tokens.fontSizeTiny
                                    font.weight: Font.DemiBold
                                    font.family: Tokens.fontFamily
                                    color: StatisticsStyle.streakText(Tokens.dark)
                                }
                            }
                        }
                    }
                }
            }
        }
        Item { implicitHeight: root.invite ? 0 : 16 }

        // The steps: 2, 1, 3, each on the row's base line.
        RowLayout {
            id: basesRow
            objectName: "podiumBases"
            Layout.fillWidth: true
            Layout.preferredHeight: root.bases[0] + root.baseExtra
            spacing: 12
            LayoutRepeater {
                model: [1, 0, 2]
                delegate: Item {
                    id: step
                    required property int modelData
                    readonly property var entry: root.places.length > step.modelData ? root.places[step.modelData] : null
                    readonly property color tone: step.entry ? step.entry.placeColor : "transparent"
                    // What the number over the pill needs of the step's height.
                    readonly property real need: placeNumber.y + placeNumber.implicitHeight + countPill.height + countPill.anchors.bottomMargin
                    readonly property real baseHeight: root.bases[step.modelData]
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    // Only the top corners round: the block reaches past the cut at the bottom.
                    Item {
                        objectName: "podiumBase" + (step.modelData + 1)
                        visible: step.entry !== null
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: step.baseHeight + root.baseExtra
                        clip: true
                        Rectangle {
                            width: parent.width
                            height: parent.height + radius
                            radius: Tokens.radiusMedium
                            border.width: 1
                            border.color: Tokens.alpha(step.tone, 0.4)
                            gradient: Gradient {
                                GradientStop { position: 0; color: Tokens.alpha(step.tone, Tokens.dark ? 0.35 : 0.25) }
                                GradientStop { position: 1; color: Tokens.alpha(step.tone, Tokens.dark ? 0.15 : 0.05) }
                            }
                        }
                        // The bottom edge, which the cut takes from the block above.
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Tokens.alpha(step.tone, 0.4)
                        }
                        Text {
                            id: placeNumber
                            objectName: "podiumBaseNumber"
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 6
                            textFormat: Text.PlainText
                            text: String(step.modelData + 1)
                            font.pixelSize: StatisticsStyle.placeFont(step.modelData + 1)
                            font.weight: Font.Black
                            color: step.tone
                        }
                        Rectangle {
                            id: countPill
                            objectName: "podiumBasePill"
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 8
                            width: Math.min(parent.width - 8, pill.implicitWidth + 16)
                            height: pill.implicitHeight + 6
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(step.tone, 0.15)
                            Row {
                                id: pill
                                anchors.centerIn: parent
                                spacing: Tokens.spacingTiny
                                AppIcon {
                                    id: pillIcon
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: root.invite ? "people" : "menu_book"
                                    size: Tokens.fontSizeCaption
                                    color: step.tone
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, pill.parent.parent.width - 16 - pillIcon.width - pill.spacing)
                                    text: step.entry ? step.entry.baseCaption : ""
                                    textFormat: Text.PlainText
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Tokens.fontSizeCaption
                                    elide: Text.ElideRight
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.weight: Font.ExtraBold
                                    font.family: Tokens.fontFamily
                                    color: step.tone
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
