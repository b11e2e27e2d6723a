pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Alphabet

// The alphabet: the letters as a grid of cards. A large screen adds a side panel with the
// statistics, the category buttons and the progress; a phone shows the grid alone.
AppPage {
    id: root
    objectName: "alphabetPage"
    title: "俄语字母"
    appBar.objectName: "appBar"
    actions: [
        UnifiedAppBarButton {
            objectName: "settingsButton"
            icon: "settings"
            iconFamily: "Material Icons"
            tooltip: "字母学习设置"
            onPressed: root._showAlphabetSettingsDrawer()
        }
    ]

    required property AlphabetController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen
    readonly property bool desktop: Screens.isDesktop
    readonly property int columns: root.desktop ? 8 : (Screens.isTabletLandscape ? 6 : 4)
    readonly property int edge: root.desktop ? Tokens.spacingXXLarge : (Screens.isTabletLandscape ? Tokens.spacingXLarge : Tokens.spacingLarge)
    readonly property int gap: root.desktop ? Tokens.spacingLarge : Tokens.spacingMedium

    // The vowel or consonant tone for the side panel's numbers and labels: the letters' own dark
    // brown and dark blue, lifted on the dark theme's panel, where they would not read.
    function panelTone(vowel: bool): color {
        const tone = Tokens.letterTone(vowel)
        return Tokens.dark ? Qt.lighter(tone, 2.2) : tone
    }

    // Opens the settings sheet.
    function _showAlphabetSettingsDrawer() {
        settingsSheet.open()
    }

    component SectionTitle: Text {
        font.pixelSize: Tokens.fontSizeTitle
        font.bold: true
        font.family: Tokens.russianFontFamily
        color: Tokens.text
    }

    component StatCard: Rectangle {
        id: stat
        required property string title
        required property int value
        required property color tone

        implicitHeight: statColumn.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusMedium
        color: Tokens.alpha(stat.tone, 0.12)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(stat.tone, 0.3)
        ColumnLayout {
            id: statColumn
            anchors.fill: parent
            anchors.margins: Tokens.spacingMedium
            spacing: 2
            Text {
                objectName: "stat_" + stat.title
                Layout.alignment: Qt.AlignHCenter
                text: String(stat.value)
                font.pixelSize: Tokens.fontSizeHeadline
                font.bold: true
                font.family: Tokens.russianFontFamily
                color: stat.tone
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: stat.title
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.russianFontFamily
                color: Tokens.secondaryText
            }
        }
    }

    component CategoryButton: Rectangle {
        id: category
        required property string label
        required property string filter
        required property color tone
        readonly property bool selected: root.controller.currentFilter === category.filter

        objectName: "filter_" + category.filter
        implicitHeight: Tokens.buttonHeight
        radius: Tokens.radiusMedium
        color: category.selected ? Tokens.alpha(category.tone, 0.15) : Tokens.card
        border.width: category.selected ? Tokens.borderWidthThick : Tokens.borderWidth
        border.color: category.selected ? category.tone : Tokens.border
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: Tokens.spacingLarge
            text: category.label
            font.pixelSize: Tokens.fontSizeMedium
            font.family: Tokens.russianFontFamily
            font.weight: category.selected ? Font.Bold : Font.Normal
            color: category.selected ? category.tone : Tokens.text
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.controller.setFilter(category.filter)
        }
    }

    // A card's face, never shown, whose height at the text size sets the height of the cells.
    LetterFace {
        id: cellSample
        visible: false
        upper: "Ж"
        lower: "ж"
        transcription: "[ʒ]"
        vowel: false
    }

    component LetterFace: Column {
        id: face
        required property string upper
        required property string lower
        required property string transcription
        required property bool vowel
        spacing: 2
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: face.upper
            font.family: Tokens.russianFontFamily
            font.pixelSize: root.desktop ? 34 : 28
            font.bold: true
            color: Tokens.letterTone(face.vowel)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: face.lower
            font.family: Tokens.russianFontFamily
            font.pixelSize: root.desktop ? 20 : 16
            color: Tokens.letterTone(face.vowel)
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: sound.implicitWidth + 2 * Tokens.spacingSmall
            height: sound.implicitHeight + 2
            radius: Tokens.radiusSmall
            color: Tokens.alpha(Tokens.letterTone(face.vowel), 0.12)
            Text {
                id: sound
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: face.transcription
                font.family: Tokens.russianFontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.letterTone(face.vowel)
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            objectName: "sidePanel"
            visible: root.large
            Layout.preferredWidth: root.desktop ? 320 : 280
            Layout.fillHeight: true
            contentHeight: panel.implicitHeight + 2 * Tokens.spacingLarge
            clip: true

            ColumnLayout {
                id: panel
                x: Tokens.spacingLarge
                y: Tokens.spacingLarge
                width: parent.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingMedium

                SectionTitle { text: "字母统计" }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: Tokens.spacingMedium
                    rowSpacing: Tokens.spacingMedium
                    StatCard {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: "总字母"; value: root.controller.letterCount; tone: Tokens.primary
                    }
                    StatCard {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: "元音"; value: root.controller.vowelCount; tone: root.panelTone(true)
                    }
                    StatCard {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: "辅音"; value: root.controller.otherCount; tone: root.panelTone(false)
                    }
                    StatCard {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: "已学习"; value: root.controller.letterCount; tone: Tokens.handwriting
                    }
                }

                SectionTitle { text: "字母分类"; Layout.topMargin: Tokens.spacingSmall }
                CategoryButton { Layout.fillWidth: true; label: "全部字母"; filter: "all"; tone: Tokens.primary }
                CategoryButton { Layout.fillWidth: true; label: "元音字母"; filter: "vowel"; tone: root.panelTone(true) }
                CategoryButton { Layout.fillWidth: true; label: "辅音字母"; filter: "consonant"; tone: root.panelTone(false) }

                SectionTitle { text: "学习进度"; Layout.topMargin: Tokens.spacingSmall }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: progressBox.implicitHeight + 2 * Tokens.spacingLarge
                    radius: Tokens.radiusMedium
                    color: Tokens.card
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border
                    ColumnLayout {
                        id: progressBox
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingLarge
                        spacing: Tokens.spacingSmall
                        RowLayout {
                            Layout.fillWidth: true
                            Text {
                                Layout.fillWidth: true
                                text: "总体进度"
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.russianFontFamily
                                color: Tokens.secondaryText
                            }
                            Text {
                                text: "100%"
                                font.pixelSize: Tokens.fontSizeSmall
                                font.bold: true
                                font.family: Tokens.russianFontFamily
                                color: Tokens.primary
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 8
                            radius: Tokens.radiusTiny
                            color: Tokens.primary
                        }
                    }
                }
            }
        }

        GridView {
            id: grid
            objectName: "letterGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            leftMargin: root.edge
            rightMargin: root.edge
            topMargin: root.large ? root.edge : Tokens.spacingMedium
            bottomMargin: root.edge
            readonly property real cell: Math.floor((grid.width - grid.leftMargin - grid.rightMargin) / root.columns)
            cellWidth: grid.cell
            // Tall enough for a card's letters at the learner's text size.
            cellHeight: Math.max(grid.cell, 96, cellSample.implicitHeight + root.gap + 2 * Tokens.spacingSmall)
            model: root.controller.filteredCards
            delegate: Item {
                id: cardCell
                required property string upperCase
                required property string lowerCase
                required property string transcription
                required property bool isVowel
                required property int letterIndex
                width: grid.cellWidth
                height: grid.cellHeight

                Rectangle {
                    objectName: "letterCard_" + cardCell.upperCase
                    anchors.fill: parent
                    anchors.margins: root.gap / 2
                    radius: Tokens.radiusLarge
                    color: Tokens.letterCard(cardCell.isVowel)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(Tokens.letterTone(cardCell.isVowel), 0.25)

                    LetterFace {
                        anchors.centerIn: parent
                        upper: cardCell.upperCase
                        lower: cardCell.lowerCase
                        transcription: cardCell.transcription
                        vowel: cardCell.isVowel
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.openLetter(cardCell.letterIndex)
                    }
                }
            }
        }
    }

    // The settings sheet: a bottom sheet with rounded top corners, its header and the alphabet
    // settings block. It closes by its close button, a press outside, Escape or Back (it takes the
    // keyboard focus while open, so the key reaches it and not the page), and a drag down.
    Popup {
        id: settingsSheet
        objectName: "settingsSheet"
        parent: Overlay.overlay
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: parent ? parent.width : root.width
        x: 0
        y: (parent ? parent.height : root.height) - settingsSheet.height
        padding: 0
        bottomPadding: Tokens.spacingXLarge
        // How far the sheet is dragged down below its place: its face and content move, the popup
        // stays (a popup pushed past the window's edge is resized to fit).
        property real dragOffset: 0
        onAboutToShow: settingsSheet.dragOffset = 0
        onClosed: settingsSheet.dragOffset = 0
        // Springs back while open; put back at once when it closes.
        Behavior on dragOffset {
            enabled: !sheetDrag.active && settingsSheet.opened
            NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.OutCubic }
        }
        background: Item {
            transform: Translate { y: settingsSheet.dragOffset }
            Rectangle {
                anchors.fill: parent
                radius: Tokens.radiusXLarge
                color: Tokens.card
            }
            // Square lower corners.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Tokens.radiusXLarge
                color: Tokens.card
            }
        }
        ColumnLayout {
            width: settingsSheet.availableWidth
            spacing: Tokens.spacingMedium
            transform: Translate { y: settingsSheet.dragOffset }
            // The focus inside the open sheet: Back closes it as Escape does.
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                    event.accepted = true
                    settingsSheet.close()
                }
            }
            // A drag down moves the sheet under the finger and, far or fast enough, closes it; a
            // shorter one lets it spring back. The speed is the release's own (the centroid keeps
            // the last move's, also after the finger came to rest). The buttons keep their taps.
            DragHandler {
                id: sheetDrag
                objectName: "settingsSheetDrag"
                target: null
                // The sheet's foot lies in its bottom padding, around the column this sits in: a
                // drag from below the last choices starts here too.
                margin: settingsSheet.bottomPadding
                xAxis.enabled: false
                property bool ending: false
                onCentroidChanged: {
                    if (sheetDrag.active)
                        settingsSheet.dragOffset = Math.max(0, sheetDrag.centroid.scenePosition.y - sheetDrag.centroid.scenePressPosition.y)
                }
                onActiveChanged: sheetDrag.ending = !sheetDrag.active
                onGrabChanged: (transition, point) => {
                    if (!sheetDrag.ending)
                        return
                    if (transition !== PointerDevice.UngrabExclusive && transition !== PointerDevice.CancelGrabExclusive)
                        return
                    sheetDrag.ending = false
                    const speed = transition === PointerDevice.UngrabExclusive
                        ? root.controller.swipeEndSpeed(point.velocity.y, point.timestamp - point.lastTimestamp) : 0
                    if (transition === PointerDevice.UngrabExclusive
                            && root.controller.settingsDragCloses(settingsSheet.dragOffset, speed, settingsSheet.height))
                        settingsSheet.close()
                    else
                        settingsSheet.dragOffset = 0
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingXLarge
                Layout.rightMargin: Tokens.spacingLarge
                Layout.topMargin: Tokens.spacingLarge
                Text {
                    Layout.fillWidth: true
                    text: "字母学习设置"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.russianFontFamily
                    color: Tokens.text
                }
                KitToolButton {
                    objectName: "closeSettingsButton"
                    iconName: "close"
                    onClicked: settingsSheet.close()
                }
            }
            AlphabetSettingsWidget {
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
            }
        }
    }
}
