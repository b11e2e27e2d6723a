import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.EpubReader

// "朗读": the passage being read, marked while it is read, and one button that stops the speech
// (and closes) or reads the passage again in the same sheet.
EpubReaderSheet {
    id: root

    required property EpubReaderViewController controller
    property string text: ""
    readonly property bool marked: root.controller.isSpeaking
                                   && root.controller.ttsHighlightStart < root.text.length
                                   && root.controller.ttsHighlightEnd <= root.text.length

    function show(passage: string) {
        root.text = passage;
        // Each passage opens at rest at its top, not where the last one was scrolled to.
        passageView.cancelFlick();
        passageView.contentY = passageView.originY;
        root.open();
    }

    objectName: "ttsSheet"
    title: "朗读"
    icon: root.controller.isSpeaking ? "volume_up" : "volume_off"
    heightShare: 0.6
    // As high as the passage and the button need, up to the share.
    fitContentHeight: passage.implicitHeight + Tokens.spacingLarge + speakButton.implicitHeight
    // The close button stops the speech (and says so) even when nothing is spoken.
    onCloseTapped: root.controller.stopSpeaking()
    onClosed: root.controller.ttsSheetClosed()
    contentDragOffset: bodyGrip.offset

    // Under the content, so the button keeps its taps: a drag down on the button, around it or on
    // a passage that fits moves the sheet as its handle does; a longer passage scrolls under the
    // finger instead.
    EpubSheetGrip {
        id: bodyGrip
        objectName: "ttsSheetBodyGrip"
        sheet: root
        y: passageView.contentHeight > passageView.height + 1 ? passageView.height : 0
        width: parent.width
        height: parent.height - y
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: Tokens.spacingLarge
        Flickable {
            id: passageView
            objectName: "ttsScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: passage.implicitHeight
            clip: true
            Text {
                id: passage
                objectName: "ttsText"
                width: parent.width
                wrapMode: Text.Wrap
                // While read, the spoken range stands out in the primary colour on its tint.
                text: root.marked ? EpubReaderLook.markedPassage(root.text, root.controller.ttsHighlightStart,
                                                                 root.controller.ttsHighlightEnd, Tokens.primary,
                                                                 Tokens.alpha(Tokens.primary, 0.3))
                                  : root.text
                textFormat: root.marked ? Text.RichText : Text.PlainText
                color: Tokens.text
                font.family: Tokens.russianFontFamily
                font.pixelSize: Tokens.fontSizeTitle
                lineHeight: 1.6
            }
        }
        KitButton {
            id: speakButton
            objectName: "ttsButton"
            iconName: root.controller.isSpeaking ? "stop" : "play_arrow"
            Layout.alignment: Qt.AlignHCenter
            text: root.controller.isSpeaking ? "停止朗读" : "开始朗读"
            onClicked: {
                if (root.controller.isSpeaking) {
                    root.controller.stopSpeaking();
                    root.close();
                } else {
                    root.controller.speak(root.text);
                }
            }
        }
    }
}
