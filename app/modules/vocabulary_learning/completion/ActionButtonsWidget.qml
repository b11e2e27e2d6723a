import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.VocabularyLearning

// The buttons under the statistics, 12 px apart: the main button, the share button when the
// record has a share action, and a row of "调整目标" with, when offered, "再次复习" or "再次学习"
// beside it at equal width. The group slides in by `slideOffset` of its height and fades and grows
// from 90 % with the statistics timeline (`stats`). Every tap goes to the record.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/vocabulary_learning/palette.json" }
    objectName: "actionButtons"

    // Read through `?.`: a screen on its way out may outlive its record by a moment.
    required property LearningCompletion completion
    required property real slideOffset
    required property real stats

    readonly property string secondaryLabel: CompletionRules.secondaryButtonLabel(root.completion?.isReview ?? false,
                                                                                  root.completion?.hasReviewAgain ?? false,
                                                                                  root.completion?.hasLearnAgain ?? false)

    implicitHeight: column.implicitHeight
    opacity: root.stats
    // Unseen until its timeline starts: no tap or key reaches a button meanwhile.
    enabled: root.stats > 0
    scale: 0.9 + 0.1 * root.stats
    transform: Translate { y: root.slideOffset * root.height }

    // A tall rounded button with a horizontal gradient or a faint outlined face.
    component CompletionButton: Rectangle {
        id: button
        property string label
        property string icon
        property color from: Tokens.primary
        property color to: Tokens.primary
        property bool outlined: false
        property bool trailingArrow: false
        property string badge: ""
        signal tapped()

        radius: Tokens.radiusLarge
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.outlined ? Tokens.alpha(Tokens.primary, Tokens.dark ? 0.12 : 0.06) : button.from }
            GradientStop { position: 1; color: button.outlined ? Tokens.alpha(Tokens.primary, Tokens.dark ? 0.12 : 0.06) : button.to }
        }
        border.width: button.outlined ? 1.5 : 0
        border.color: Tokens.alpha(Tokens.primary, 0.6)

        Row {
            id: face
            objectName: "buttonFace"
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            // What the label may take of the button beside its symbol, arrow and badge; a narrow
            // button at a large text size sets the label smaller rather than letting the row run
            // past its edges.
            readonly property real labelRoom: button.width - 2 * Tokens.spacingMedium
                                              - (button.icon !== "" ? 20 + face.spacing : 0)
                                              - (button.trailingArrow ? 24 + face.spacing : 0)
                                              - (button.badge !== "" ? badgeBox.width + face.spacing : 0)
            VocabularyIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.icon !== ""
                name: button.icon
                size: 20
                color: button.outlined ? Tokens.primary : "white"
            }
            Text {
                objectName: "buttonLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, face.labelRoom))
                fontSizeMode: implicitWidth > face.labelRoom ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: Tokens.fontSizeCaption
                elide: Text.ElideRight
                text: button.label
                textFormat: Text.PlainText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.DemiBold
                color: button.outlined ? Tokens.primary : "white"
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.trailingArrow
                width: 24
                height: 24
                radius: Tokens.radiusMedium
                color: Tokens.alpha("white", 0.25)
                VocabularyIcon {
                    anchors.centerIn: parent
                    name: "arrow_forward"
                    size: 16
                    color: "white"
                }
            }
            Rectangle {
                id: badgeBox
                anchors.verticalCenter: parent.verticalCenter
                visible: button.badge !== ""
                // Grows with its emoji at a large text size.
                height: Math.max(22, badgeIcon.implicitHeight + 2)
                width: height + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha("white", 0.3)
                Text {
                    id: badgeIcon
                    objectName: "badgeIcon"
                    anchors.centerIn: parent
                    text: button.badge
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: button.tapped()
        }
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: Tokens.spacingMedium

        CompletionButton {
            objectName: "mainButton"
            Layout.fillWidth: true
            implicitHeight: 56
            label: CompletionRules.mainButtonLabel(root.completion?.isReview ?? false)
            from: Tokens.primary
            to: Qt.darker(Tokens.primary, 1.18)
            trailingArrow: true
            onTapped: root.completion.finish()
        }
        CompletionButton {
            objectName: "shareButton"
            visible: root.completion?.hasShare ?? false
            Layout.fillWidth: true
            implicitHeight: 52
            label: CompletionRules.shareButtonLabel
            icon: "share"
            from: moduleColors.color("shareFrom")
            to: moduleColors.color("shareTo")
            badge: "🎁"
            onTapped: root.completion.share()
        }
        RowLayout {
            objectName: "secondaryRow"
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            CompletionButton {
                objectName: "adjustTargetButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 52
                outlined: true
                label: CompletionRules.adjustTargetLabel
                icon: "track_changes"
                onTapped: root.completion.adjustTarget()
            }
            CompletionButton {
                objectName: "againButton"
                visible: root.secondaryLabel !== ""
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 52
                outlined: true
                label: root.secondaryLabel
                icon: "refresh"
                onTapped: root.completion.isReview ? root.completion.reviewAgain() : root.completion.learnAgain()
            }
        }
    }
}
