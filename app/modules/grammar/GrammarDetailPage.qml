pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Grammar

// One topic in full (header, key points, rules, examples); swiping pages through every topic.
AppPage {
    id: root
    title: root.controller.topicCount === 0 ? "语法详情" : root.shown.barTitle
    appBar.objectName: "appBar"
    // A long topic title beside the test button has no room on a phone at a large text size.
    appBar.wrapActions: true
    actions: [
        UnifiedAppBarButton {
            objectName: "barTestButton"
            visible: root.controller.topicCount > 0
            icon: "quiz"
            iconFamily: "Material Icons"
            tooltip: "开始测试"
            // During a swipe the test is of the topic it comes to rest on: a finger still on the
            // pages decides when it lets go, a glide ends at once on its topic.
            onPressed: {
                if (pager.dragging) {
                    root.testPending = true
                    return
                }
                if (pager.moving)
                    pager.finishGlide()
                root.controller.openTest(root.shown.id)
            }
        }
    ]
    objectName: "grammarDetailPage"

    required property GrammarController controller
    required property RouteContext route

    readonly property int startIndex: root.controller.startIndexFor(root.route.parameter("id"))
    property int shownIndex: root.startIndex
    // The test button was pressed while a finger still moved the pages.
    property bool testPending: false
    // An example still being spoken ends with its topic: on a swipe to another one or on leaving.
    onShownIndexChanged: root.controller.stopSpeaking()
    Component.onDestruction: root.controller.stopSpeaking()
    readonly property bool large: Screens.isLargeScreen
    readonly property int headingSize: Screens.isDesktop ? 24 : (Screens.isTabletLandscape ? 20 : 18)
    // topicDetail is a call: the revision read with it makes the topic shown anew after a change.
    readonly property var shown: {
        root.controller.topicsRevision
        return root.controller.topicDetail(root.shownIndex, Tokens.text, Tokens.primary, Tokens.alpha(Tokens.primary, 0.3))
    }

    component Card: Rectangle {
        default property alias content: inner.data
        implicitHeight: inner.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        ColumnLayout {
            id: inner
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            spacing: Tokens.spacingSmall
        }
    }

    component Heading: Text {
        font.pixelSize: root.headingSize
        font.bold: true
        font.family: Tokens.russianFontFamily
        color: Tokens.text
    }

    component Body: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: Tokens.fontSizeBody
        font.family: Tokens.russianFontFamily
        color: Tokens.text
    }

    // The sentence's words are links: a tap looks the word up.
    component LinkedSentence: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.RichText
        font.family: Tokens.russianFontFamily
        color: Tokens.text
        onLinkActivated: link => root.controller.lookUpWord(link)
        HoverHandler { cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }

    component TopicHeader: Rectangle {
        id: header
        required property var topic
        implicitHeight: headerColumn.implicitHeight + 2 * Tokens.spacingXLarge
        radius: Tokens.radiusXLarge
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Tokens.primary }
            GradientStop { position: 1; color: Qt.lighter(Tokens.primary, 1.3) }
        }
        ColumnLayout {
            id: headerColumn
            anchors.fill: parent
            anchors.margins: Tokens.spacingXLarge
            spacing: Tokens.spacingSmall
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: header.topic.title
                    wrapMode: Text.Wrap
                    font.pixelSize: root.headingSize + 6
                    font.bold: true
                    font.family: Tokens.russianFontFamily
                    color: "white"
                }
                Rectangle {
                    implicitWidth: stars.implicitWidth + 2 * Tokens.spacingSmall
                    implicitHeight: stars.implicitHeight + Tokens.spacingTiny
                    radius: height / 2
                    color: Tokens.alpha("white", 0.2)
                    Row {
                        id: stars
                        anchors.centerIn: parent
                        Repeater {
                            model: 5
                            delegate: AppIcon {
                                required property int index
                                name: "star"
                                size: Tokens.fontSizeSmall
                                color: index < header.topic.difficulty ? "white" : Tokens.alpha("white", 0.3)
                            }
                        }
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: header.topic.subtitle
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.russianFontFamily
                color: "white"
            }
            Text {
                Layout.fillWidth: true
                text: header.topic.description
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.russianFontFamily
                color: "white"
            }
            RowLayout {
                Layout.fillWidth: true
                Rectangle {
                    implicitWidth: categoryText.implicitWidth + 2 * Tokens.spacingMedium
                    implicitHeight: categoryText.implicitHeight + Tokens.spacingSmall
                    radius: height / 2
                    color: "white"
                    Text {
                        id: categoryText
                        anchors.centerIn: parent
                        text: header.topic.category
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.russianFontFamily
                        color: Tokens.primary
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "headerProgress"
                    visible: header.topic.progress > 0
                    text: header.topic.progressText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.russianFontFamily
                    color: "white"
                }
                Rectangle {
                    visible: header.topic.progress > 0
                    implicitWidth: Screens.isDesktop ? 120 : (Screens.isTabletLandscape ? 100 : 80)
                    implicitHeight: 6
                    radius: height / 2
                    color: Tokens.alpha("white", 0.3)
                    Rectangle {
                        width: parent.width * header.topic.progress
                        height: parent.height
                        radius: height / 2
                        color: "white"
                    }
                }
            }
        }
    }

    component KeyPoints: Card {
        id: points
        required property var topic
        Heading { text: "核心要点" }
        LayoutRepeater {
            model: points.topic.keyPoints
            delegate: RowLayout {
                required property string modelData
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 8
                    width: 6; height: 6; radius: height / 2
                    color: Tokens.primary
                }
                Body { text: parent.modelData }
            }
        }
    }

    component RulesSection: ColumnLayout {
        id: rulesSection
        required property var topic
        spacing: Tokens.spacingMedium
        Heading { text: "语法规则" }
        LayoutRepeater {
            model: rulesSection.topic.rules
            delegate: Card {
                id: ruleCard
                required property var modelData
                Layout.fillWidth: true
                RowLayout {
                    spacing: Tokens.spacingSmall
                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        Layout.alignment: Qt.AlignTop
                        radius: Tokens.radiusLarge
                        color: Tokens.alpha(Tokens.primary, 0.12)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "book"
                            size: Tokens.iconSizeMedium
                            color: Tokens.primary
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: ruleCard.modelData.title
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        font.family: Tokens.russianFontFamily
                        color: Tokens.text
                    }
                }
                Body {
                    Layout.leftMargin: 40
                    text: ruleCard.modelData.description
                }
                Rectangle {
                    visible: ruleCard.modelData.examples.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 40
                    implicitHeight: ruleExamples.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.06)
                    ColumnLayout {
                        id: ruleExamples
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        LayoutRepeater {
                            model: ruleCard.modelData.examples
                            // The sentence gets its width from the row, not from a layout, so it
                            // wraps at that width from the start and the row is as tall as its lines.
                            delegate: Item {
                                id: ruleExample
                                required property var modelData
                                objectName: "ruleExample"
                                Layout.fillWidth: true
                                implicitHeight: Math.max(exampleText.implicitHeight, exampleSpeak.implicitHeight)
                                // The bullet in the line's own face and size, on its first line;
                                // a line lower than the speaker button stands at its middle.
                                Text {
                                    id: bullet
                                    y: exampleText.y
                                    text: "• "
                                    textFormat: Text.PlainText
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.russianFontFamily
                                    color: Tokens.text
                                }
                                LinkedSentence {
                                    id: exampleText
                                    x: bullet.implicitWidth
                                    y: Math.max(0, (ruleExample.height - exampleText.implicitHeight) / 2)
                                    width: ruleExample.width - bullet.implicitWidth - exampleSpeak.implicitWidth - Tokens.spacingSmall
                                    text: ruleExample.modelData.html
                                    font.italic: true
                                    font.pixelSize: Tokens.fontSizeSmall
                                }
                                AudioPlayButton {
                                    id: exampleSpeak
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    size: 28
                                    onPressed: root.controller.speak(ruleExample.modelData.text)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component ExamplesSection: ColumnLayout {
        id: examplesSection
        required property var topic
        spacing: Tokens.spacingMedium
        Heading { text: "例句解析" }
        LayoutRepeater {
            model: examplesSection.topic.examples
            delegate: Card {
                id: exampleCard
                required property var modelData
                Layout.fillWidth: true
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingMedium
                    LinkedSentence {
                        objectName: "exampleSentence"
                        text: exampleCard.modelData.html
                        font.bold: true
                        font.pixelSize: Tokens.fontSizeMedium
                    }
                    AudioPlayButton {
                        size: Screens.isDesktop ? 40 : (Screens.isTabletLandscape ? 36 : 32)
                        onPressed: root.controller.speak(exampleCard.modelData.russian)
                    }
                }
                Body {
                    text: exampleCard.modelData.translation
                    color: Tokens.secondaryText
                }
                Rectangle {
                    visible: exampleCard.modelData.explanation.length > 0
                    Layout.fillWidth: true
                    implicitHeight: explanationRow.implicitHeight + 2 * Tokens.spacingSmall
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.fair, 0.1)
                    RowLayout {
                        id: explanationRow
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingSmall
                        AppIcon { name: "lightbulb"; size: Tokens.iconSizeMedium; color: Tokens.fair; Layout.alignment: Qt.AlignTop }
                        Text {
                            text: "解析"
                            Layout.alignment: Qt.AlignTop
                            font.bold: true
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.russianFontFamily
                            color: Tokens.fair
                        }
                        Body {
                            text: exampleCard.modelData.explanation
                            font.pixelSize: Tokens.fontSizeSmall
                        }
                    }
                }
            }
        }
    }

    component ActionButtons: ColumnLayout {
        id: actions
        required property var topic
        spacing: Tokens.spacingMedium
        GrammarWideButton {
            objectName: "startTestButton"
            text: "开始测试"
            iconName: "quiz"
            onClicked: root.controller.openTest(actions.topic.id)
        }
        GrammarWideButton {
            objectName: "markCompletedButton"
            visible: !actions.topic.isCompleted
            text: "标记为完成"
            iconName: "check"
            tone: Tokens.right
            fill: Tokens.card
            ink: Tokens.right
            onClicked: root.controller.completeTopic(actions.topic.id)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Text {
            visible: root.controller.topicCount === 0
            Layout.alignment: Qt.AlignCenter
            text: "暂无语法知识点"
            font.pixelSize: Tokens.fontSizeMedium
            font.family: Tokens.russianFontFamily
            color: Tokens.secondaryText
        }

        ListView {
            id: pager
            objectName: "topicPager"
            visible: root.controller.topicCount > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            // The view's own (invisible) highlight takes the current page's size at once: grown
            // to the wide first page, it would otherwise shrink back at 400 px a second, a frame
            // drawn for every step.
            highlightResizeDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Jumps are instant: a page is never shown on its way to another.
            highlightMoveDuration: 0
            // Pages are made once the pager has its width (a page 0 wide would let the view make
            // every page at once), and the first ones made are the topic's the route names.
            property bool sized: false
            property bool positioned: false
            onWidthChanged: {
                if (pager.width > 0)
                    pager.sized = true
            }
            model: pager.sized ? root.controller.topicCount : 0
            // After the view has taken the model in (it sets its own first item as it does).
            onModelChanged: {
                if (pager.positioned || pager.count === 0)
                    return
                pager.currentIndex = Math.min(root.startIndex, pager.count - 1)
                pager.positionViewAtIndex(pager.currentIndex, ListView.Beginning)
                pager.positioned = true
                root.shownIndex = pager.currentIndex
            }
            onCurrentIndexChanged: {
                if (pager.positioned)
                    root.shownIndex = pager.currentIndex
            }
            onMovementEnded: {
                if (!root.testPending)
                    return
                root.testPending = false
                if (pager.positioned)
                    root.shownIndex = pager.currentIndex
                root.controller.openTest(root.shown.id)
            }
            // The way the pages last moved, for the page a glide is on its way to.
            property real lastContentX: 0
            property int heading: 0
            onContentXChanged: {
                if (pager.contentX !== pager.lastContentX)
                    pager.heading = pager.contentX > pager.lastContentX ? 1 : -1
                pager.lastContentX = pager.contentX
            }
            // Ends a glide under way on the page it was going to: the next whole page in the way
            // it moved (a snapping glide goes no further).
            function finishGlide() {
                if (pager.count === 0 || pager.width <= 0)
                    return
                const at = (pager.contentX - pager.originX) / pager.width
                const page = Math.max(0, Math.min(pager.count - 1,
                    pager.heading > 0 ? Math.ceil(at - 0.01) : pager.heading < 0 ? Math.floor(at + 0.01) : Math.round(at)))
                pager.cancelFlick()
                pager.positionViewAtIndex(page, ListView.Beginning)
                pager.currentIndex = page
                root.shownIndex = page
            }
            delegate: Item {
                id: page
                required property int index
                readonly property var topic: {
                    root.controller.topicsRevision
                    return root.controller.topicDetail(page.index, Tokens.text, Tokens.primary, Tokens.alpha(Tokens.primary, 0.3))
                }
                width: pager.width
                height: pager.height
                // Each arrangement is built the first time it shows on this page and kept.
                property bool phoneBuilt: false
                property bool largeBuilt: false
                function showArrangement() {
                    if (root.large)
                        page.largeBuilt = true
                    else
                        page.phoneBuilt = true
                }
                Component.onCompleted: page.showArrangement()
                Connections {
                    target: root
                    function onLargeChanged() { page.showArrangement() }
                }

                // Phone: one column.
                Repeater {
                    model: page.phoneBuilt ? 1 : 0
                    delegate: Flickable {
                        visible: !root.large
                        width: page.width
                        height: page.height
                        contentHeight: single.implicitHeight + 2 * Tokens.spacingLarge
                        clip: true
                        ColumnLayout {
                            id: single
                            x: Tokens.spacingLarge
                            y: Tokens.spacingLarge
                            width: parent.width - 2 * Tokens.spacingLarge
                            spacing: Tokens.spacingXLarge
                            TopicHeader { Layout.fillWidth: true; topic: page.topic }
                            KeyPoints { Layout.fillWidth: true; topic: page.topic }
                            RulesSection { Layout.fillWidth: true; topic: page.topic }
                            ExamplesSection { Layout.fillWidth: true; topic: page.topic }
                            ActionButtons { Layout.fillWidth: true; topic: page.topic }
                        }
                    }
                }

                // Large screen: topic information beside rules and examples, 2 : 3.
                Repeater {
                    model: page.largeBuilt ? 1 : 0
                    delegate: RowLayout {
                        visible: root.large
                        x: Tokens.spacingXLarge
                        y: Tokens.spacingXLarge
                        width: page.width - 2 * Tokens.spacingXLarge
                        height: page.height - 2 * Tokens.spacingXLarge
                        spacing: Tokens.spacingXLarge
                        Flickable {
                            Layout.fillHeight: true
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            contentHeight: info.implicitHeight
                            clip: true
                            ColumnLayout {
                                id: info
                                width: parent.width
                                spacing: Tokens.spacingXLarge
                                TopicHeader { Layout.fillWidth: true; topic: page.topic }
                                KeyPoints { Layout.fillWidth: true; topic: page.topic }
                                ActionButtons { Layout.fillWidth: true; topic: page.topic }
                            }
                        }
                        Rectangle {
                            Layout.fillHeight: true
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            radius: Tokens.radiusXLarge
                            color: Tokens.alpha(Tokens.primary, 0.04)
                            Flickable {
                                anchors.fill: parent
                                anchors.margins: Tokens.spacingLarge
                                contentHeight: side.implicitHeight
                                clip: true
                                ColumnLayout {
                                    id: side
                                    width: parent.width
                                    spacing: Tokens.spacingXLarge
                                    RulesSection { Layout.fillWidth: true; topic: page.topic }
                                    ExamplesSection { Layout.fillWidth: true; topic: page.topic }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
