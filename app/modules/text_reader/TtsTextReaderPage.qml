pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.TextReader

// The text reader: the mixed box or the Chinese and the Russian box with the character count,
// a reading view with the progress while the text is read aloud, and the floating control panel
// (play, stop, export). Phones get one column; large screens a banner with the count's ring, a
// side panel and a two-column reading view. Every state and decision is the controller's.
AppPage {
    id: root

    required property TtsTextReaderController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen
    // The input row's width less its gap, from the column it fills rather than from the row itself:
    // sizes the row's own width feeds back into are taken stale, and the columns then follow the
    // texts typed into them.
    readonly property real inputRowShare: inputColumn.width - Tokens.spacingLarge
    readonly property bool reading: root.controller.isReading
    // The reading view is kept from one reading to the next: each shows its text from the top,
    // where it starts being read, not where the last one was scrolled.
    onReadingChanged: {
        if (!root.reading)
            return
        readingScroll.cancelFlick()
        readingScroll.contentY = readingScroll.originY
    }
    // The band kept free under the content for the floating panel.
    readonly property real panelBand: Tokens.buttonHeight + 2 * Tokens.spacingMedium + 2 * Tokens.spacingLarge

    title: "智能语音朗读"
    appBar.objectName: "appBar"

    component Heading: Text {
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }

    component Caption: Text {
        color: Tokens.secondaryText
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
        wrapMode: Text.Wrap
    }

    // A small static dot in the primary colour.
    component PulseIndicator: Rectangle {
        implicitWidth: Tokens.spacingSmall
        implicitHeight: Tokens.spacingSmall
        radius: width / 2
        color: Tokens.primary
    }

    // One input box on a frosted card, bound to one of the controller's three boxes. The box
    // hands every edit to `field`; when the controller cuts the text back it shows the cut text
    // with the caret where the controller put it.
    component InputCard: OptimizedFrostedGlass {
        id: card

        required property TextEditingController field
        required property string inputName
        property string hint: ""
        property string title: ""
        property string glyph: ""
        // The Russian face places a stress mark over its own letter; Chinese falls back to the CJK face.
        property string fontFamily: Tokens.russianFontFamily
        // Whether the box is on the page: its mode is chosen and no text is being read. Hidden, a
        // box would keep the keys it had, and what is typed after a switch of mode or a press of
        // play would change it unseen; out of use it gives them up, and takes them back when it
        // is shown again.
        property bool inUse: true

        enabled: card.inUse
        padding: Tokens.spacingLarge
        implicitHeight: cardColumn.implicitHeight + 2 * card.padding

        ColumnLayout {
            id: cardColumn
            width: parent.width
            spacing: Tokens.spacingSmall

            Row {
                visible: card.title.length > 0
                spacing: Tokens.spacingSmall
                Text {
                    text: card.glyph
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Heading {
                    text: card.title
                }
            }

            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: root.largeScreen ? Tokens.buttonHeight * 6 : Tokens.buttonHeight * 3.5
                clip: true

                TextArea {
                    id: area
                    objectName: card.inputName
                    placeholderText: card.hint
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    selectByMouse: true
                    background: null
                    color: Tokens.text
                    placeholderTextColor: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: card.fontFamily
                    // Whether the box had the keys when it went out of use.
                    property bool hadKeys: false
                    Component.onCompleted: {
                        area.text = card.field.text
                        // The style draws the hint on one line and cuts what does not fit with
                        // an ellipsis: on a narrow phone the mixed box's hint was cut. It wraps
                        // inside the box instead.
                        for (let i = 0; i < area.children.length; ++i) {
                            const hint = area.children[i] as Text
                            if (hint && hint.text === area.placeholderText) {
                                hint.elide = Text.ElideNone
                                hint.wrapMode = Text.Wrap
                            }
                        }
                    }
                    onActiveFocusChanged: if (card.inUse) area.hadKeys = area.activeFocus
                    onEnabledChanged: if (area.enabled && area.hadKeys) area.forceActiveFocus()
                    onTextChanged: card.field.edit(area.text, area.cursorPosition)
                    onCursorPositionChanged: card.field.edit(area.text, area.cursorPosition)

                    Connections {
                        target: card.field
                        function onReplaced() {
                            if (area.text !== card.field.text)
                                area.text = card.field.text
                            area.cursorPosition = card.field.selectionEnd
                        }
                    }
                    // The box keeps the caret inside itself; the page's column follows it too,
                    // for a box that reaches below a short window.
                    CaretFollower {
                        field: area
                        margin: Tokens.spacingMedium
                    }
                }
            }

            Caption {
                objectName: card.inputName + "Counter"
                visible: !root.largeScreen
                Layout.alignment: Qt.AlignRight
                text: root.controller.charCount + " / " + root.controller.limit
            }
        }
    }

    component ModeTab: Rectangle {
        id: tab
        required property string label
        required property bool split
        readonly property bool selected: root.controller.isSplitMode === tab.split

        objectName: tab.split ? "modeTab_split" : "modeTab_mixed"
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: Tokens.radiusMedium
        color: tab.selected ? Tokens.primary : "transparent"

        Text {
            anchors.centerIn: parent
            text: tab.label
            color: tab.selected ? "white" : Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeBody
            font.weight: tab.selected ? Font.DemiBold : Font.Normal
            font.family: Tokens.fontFamily
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.controller.isSplitMode = tab.split
        }
    }

    // The mode switcher above the cards of the current mode.
    component InputSection: ColumnLayout {
        id: section
        // The width of each split card when they stand side by side (-1: the full width).
        property real splitCardWidth: -1
        spacing: Tokens.spacingMedium

        Rectangle {
            objectName: "modeSwitcher"
            Layout.fillWidth: true
            implicitHeight: Tokens.buttonHeight
            radius: Tokens.radiusLarge
            color: Tokens.alpha(Tokens.card, 0.7)
            border.color: Tokens.border
            border.width: Tokens.borderWidth

            RowLayout {
                anchors.fill: parent
                anchors.margins: Tokens.spacingTiny
                spacing: Tokens.spacingTiny
                ModeTab {
                    label: "混合模式"
                    split: false
                }
                ModeTab {
                    label: "分段模式"
                    split: true
                }
            }
        }

        InputCard {
            objectName: "mixedCard"
            visible: !root.controller.isSplitMode
            inUse: !root.controller.isSplitMode && !root.reading
            Layout.fillWidth: true
            field: root.controller.mixedTextController
            inputName: "mixedInput"
            hint: "在此粘贴或输入您想朗读的中俄文段落..."
        }

        GridLayout {
            visible: root.controller.isSplitMode
            Layout.fillWidth: true
            columns: section.splitCardWidth < 0 ? 1 : 2
            columnSpacing: Tokens.spacingMedium
            rowSpacing: Tokens.spacingMedium
            InputCard {
                objectName: "chineseCard"
                Layout.fillWidth: section.splitCardWidth < 0
                Layout.minimumWidth: section.splitCardWidth
                Layout.preferredWidth: section.splitCardWidth
                Layout.maximumWidth: section.splitCardWidth < 0 ? section.width : section.splitCardWidth
                inUse: root.controller.isSplitMode && !root.reading
                field: root.controller.chineseTextController
                inputName: "chineseInput"
                title: "中文"
                glyph: "中"
                hint: "输入中文文本..."
                fontFamily: Tokens.fontFamily
            }
            InputCard {
                objectName: "russianCard"
                Layout.fillWidth: section.splitCardWidth < 0
                Layout.minimumWidth: section.splitCardWidth
                Layout.preferredWidth: section.splitCardWidth
                Layout.maximumWidth: section.splitCardWidth < 0 ? section.width : section.splitCardWidth
                inUse: root.controller.isSplitMode && !root.reading
                field: root.controller.russianTextController
                inputName: "russianInput"
                title: "俄语"
                glyph: "Я"
                hint: "Введите русский текст..."
            }
        }
    }

    component FeatureBadge: Column {
        id: badge
        required property string icon
        required property string label
        required property string tone
        spacing: Tokens.spacingTiny
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Tokens.controlSize
            height: Tokens.controlSize
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.tone(badge.tone), 0.15)
            AppIcon {
                anchors.centerIn: parent
                name: badge.icon
                size: Tokens.fontSizeTitle
                color: Tokens.tone(badge.tone)
            }
        }
        Caption {
            anchors.horizontalCenter: parent.horizontalCenter
            text: badge.label
        }
    }

    component SpeakingPicture: Rectangle {
        implicitWidth: Tokens.buttonHeight
        implicitHeight: Tokens.buttonHeight
        radius: Tokens.radiusLarge
        color: Tokens.alpha(Tokens.primary, 0.14)
        AppIcon {
            anchors.centerIn: parent
            name: "record_voice_over"
            size: Tokens.fontSizeHeadline
            color: Tokens.primary
        }
    }

    // The wave card's fixed bars (a picture; it does not follow the audio).
    component WaveBars: Row {
        spacing: Tokens.spacingTiny
        Repeater {
            model: root.controller.waveHeights
            delegate: Rectangle {
                id: bar
                required property real level
                anchors.bottom: parent.bottom
                width: Tokens.spacingSmall
                height: Tokens.buttonHeight * bar.level
                radius: width / 2
                color: Tokens.alpha(Tokens.primary, 0.4 + 0.6 * bar.level)
            }
        }
    }

    Item {
        anchors.fill: parent

        Item {
            id: contentBox
            objectName: "contentBox"
            width: root.largeScreen ? Math.min(parent.width, Tokens.contentWidthMedium) : parent.width
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.panelBand

            // The input view (idle).
            Flickable {
                id: inputView
                objectName: "inputView"
                anchors.fill: parent
                visible: !root.reading
                contentHeight: inputColumn.implicitHeight + 2 * Tokens.spacingLarge
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                opacity: inputView.visible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
                // Comes back as the reading view comes in: fading in while it slides up.
                transform: Translate {
                    y: inputView.visible ? 0 : Tokens.spacingLarge
                    Behavior on y { NumberAnimation { duration: Tokens.durationMedium } }
                }

                ColumnLayout {
                    id: inputColumn
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: inputView.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingLarge

                    // Phone heading.
                    ColumnLayout {
                        objectName: "phoneHero"
                        visible: !root.largeScreen
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        SpeakingPicture {
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: "开启智能语音体验"
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeHeadline
                            font.weight: Font.Bold
                            font.family: Tokens.fontFamily
                        }
                        Caption {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: "支持中俄混合输入，自然流畅的语音转换"
                        }
                    }

                    // Tablet banner with the count's ring.
                    OptimizedFrostedGlass {
                        objectName: "tabletBanner"
                        visible: root.largeScreen
                        Layout.fillWidth: true
                        padding: Tokens.spacingLarge
                        implicitHeight: bannerRow.implicitHeight + 2 * Tokens.spacingLarge

                        RowLayout {
                            id: bannerRow
                            width: parent.width
                            spacing: Tokens.spacingLarge
                            SpeakingPicture {}
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Tokens.spacingTiny
                                Text {
                                    text: "开启智能语音体验"
                                    color: Tokens.text
                                    font.pixelSize: Tokens.fontSizeHeadline
                                    font.weight: Font.Bold
                                    font.family: Tokens.fontFamily
                                }
                                Caption {
                                    Layout.fillWidth: true
                                    text: "支持中俄混合输入，自然流畅的语音转换体验"
                                }
                            }
                            ValueRing {
                                objectName: "charRing"
                                implicitWidth: Tokens.buttonHeight * 1.75
                                implicitHeight: Tokens.buttonHeight * 1.75
                                value: root.controller.charShare
                                color: root.controller.nearLimit ? Tokens.wrong : Tokens.primary
                                Column {
                                    anchors.centerIn: parent
                                    Text {
                                        objectName: "charRingCount"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: root.controller.charCount
                                        color: Tokens.text
                                        font.pixelSize: Tokens.fontSizeMedium
                                        font.weight: Font.Bold
                                        font.family: Tokens.fontFamily
                                    }
                                    Caption {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: "/ " + root.controller.limit + " 字"
                                    }
                                }
                            }
                        }
                    }

                    RowLayout {
                        id: inputRow
                        Layout.fillWidth: true
                        spacing: Tokens.spacingLarge

                        InputSection {
                            objectName: "inputSection"
                            splitCardWidth: root.largeScreen ? (root.inputRowShare * 2 / 3 - Tokens.spacingMedium) / 2 : -1
                            Layout.fillWidth: !root.largeScreen
                            Layout.minimumWidth: root.largeScreen ? root.inputRowShare * 2 / 3 : -1
                            Layout.preferredWidth: root.largeScreen ? root.inputRowShare * 2 / 3 : -1
                            Layout.maximumWidth: root.largeScreen ? root.inputRowShare * 2 / 3 : -1
                            Layout.alignment: Qt.AlignTop
                        }

                        // Tablet side panel: features and tips.
                        ColumnLayout {
                            objectName: "sidePanel"
                            visible: root.largeScreen
                            Layout.fillWidth: true
                            Layout.minimumWidth: root.inputRowShare / 3
                            Layout.preferredWidth: root.inputRowShare / 3
                            Layout.maximumWidth: root.inputRowShare / 3
                            Layout.alignment: Qt.AlignTop
                            spacing: Tokens.spacingLarge

                            OptimizedFrostedGlass {
                                objectName: "featuresCard"
                                Layout.fillWidth: true
                                padding: Tokens.spacingLarge
                                implicitHeight: featuresColumn.implicitHeight + 2 * Tokens.spacingLarge
                                ColumnLayout {
                                    id: featuresColumn
                                    width: parent.width
                                    spacing: Tokens.spacingMedium
                                    Heading {
                                        text: "功能特性"
                                    }
                                    LayoutRepeater {
                                        model: root.controller.features
                                        delegate: Row {
                                            id: featureRow
                                            required property string icon
                                            required property string label
                                            required property string tone
                                            spacing: Tokens.spacingSmall
                                            AppIcon {
                                                objectName: "featureIcon"
                                                anchors.verticalCenter: parent.verticalCenter
                                                name: featureRow.icon
                                                size: Tokens.iconSizeMedium
                                                color: Tokens.tone(featureRow.tone)
                                            }
                                            Text {
                                                textFormat: Text.PlainText
                                                text: featureRow.label
                                                color: Tokens.text
                                                font.pixelSize: Tokens.fontSizeBody
                                                font.family: Tokens.fontFamily
                                            }
                                        }
                                    }
                                }
                            }

                            OptimizedFrostedGlass {
                                objectName: "tipsCard"
                                Layout.fillWidth: true
                                padding: Tokens.spacingLarge
                                implicitHeight: tipsColumn.implicitHeight + 2 * Tokens.spacingLarge
                                ColumnLayout {
                                    id: tipsColumn
                                    width: parent.width
                                    spacing: Tokens.spacingMedium
                                    Heading {
                                        text: "使用提示"
                                    }
                                    LayoutRepeater {
                                        model: root.controller.tips
                                        delegate: RowLayout {
                                            id: tipRow
                                            required property string modelData
                                            required property int index
                                            Layout.fillWidth: true
                                            spacing: Tokens.spacingSmall
                                            Rectangle {
                                                Layout.alignment: Qt.AlignTop
                                                implicitWidth: Tokens.iconSizeMedium
                                                implicitHeight: Tokens.iconSizeMedium
                                                radius: width / 2
                                                color: Tokens.alpha(Tokens.primary, 0.15)
                                                Text {
                                                    anchors.centerIn: parent
                                                    text: tipRow.index + 1
                                                    color: Tokens.primary
                                                    font.pixelSize: Tokens.fontSizeCaption
                                                    font.weight: Font.Bold
                                                    font.family: Tokens.fontFamily
                                                }
                                            }
                                            Caption {
                                                Layout.fillWidth: true
                                                text: tipRow.modelData
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // Phone feature row.
                    RowLayout {
                        objectName: "featureGrid"
                        visible: !root.largeScreen
                        Layout.fillWidth: true
                        LayoutRepeater {
                            model: root.controller.phoneFeatures
                            delegate: Item {
                                id: featureCell
                                required property string icon
                                required property string label
                                required property string tone
                                Layout.fillWidth: true
                                implicitHeight: featureBadge.implicitHeight
                                FeatureBadge {
                                    id: featureBadge
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    icon: featureCell.icon
                                    label: featureCell.label
                                    tone: featureCell.tone
                                }
                            }
                        }
                    }
                }
            }

            // The reading view.
            Item {
                id: readingView
                objectName: "readingView"
                anchors.fill: parent
                anchors.margins: Tokens.spacingLarge
                visible: root.reading
                opacity: readingView.visible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
                transform: Translate {
                    y: readingView.visible ? 0 : Tokens.spacingLarge
                    Behavior on y { NumberAnimation { duration: Tokens.durationMedium } }
                }

                // Phone: the dot and the line, then the segment counter on a card.
                ColumnLayout {
                    objectName: "phoneReadingView"
                    anchors.fill: parent
                    visible: !root.largeScreen
                    spacing: Tokens.spacingLarge
                    Row {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: Tokens.spacingSmall
                        PulseIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Heading {
                            text: "正在为您朗读..."
                        }
                    }
                    OptimizedFrostedGlass {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Text {
                            objectName: "segmentProgressText"
                            anchors.centerIn: parent
                            text: "第 " + root.controller.currentSegmentIndex + " / " + root.controller.totalSegments + " 段文本正在播放"
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: Tokens.fontFamily
                        }
                    }
                }

                // Tablet: the whole text on three quarters, progress and wave on one.
                RowLayout {
                    id: tabletReading
                    objectName: "tabletReadingView"
                    anchors.fill: parent
                    visible: root.largeScreen
                    spacing: Tokens.spacingLarge

                    OptimizedFrostedGlass {
                        objectName: "readingTextCard"
                        Layout.fillHeight: true
                        Layout.preferredWidth: (tabletReading.width - tabletReading.spacing) * 3 / 4
                        Layout.maximumWidth: (tabletReading.width - tabletReading.spacing) * 3 / 4
                        padding: Tokens.spacingLarge
                        ColumnLayout {
                            width: parent.width
                            height: parent.height
                            spacing: Tokens.spacingMedium
                            Row {
                                spacing: Tokens.spacingSmall
                                PulseIndicator {
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Heading {
                                    text: "正在朗读"
                                }
                            }
                            Flickable {
                                id: readingScroll
                                objectName: "readingScroll"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                contentHeight: readingTextItem.implicitHeight
                                boundsBehavior: Flickable.StopAtBounds
                                clip: true
                                Text {
                                    id: readingTextItem
                                    objectName: "readingText"
                                    width: parent.width
                                    text: root.controller.readingText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: Tokens.text
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.family: Tokens.russianFontFamily
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        spacing: Tokens.spacingLarge

                        OptimizedFrostedGlass {
                            objectName: "tabletProgressCard"
                            Layout.fillWidth: true
                            padding: Tokens.spacingLarge
                            implicitHeight: progressColumn.implicitHeight + 2 * Tokens.spacingLarge
                            ColumnLayout {
                                id: progressColumn
                                width: parent.width
                                spacing: Tokens.spacingMedium
                                Heading {
                                    text: "朗读进度"
                                }
                                ValueRing {
                                    objectName: "readingRing"
                                    Layout.alignment: Qt.AlignHCenter
                                    implicitWidth: Tokens.buttonHeight * 2
                                    implicitHeight: Tokens.buttonHeight * 2
                                    value: root.controller.readingProgress
                                    Column {
                                        anchors.centerIn: parent
                                        Text {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: root.controller.currentSegmentIndex
                                            color: Tokens.text
                                            font.pixelSize: Tokens.fontSizeHeadline
                                            font.weight: Font.Bold
                                            font.family: Tokens.fontFamily
                                        }
                                        Caption {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: "/ " + root.controller.totalSegments
                                        }
                                    }
                                }
                                Caption {
                                    text: "段落进度"
                                }
                                ValueBar {
                                    Layout.fillWidth: true
                                    value: root.controller.readingProgress
                                }
                            }
                        }

                        OptimizedFrostedGlass {
                            objectName: "tabletWaveformCard"
                            Layout.fillWidth: true
                            padding: Tokens.spacingLarge
                            implicitHeight: waveColumn.implicitHeight + 2 * Tokens.spacingLarge
                            ColumnLayout {
                                id: waveColumn
                                width: parent.width
                                spacing: Tokens.spacingMedium
                                Heading {
                                    text: "音频波形"
                                }
                                WaveBars {
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.preferredHeight: Tokens.buttonHeight
                                }
                            }
                        }

                        Item {
                            Layout.fillHeight: true
                        }
                    }
                }
            }
        }

        TtsControlPanel {
            controller: root.controller
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Tokens.spacingLarge
            width: contentBox.width - 2 * Tokens.spacingLarge
        }
    }
}
