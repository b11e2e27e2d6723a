pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.ListeningTraining

// The entry of the listening training: the data source, the question type and a word book, then
// the start. Phones get one scrolling column over a fixed start bar; large screens a left panel of
// choices and a right panel with the book list. Every rule is the controller's.
AppPage {
    id: root
    objectName: "listeningSelectionPage"

    required property ListeningTrainingController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen

    title: "听力训练"

    component Heading: Text {
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
        font.bold: true
        color: Tokens.text
    }

    component HeaderCard: OptimizedFrostedGlass {
        objectName: "headerCard"
        padding: Tokens.spacingLarge
        implicitHeight: headerColumn.implicitHeight + 2 * Tokens.spacingLarge
        ColumnLayout {
            id: headerColumn
            width: parent.width
            spacing: Tokens.spacingSmall
            RowLayout {
                spacing: Tokens.spacingMedium
                Rectangle {
                    width: 48
                    height: 48
                    radius: Tokens.radiusMedium
                    gradient: Gradient {
                        GradientStop { position: 0; color: Tokens.primary }
                        GradientStop { position: 1; color: Tokens.secondary }
                    }
                    ListeningIcon { anchors.centerIn: parent; name: "headphones"; size: 28 }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: "听力训练"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        color: Tokens.text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "通过听写练习提高俄语听力水平"
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                }
            }
            Flow {
                id: tagFlow
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Repeater {
                    model: ["从每日学习或待复习单词中获取", "自动获取所有可用单词", "可重复播放音频"]
                    // No wider than the card: at a large text size on a narrow phone a long
                    // label wraps inside its chip, which grows to hold it.
                    delegate: Rectangle {
                        id: tag
                        required property string modelData
                        objectName: "headerTag"
                        width: Math.min(tagText.implicitWidth, tagFlow.width - 16) + 16
                        height: Math.max(24, tagText.height + 4)
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(Tokens.primary, 0.1)
                        Text {
                            id: tagText
                            anchors.centerIn: parent
                            width: tag.width - 16
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: tag.modelData
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.primary
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                ListeningIcon { name: "info"; size: 16; color: Tokens.secondaryText }
                Text {
                    Layout.fillWidth: true
                    text: "此功能没有记录同步，不会记录进度"
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                }
            }
        }
    }

    component Selectors: ColumnLayout {
        spacing: Tokens.spacingMedium
        Heading { text: "选择数据源" }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            ChoiceButton {
                objectName: "sourceNew"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "book"
                label: "每日学习"
                selected: root.controller.dataSourceIndex === 0
                onTapped: root.controller.setDataSourceIndex(0)
            }
            ChoiceButton {
                objectName: "sourceReview"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "replay"
                label: "待复习"
                selected: root.controller.dataSourceIndex === 1
                onTapped: root.controller.setDataSourceIndex(1)
            }
        }
        Heading { text: "选择题目类型" }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            ChoiceButton {
                objectName: "typeWord"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "text_fields"
                label: "单词听写"
                selected: root.controller.questionTypeIndex === 0
                onTapped: root.controller.setQuestionTypeIndex(0)
            }
            ChoiceButton {
                objectName: "typeSentence"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "format_quote"
                label: "句子听写"
                selected: root.controller.questionTypeIndex === 1
                onTapped: root.controller.setQuestionTypeIndex(1)
            }
        }
    }

    component StartButton: Rectangle {
        readonly property bool enabledState: root.controller.canStartTraining
        implicitHeight: 56
        radius: Tokens.radiusLarge
        color: enabledState ? Tokens.primary : Tokens.alpha("grey", 0.35)
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            ListeningIcon { name: "play_arrow"; size: 24; anchors.verticalCenter: parent.verticalCenter }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "开始训练"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                color: "white"
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.controller.canStartTraining
            onClicked: root.controller.startAndOpen()
        }
    }

    component EmptyCard: OptimizedFrostedGlass {
        objectName: "emptyCard"
        padding: Tokens.spacingXLarge
        implicitHeight: emptyColumn.implicitHeight + 2 * Tokens.spacingXLarge
        ColumnLayout {
            id: emptyColumn
            width: parent.width
            spacing: Tokens.spacingSmall
            ListeningIcon { Layout.alignment: Qt.AlignHCenter; name: "book"; size: 48; color: Tokens.secondaryText }
            // Both lines wrap inside the card at a large text size on a phone.
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "暂无可用词书"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                color: Tokens.text
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "请先添加词书后再进行听力训练"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
            KitButton {
                objectName: "addBooks"
                Layout.alignment: Qt.AlignHCenter
                text: "去添加词书"
                font.family: Tokens.fontFamily
                onClicked: root.controller.openWordbookStore()
            }
        }
    }

    component BookCard: Item {
        id: card
        required property var model
        objectName: "book_" + card.model.id
        // The cover's height, or more where a two-line title and the description need it (a
        // large text size).
        implicitHeight: Math.max(104, bookTexts.implicitHeight + 24)
        Rectangle {
            anchors.fill: parent
            radius: Tokens.radiusLarge
            color: card.model.selected ? Tokens.alpha(Tokens.primary, 0.1) : Tokens.card
            border.width: 1
            border.color: card.model.selected ? Tokens.alpha(Tokens.primary, 0.4) : Tokens.border
            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
        }
        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: Tokens.spacingMedium
            Rectangle {
                Layout.preferredWidth: 60
                Layout.preferredHeight: 80
                radius: Tokens.radiusMedium
                gradient: Gradient {
                    GradientStop { position: 0; color: card.model.color }
                    GradientStop { position: 1; color: Tokens.alpha(card.model.color, 0.8) }
                }
                ListeningIcon { anchors.centerIn: parent; name: card.model.icon; size: 28 }
            }
            ColumnLayout {
                id: bookTexts
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: card.model.title
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    color: Tokens.text
                }
                Text {
                    Layout.fillWidth: true
                    visible: card.model.description.length > 0
                    text: card.model.description
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                }
            }
            Rectangle {
                width: 24
                height: 24
                radius: Tokens.radiusMedium
                color: card.model.selected ? Tokens.primary : "transparent"
                border.width: card.model.selected ? 0 : 2
                border.color: "grey"
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                ListeningIcon { anchors.centerIn: parent; visible: card.model.selected; name: "check"; size: 16 }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.selectWordbookById(card.model.id)
        }
    }

    component BookList: ColumnLayout {
        spacing: 12
        EmptyCard {
            Layout.fillWidth: true
            visible: books.count === 0
        }
        LayoutRepeater {
            id: books
            model: root.controller.userWordbooks
            delegate: BookCard { Layout.fillWidth: true }
        }
    }

    LoadingAnimation {
        objectName: "selectionLoading"
        anchors.fill: parent
        visible: root.controller.isLoading
        size: 2
        fillParent: true
        message: root.controller.loadingMessage.length > 0 ? root.controller.loadingMessage : "加载中..."
    }

    // Phone: one column and the start button in a fixed bar.
    Item {
        anchors.fill: parent
        visible: !root.controller.isLoading && !root.largeScreen
        Flickable {
            objectName: "phoneColumn"
            anchors.fill: parent
            contentHeight: phoneColumn.implicitHeight + 100
            clip: true
            ColumnLayout {
                id: phoneColumn
                x: Tokens.spacingLarge
                width: parent.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingLarge
                Item { implicitHeight: 1 }
                HeaderCard { Layout.fillWidth: true }
                Selectors { Layout.fillWidth: true }
                Heading { text: "选择词书" }
                BookList { Layout.fillWidth: true }
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 56 + 2 * Tokens.spacingMedium
            color: Tokens.alpha(Tokens.pageBackground, 0.92)
            // Keeps taps on the bar from reaching the list below it.
            MouseArea { anchors.fill: parent }
            StartButton {
                objectName: "startButton"
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
            }
        }
    }

    // Large screen: the choices and the start on the left, the books on the right (2 : 3).
    RowLayout {
        anchors.fill: parent
        visible: !root.controller.isLoading && root.largeScreen
        spacing: 0
        Flickable {
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            contentHeight: leftColumn.implicitHeight + 2 * Tokens.spacingLarge
            clip: true
            ColumnLayout {
                id: leftColumn
                x: Tokens.spacingLarge
                y: Tokens.spacingLarge
                width: parent.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingLarge
                HeaderCard { Layout.fillWidth: true }
                Selectors { Layout.fillWidth: true }
                StartButton { objectName: "startButtonLarge"; Layout.fillWidth: true }
            }
        }
        Rectangle {
            Layout.fillHeight: true
            width: 1
            color: Tokens.border
        }
        ColumnLayout {
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: Tokens.spacingMedium
            RowLayout {
                Layout.topMargin: Tokens.spacingLarge
                Layout.leftMargin: Tokens.spacingLarge
                spacing: Tokens.spacingSmall
                ListeningIcon { name: "local_library"; size: 22; color: Tokens.primary }
                Heading { text: "选择词书" }
            }
            Flickable {
                objectName: "bookPanel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: rightList.implicitHeight + Tokens.spacingLarge
                clip: true
                BookList {
                    id: rightList
                    x: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                }
            }
        }
    }
}
