pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Pronunciation

// The practice quiz: the difficulty picker, what plays, the progress with the accuracy so far,
// one question with four options at a time and, after the last one, the completion view.
PronunciationViewCard {
    id: root
    ModulePalette { id: moduleColors; source: ":/pronunciation/palette.json" }
    objectName: "pronunciationPracticePage"

    required property PronunciationController controller
    property RouteContext route: null

    readonly property var question: root.controller.question

    icon: "quiz"
    title: "发音练习"
    subtitle: "通过练习巩固发音知识"

    // The difficulty picker.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Text {
            text: "选择难度"
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            LayoutRepeater {
                model: root.controller.difficultyButtons
                delegate: Rectangle {
                    id: level
                    required property var model
                    // What the icon and the label may take across: the button inside its border.
                    readonly property real room: level.width - 2 * Tokens.borderWidth
                    // Beside each other while both fit; at a large text size on a phone the icon
                    // goes above the label and the row of buttons grows to hold them.
                    readonly property bool sideBySide: levelIcon.width + levelContent.spacing + levelLabel.implicitWidth <= level.room
                    // An unselected button's grey: the plain grey fades on either card, so it is
                    // deeper on the light one and lighter on the dark one.
                    readonly property color quiet: Tokens.dark ? Qt.lighter("grey", 1.4) : Qt.darker("grey", 1.3)
                    objectName: "difficulty_" + level.model.value
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    implicitHeight: Math.max(Tokens.controlSize, levelContent.implicitHeight + 2 * Tokens.spacingTiny)
                    radius: Tokens.radiusMedium
                    border.width: level.model.selected ? 0 : Tokens.borderWidth
                    border.color: Tokens.alpha("grey", 0.4)
                    Behavior on border.width { NumberAnimation { duration: Tokens.durationShort } }
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: level.model.selected ? moduleColors.color("gradientAccent") : "transparent"
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                        GradientStop {
                            position: 1
                            color: level.model.selected ? moduleColors.color("gradientAccentEnd") : "transparent"
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                    }
                    Grid {
                        id: levelContent
                        anchors.centerIn: parent
                        columns: level.sideBySide ? 2 : 1
                        spacing: 2
                        horizontalItemAlignment: Grid.AlignHCenter
                        verticalItemAlignment: Grid.AlignVCenter
                        AppIcon {
                            id: levelIcon
                            name: level.model.icon
                            size: Tokens.fontSizeCaption
                            color: level.model.selected ? "white" : level.quiet
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                        Text {
                            id: levelLabel
                            objectName: "levelLabel"
                            // Never wider than its button: drawn smaller where even alone it would not fit.
                            width: Math.min(levelLabel.implicitWidth, level.room)
                            fontSizeMode: levelLabel.implicitWidth > level.room ? Text.HorizontalFit : Text.FixedSize
                            minimumPixelSize: Tokens.fontSizeMicro
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.PlainText
                            text: level.model.label
                            font.pixelSize: Tokens.fontSizeCaption
                            font.family: Tokens.fontFamily
                            font.bold: level.model.selected
                            color: level.model.selected ? "white" : level.quiet
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.switchDifficulty(level.model.value)
                    }
                }
            }
        }
    }

    // What plays.
    Rectangle {
        objectName: "playbackStatus"
        visible: root.controller.isPlayingAudio
        Layout.fillWidth: true
        implicitHeight: status.implicitHeight + 2 * Tokens.spacingSmall
        radius: Tokens.radiusMedium
        color: Tokens.alpha(moduleColors.color("gradientAccent"), 0.08)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(moduleColors.color("gradientAccent"), 0.3)
        RowLayout {
            id: status
            anchors.fill: parent
            anchors.margins: Tokens.spacingSmall
            spacing: Tokens.spacingSmall
            AppIcon {
                name: "volume_up"
                size: Tokens.iconSizeMedium
                color: moduleColors.color("gradientAccent")
            }
            Text {
                objectName: "playingText"
                Layout.fillWidth: true
                text: root.controller.currentPlayingText
                // The whole prompt stays readable on a phone: the line wraps instead of being cut.
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: moduleColors.color("gradientAccent")
            }
            Rectangle {
                objectName: "statusStopButton"
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                radius: height / 2
                color: Tokens.alpha(Tokens.materialWrong, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: "stop"
                    size: Tokens.iconSizeSmall
                    color: Tokens.materialWrong
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.controller.stopPlaying()
                }
            }
        }
    }

    // Progress.
    ColumnLayout {
        objectName: "progressSection"
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        RowLayout {
            Layout.fillWidth: true
            IconLabel {
                icon: "timeline"
                label: "练习进度"
                pixelSize: Tokens.fontSizeBody
                weight: Font.Bold
                color: Tokens.text
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "progressText"
                text: root.controller.progressText
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                color: moduleColors.color("gradientAccent")
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 8
            radius: Tokens.radiusTiny
            color: Tokens.alpha("grey", 0.2)
            Rectangle {
                width: parent.width * root.controller.progressFraction
                height: parent.height
                radius: Tokens.radiusTiny
                color: moduleColors.color("gradientAccent")
                Behavior on width { NumberAnimation { duration: Tokens.durationShort } }
            }
        }
        Text {
            objectName: "accuracyText"
            text: root.controller.accuracyText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }

    // The question card.
    Rectangle {
        objectName: "questionCard"
        visible: root.controller.hasQuestion
        Layout.fillWidth: true
        implicitHeight: questionColumn.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.dark ? Tokens.alpha("white", 0.04) : Tokens.alpha(moduleColors.color("gradientAccent"), 0.04)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(moduleColors.color("gradientAccent"), 0.2)

        ColumnLayout {
            id: questionColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Tokens.spacingLarge
            spacing: Tokens.spacingMedium

            Row {
                spacing: Tokens.spacingSmall
                Badge {
                    objectName: "difficultyBadge"
                    icon: "star"
                    label: root.question.difficultyText ?? ""
                    tone: Tokens.materialStar
                }
                Badge {
                    icon: "record_voice_over"
                    label: "发音题"
                    tone: moduleColors.color("gradientAccent")
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.max(promptText.implicitHeight, playButton.height) + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.border, 0.8)
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingMedium
                    spacing: Tokens.spacingMedium
                    Text {
                        id: promptText
                        objectName: "promptText"
                        Layout.fillWidth: true
                        text: root.question.prompt ?? ""
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    AudioPlayButton {
                        id: playButton
                        objectName: "promptPlayButton"
                        size: 44
                        // The next question comes on the same card: a tap is for the prompt it showed.
                        speaksFor: root.question.id ?? ""
                        gradientColors: root.controller.isPromptPlaying ? [Tokens.materialWrong, Tokens.materialWrong]
                                                                        : [moduleColors.color("gradientAccent"), moduleColors.color("gradientAccent")]
                        color: root.controller.isPromptPlaying ? Tokens.materialWrong : moduleColors.color("gradientAccent")
                        icon: root.controller.isPromptPlaying ? "" : "volumeUp"
                        onPressed: root.controller.tapPrompt()
                        Rectangle {
                            objectName: "promptStopIcon"
                            visible: root.controller.isPromptPlaying
                            anchors.centerIn: parent
                            width: 14
                            height: 14
                            radius: Tokens.radiusMicro
                            color: "white"
                        }
                    }
                }
            }

            LayoutRepeater {
                model: root.controller.optionRows
                delegate: Rectangle {
                    id: option
                    required property var model
                    readonly property string state_: option.model.state
                    readonly property color tone: option.state_ === "chosen" ? moduleColors.color("gradientAccent")
                                                  : option.state_ === "right" ? Tokens.materialRight
                                                  : option.state_ === "wrong" ? Tokens.materialWrong : "grey"
                    readonly property bool marked: option.state_ !== "idle" && option.state_ !== "other"

                    objectName: "option_" + option.model.label
                    Layout.fillWidth: true
                    implicitHeight: Math.max(48, optionText.implicitHeight + 2 * Tokens.spacingMedium)
                    radius: Tokens.radiusMedium
                    color: option.marked ? Tokens.alpha(option.tone, 0.1) : "transparent"
                    border.width: option.marked ? Tokens.borderWidthThick : Tokens.borderWidth
                    border.color: option.marked ? option.tone : Tokens.alpha("grey", 0.4)
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                    Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
                    Behavior on border.width { NumberAnimation { duration: Tokens.durationShort } }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Tokens.spacingMedium
                        anchors.rightMargin: Tokens.spacingMedium
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            Layout.preferredWidth: 30
                            Layout.preferredHeight: 30
                            radius: height / 2
                            color: option.marked ? option.tone : Tokens.alpha("grey", 0.2)
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                            AppIcon {
                                objectName: "optionMark_" + option.model.label
                                anchors.centerIn: parent
                                visible: option.state_ === "right" || option.state_ === "wrong"
                                name: option.state_ === "right" ? "check" : "close"
                                size: Tokens.iconSizeSmall
                                color: "white"
                            }
                            Text {
                                objectName: "optionBadge_" + option.model.label
                                anchors.centerIn: parent
                                visible: option.state_ !== "right" && option.state_ !== "wrong"
                                textFormat: Text.PlainText
                                text: option.model.label
                                font.pixelSize: Tokens.fontSizeSmall
                                font.bold: true
                                color: option.marked ? "white" : Tokens.secondaryText
                            }
                        }
                        Text {
                            id: optionText
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: option.model.text
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !root.controller.isAnswered
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.chooseOption(option.model.label)
                    }
                }
            }
        }
    }

    // The completion view.
    Item {
        objectName: "completionView"
        visible: !root.controller.hasQuestion
        Layout.fillWidth: true
        implicitHeight: done.implicitHeight + 2 * Tokens.spacingLarge

        Column {
            id: done
            anchors.horizontalCenter: parent.horizontalCenter
            y: Tokens.spacingLarge
            spacing: Tokens.spacingMedium

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                radius: height / 2
                color: Tokens.alpha(Tokens.materialRight, 0.12)
                border.width: 3
                border.color: Tokens.materialRight
                AppIcon {
                    anchors.centerIn: parent
                    name: "check_circle"
                    size: Tokens.stateGlyphSmall
                    color: Tokens.materialRight
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "练习完成！"
                font.pixelSize: Tokens.fontSizeHeadline
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Text {
                objectName: "finalAccuracy"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.controller.accuracyText
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
            Rectangle {
                objectName: "restartButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: restartLabel.implicitWidth + 2 * Tokens.spacingXLarge
                height: Tokens.buttonHeight
                radius: Tokens.radiusMedium
                color: Tokens.materialRight
                IconLabel {
                    id: restartLabel
                    anchors.centerIn: parent
                    icon: "refresh"
                    label: "重新开始"
                    pixelSize: Tokens.fontSizeBody
                    weight: Font.Bold
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.controller.resetPractice()
                }
            }
        }
    }

    component Badge: Rectangle {
        id: badge
        required property string icon
        required property string label
        required property color tone
        implicitWidth: badgeLabel.implicitWidth + 2 * Tokens.spacingMedium
        implicitHeight: badgeLabel.implicitHeight + Tokens.spacingSmall
        radius: height / 2
        color: Tokens.alpha(badge.tone, 0.15)
        IconLabel {
            id: badgeLabel
            anchors.centerIn: parent
            icon: badge.icon
            label: badge.label
            pixelSize: Tokens.fontSizeCaption
            weight: Font.Bold
            color: Tokens.dark ? "white" : Qt.darker(badge.tone, 1.3)
        }
    }
}
