pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Alphabet

// One letter: its sound, print and handwritten forms and example words. A horizontal swipe moves
// to the neighbouring letter. A large screen puts the letter on the left and the sections on the
// right; a phone shows them in one column.
AppPage {
    id: root
    objectName: "alphabetDetailPage"
    title: "字母详情"
    appBar.objectName: "appBar"

    required property AlphabetController controller
    required property RouteContext route

    readonly property var letter: root.controller.currentView
    readonly property bool large: Screens.isLargeScreen
    readonly property bool desktop: Screens.isDesktop
    readonly property int edge: root.desktop ? Tokens.spacingXXLarge : (Screens.isTabletLandscape ? Tokens.spacingXLarge : Tokens.spacingLarge)
    readonly property color letterColor: Tokens.letterTone(root.letter.isVowel === true)
    readonly property color cardColor: Tokens.letterCard(root.letter.isVowel === true)

    // The page stays from letter to letter: each letter starts its sections at the top, whichever
    // layout shows them, not where the last letter's were scrolled.
    readonly property int shownIndex: root.controller.currentIndex
    property int toppedIndex: -1
    onShownIndexChanged: {
        if (root.shownIndex === root.toppedIndex)
            return
        root.toppedIndex = root.shownIndex
        for (const scroll of [wideScroll, detailColumn]) {
            scroll.cancelFlick()
            scroll.contentY = scroll.originY
        }
    }

    // The end of a horizontal swipe with its speed (logical pixels per second).
    function swiped(velocity: real) {
        root.controller.swipeEnded(velocity)
    }

    component SectionCard: Rectangle {
        id: section
        required property string title
        default property alias content: body.data

        implicitHeight: body.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            Text {
                text: section.title
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.russianFontFamily
                color: Tokens.text
            }
        }
    }

    component LetterDisplay: Rectangle {
        implicitWidth: display.implicitWidth + 2 * Tokens.spacingXXLarge
        implicitHeight: display.implicitHeight + 2 * Tokens.spacingXLarge
        radius: Tokens.radiusXLarge
        color: root.cardColor
        ColumnLayout {
            id: display
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: Tokens.spacingLarge
                Text {
                    id: upperText
                    objectName: "detailUpper"
                    text: root.letter.upperCase ?? ""
                    font.family: Tokens.russianFontFamily
                    font.pixelSize: root.desktop ? 120 : 88
                    font.bold: true
                    color: root.letterColor
                }
                Text {
                    anchors.baseline: upperText.baseline
                    text: root.letter.lowerCase ?? ""
                    font.family: Tokens.russianFontFamily
                    font.pixelSize: root.desktop ? 72 : 56
                    color: root.letterColor
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: transcription.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: transcription.implicitHeight + Tokens.spacingSmall
                radius: Tokens.radiusSmall
                color: Tokens.alpha(root.letterColor, 0.12)
                Text {
                    id: transcription
                    anchors.centerIn: parent
                    text: root.letter.transcription ?? ""
                    font.family: Tokens.russianFontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    color: root.letterColor
                }
            }
            AudioPlayButton {
                objectName: "letterPlayButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Tokens.spacingSmall
                size: root.desktop ? 64 : 56
                gradientColors: [root.letterColor, Qt.lighter(root.letterColor, 1.4)]
                color: root.letterColor
                // The next letter comes on the same page: a tap is for the letter it showed.
                speaksFor: root.controller.currentIndex
                onPressed: root.controller.playLetter()
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Tokens.spacingSmall
                spacing: Tokens.spacingSmall
                AppIcon {
                    objectName: "swipeLeftArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.letter.hasPrevious === true
                    name: "arrow_back"
                    size: Tokens.fontSizeMedium
                    color: root.letterColor
                }
                Text {
                    text: "左右滑动切换字母"
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.russianFontFamily
                    color: root.letterColor
                }
                AppIcon {
                    objectName: "swipeRightArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.letter.hasNext === true
                    name: "arrow_forward"
                    size: Tokens.fontSizeMedium
                    color: root.letterColor
                }
            }
            Text {
                objectName: "letterPosition"
                Layout.alignment: Qt.AlignHCenter
                text: root.letter.position ?? ""
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.russianFontFamily
                color: Tokens.alpha(root.letterColor, 0.8)
            }
        }
    }

    component Sections: ColumnLayout {
        spacing: Tokens.spacingLarge

        SectionCard {
            Layout.fillWidth: true
            title: "发音说明"
            Text {
                objectName: "letterHint"
                Layout.fillWidth: true
                text: root.letter.hint ?? ""
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.russianFontFamily
                color: Tokens.text
            }
        }
        SectionCard {
            Layout.fillWidth: true
            title: "印刷体"
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: (root.letter.upperCase ?? "") + "  " + (root.letter.lowerCase ?? "")
                font.family: Tokens.russianFontFamily
                font.pixelSize: 44
                color: Tokens.text
            }
        }
        SectionCard {
            Layout.fillWidth: true
            title: "手写体"
            Text {
                objectName: "handwritten"
                Layout.alignment: Qt.AlignHCenter
                text: (root.letter.upperCase ?? "") + "  " + (root.letter.lowerCase ?? "")
                font.family: root.controller.handwritingFamily
                font.pixelSize: 52
                font.bold: true
                color: Tokens.handwriting
            }
        }
        SectionCard {
            Layout.fillWidth: true
            title: "例词学习"
            Text {
                text: "点击发音按钮听单词读音"
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.russianFontFamily
                color: Tokens.secondaryText
            }
            GridLayout {
                Layout.fillWidth: true
                columns: root.desktop ? 2 : 1
                columnSpacing: Tokens.spacingMedium
                rowSpacing: Tokens.spacingMedium
                LayoutRepeater {
                    model: root.letter.examples ?? []
                    delegate: Rectangle {
                        id: example
                        required property var modelData
                        required property int index
                        objectName: "example_" + example.index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: exampleRow.implicitHeight + 2 * Tokens.spacingMedium
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(root.cardColor, 0.35)
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(root.letterColor, 0.2)
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.playWord(example.modelData.word)
                        }
                        RowLayout {
                            id: exampleRow
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            spacing: Tokens.spacingMedium
                            AudioPlayButton {
                                objectName: "examplePlay_" + example.index
                                size: 36
                                gradientColors: [root.letterColor, Qt.lighter(root.letterColor, 1.4)]
                                color: root.letterColor
                                onPressed: root.controller.playWord(example.modelData.word)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                // A long word on a narrow phone at a large text size shrinks
                                // to its card's width rather than running past the card.
                                Text {
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Tokens.fontSizeSmall
                                    text: example.modelData.word
                                    font.family: Tokens.russianFontFamily
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.bold: true
                                    color: Tokens.text
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: example.modelData.translation.length > 0
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    text: example.modelData.translation
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.russianFontFamily
                                    color: Tokens.secondaryText
                                }
                            }
                            AppIcon {
                                name: "play_arrow"
                                size: 18
                                color: root.letterColor
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        objectName: "swipeArea"
        anchors.fill: parent

        // The swipe is judged when the pointer lets go, by the release's own speed and time: the
        // handler's centroid keeps the speed of the last move, also after the finger came to rest.
        // A cancelled drag (another item took the pointer) is no swipe.
        DragHandler {
            id: swipe
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            property bool ending: false
            onActiveChanged: swipe.ending = !swipe.active
            onGrabChanged: (transition, point) => {
                if (!swipe.ending)
                    return
                if (transition === PointerDevice.UngrabExclusive) {
                    swipe.ending = false
                    root.swiped(root.controller.swipeEndSpeed(point.velocity.x, point.timestamp - point.lastTimestamp))
                } else if (transition === PointerDevice.CancelGrabExclusive) {
                    swipe.ending = false
                }
            }
        }

        // Large screen: the letter centred in the left half, the sections scrolling on the right.
        RowLayout {
            objectName: "wideLayout"
            visible: root.large
            anchors.fill: parent
            spacing: 0
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                LetterDisplay {
                    anchors.centerIn: parent
                }
            }
            Flickable {
                id: wideScroll
                objectName: "sectionsScroll"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                clip: true
                flickableDirection: Flickable.VerticalFlick
                contentHeight: wideSections.implicitHeight + 2 * root.edge
                Sections {
                    id: wideSections
                    x: root.edge
                    y: root.edge
                    width: parent.width - 2 * root.edge
                }
            }
        }

        // Phone: one scrolling column.
        Flickable {
            id: detailColumn
            objectName: "detailColumn"
            visible: !root.large
            anchors.fill: parent
            clip: true
            flickableDirection: Flickable.VerticalFlick
            contentHeight: column.implicitHeight + 2 * root.edge
            ColumnLayout {
                id: column
                x: root.edge
                y: Tokens.spacingMedium
                width: parent.width - 2 * root.edge
                spacing: Tokens.spacingLarge
                LetterDisplay {
                    Layout.fillWidth: true
                }
                Sections {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
