import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// One word book of the learner's plan: cover, information and remove button; with progress also
// the progress panel and the start and review buttons. Every colour takes the category's hue.
Rectangle {
    id: root

    // {wordbookId, title, category, wordCount, authorName, reviewStatus}; each may be absent.
    required property var wordbook
    // {learnedWords, totalWords, progressPercentage, wordReviewCount}, or null.
    property var progress: null

    signal remove()
    signal startLearning()
    signal review()

    readonly property color hue: Tokens.categoryColor(root.wordbook.category ?? "")
    readonly property string title: root.wordbook.title ?? ""
    readonly property bool hasProgress: root.progress !== null && root.progress !== undefined
    readonly property int learned: root.hasProgress ? root.progress.learnedWords : 0
    readonly property int total: root.hasProgress ? root.progress.totalWords : 0
    readonly property int reviewCount: root.hasProgress ? root.progress.wordReviewCount : 0
    readonly property real fraction: root.hasProgress ? root.progress.progressPercentage : 0

    function openBook() {
        const id = root.wordbook.wordbookId ?? ""
        if (VocabularyCardRules.tapBook(id, root.title))
            Router.to(Routes.wordbookWords, {wordbookId: id})
    }

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.alpha(Tokens.card, 0.85)
    border.width: 1
    border.color: Tokens.alpha(root.hue, 0.15)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingLarge

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingLarge

            VocabularyBookIcon {
                objectName: "bookCover"
                Layout.alignment: Qt.AlignTop
                wordbook: root.wordbook
                onTapped: root.openBook()
            }
            ColumnLayout {
                objectName: "bookInfo"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Tokens.spacingSmall
                TapHandler { onTapped: root.openBook() }

                Text {
                    objectName: "bookTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.DemiBold
                    color: Tokens.text
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    VocabularyInfoChip {
                        icon: ""
                        objectName: "categoryTag"
                        label: VocabularyCardRules.categoryLabel(root.wordbook.category ?? "")
                        color: root.hue
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    VocabularyInfoChip {
                        icon: ""
                        id: countTag
                        objectName: "wordCountTag"
                        visible: countTag.label !== ""
                        label: VocabularyCardRules.wordCountLabel(root.wordbook.wordCount ?? null)
                        color: Tokens.materialNeutralDeep
                    }
                    VocabularyInfoChip {
                        icon: ""
                        objectName: "pendingTag"
                        visible: VocabularyCardRules.showsPendingTag(root.wordbook.reviewStatus ?? null)
                        label: "审核中"
                        color: Tokens.materialWarning
                    }
                }
                Row {
                    objectName: "authorRow"
                    visible: (root.wordbook.authorName ?? "") !== ""
                    spacing: 4
                    VocabularyIcon {
                        name: "person"
                        size: 14
                        color: Tokens.secondaryText
                    }
                    Text {
                        objectName: "authorLine"
                        width: Math.max(0, column.width - 80 - 40 - 2 * Tokens.spacingLarge - 18)
                        text: "作者: " + (root.wordbook.authorName ?? "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        // A line that reads whole at the normal size gives back a larger text
                        // size's enlargement before it is cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                }
            }
            Rectangle {
                objectName: "removeButton"
                Layout.alignment: Qt.AlignTop
                width: 36
                height: 36
                radius: Tokens.radiusIconBox
                color: Tokens.alpha(Tokens.materialError, 0.1)
                VocabularyIcon {
                    anchors.centerIn: parent
                    name: "delete"
                    size: 20
                    color: Tokens.materialError
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.remove()
                }
            }
        }

        // Progress panel.
        Rectangle {
            objectName: "progressSection"
            visible: root.hasProgress
            Layout.fillWidth: true
            implicitHeight: progressColumn.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusMedium
            color: Tokens.alpha(root.hue, 0.06)
            border.width: 1
            border.color: Tokens.alpha(root.hue, 0.12)

            ColumnLayout {
                id: progressColumn
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingSmall
                RowLayout {
                    spacing: 6
                    VocabularyIcon {
                        name: "trending_up"
                        size: 18
                        color: root.hue
                    }
                    Text {
                        text: "学习进度"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.DemiBold
                        color: Tokens.text
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        objectName: "progressText"
                        Layout.fillWidth: true
                        text: VocabularyCardRules.progressText(root.learned, root.total)
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.secondaryText
                    }
                    Rectangle {
                        implicitWidth: percent.implicitWidth + 2 * Tokens.spacingMedium
                        implicitHeight: percent.implicitHeight + Tokens.spacingSmall
                        radius: height / 2
                        color: root.hue
                        Text {
                            id: percent
                            objectName: "percentText"
                            anchors.centerIn: parent
                            text: VocabularyCardRules.percentText(root.fraction)
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            font.bold: true
                            color: "white"
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 8
                    radius: Tokens.radiusTiny
                    color: Tokens.dark ? Tokens.alpha("white", 0.12) : Tokens.border
                    Rectangle {
                        objectName: "progressFill"
                        height: parent.height
                        width: parent.width * VocabularyCardRules.barFraction(root.fraction)
                        radius: Tokens.radiusTiny
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: root.hue }
                            GradientStop { position: 1; color: Tokens.alpha(root.hue, 0.7) }
                        }
                    }
                }
            }
        }

        // Start and review.
        RowLayout {
            objectName: "actionButtons"
            visible: root.hasProgress
            Layout.fillWidth: true
            spacing: 16

            Rectangle {
                id: startButton
                objectName: "startButton"
                readonly property bool active: VocabularyCardRules.canStart(root.learned, root.total)
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                // Taller when a narrow phone breaks the label over two lines.
                implicitHeight: Math.max(44, startRow.implicitHeight + Tokens.spacingMedium)
                radius: Tokens.radiusMedium
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: startButton.active ? root.hue : Tokens.materialNeutralLight }
                    GradientStop { position: 1; color: startButton.active ? Tokens.alpha(root.hue, 0.8) : Tokens.materialNeutral }
                }
                Row {
                    id: startRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, startButton.width - 16)
                    spacing: 6
                    VocabularyIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: startButton.active ? "play_arrow" : "check_circle"
                        size: 18
                    }
                    Text {
                        objectName: "startLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, startButton.width - 40)
                        text: VocabularyCardRules.startLabel(root.learned, root.total)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (VocabularyCardRules.tapStart(root.learned, root.total, root.title))
                            root.startLearning()
                    }
                }
            }
            Rectangle {
                id: reviewButton
                objectName: "reviewButton"
                readonly property bool active: VocabularyCardRules.canReview(root.reviewCount)
                readonly property color tone: reviewButton.active ? root.hue : Tokens.materialNeutral
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: Math.max(44, reviewRow.implicitHeight + Tokens.spacingMedium)
                radius: Tokens.radiusMedium
                color: Tokens.alpha(reviewButton.tone, 0.08)
                border.width: 1
                border.color: Tokens.alpha(reviewButton.tone, 0.5)
                Row {
                    id: reviewRow
                    anchors.centerIn: parent
                    spacing: 6
                    VocabularyIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: reviewButton.active ? "refresh" : "info"
                        size: 18
                        color: reviewButton.tone
                    }
                    Text {
                        objectName: "reviewLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, reviewButton.width - 40)
                        text: VocabularyCardRules.reviewLabel(root.reviewCount)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.DemiBold
                        color: reviewButton.tone
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (VocabularyCardRules.tapReview(root.reviewCount, root.learned, root.total))
                            root.review()
                    }
                }
            }
        }
    }
}
