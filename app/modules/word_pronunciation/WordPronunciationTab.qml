pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordPronunciation

// The community pronunciations of one word: all users' recordings and the learner's own, with
// recording, playback and deletion. `bounded` is for a box of limited height (the lists scroll by
// themselves); unbounded, the panel grows with its items inside an outer scroll view.
Rectangle {
    id: root

    // Set at creation, or later by a slot that loads the tab (the learning result view does).
    property string wordId: ""
    property string word: ""
    property bool bounded: true

    readonly property WordPronunciationController controller: WordPronunciation.controller
    property string loadedWordId: ""

    implicitHeight: root.bounded ? 420 : column.implicitHeight + 2 * Tokens.spacingMedium
    radius: Tokens.radiusXLarge
    color: Tokens.card
    clip: true

    // The first load waits for the window's next frame, so the panel is drawn before it asks;
    // a word id changed after that loads at once.
    property bool framed: false

    function initIfNeeded() {
        if (root.framed && root.wordId.length > 0 && root.wordId !== root.loadedWordId) {
            root.loadedWordId = root.wordId;
            root.controller.initForView(root.wordId);
        }
    }
    onWordIdChanged: initIfNeeded()

    Connections {
        id: firstFrame
        target: root.Window.window
        enabled: !root.framed
        function onFrameSwapped() {
            root.framed = true;
            root.initIfNeeded();
        }
    }
    // A window with nothing else to draw still draws that frame.
    readonly property var shownIn: root.Window.window
    onShownInChanged: {
        if (root.shownIn && !root.framed)
            root.shownIn.update();
    }

    Connections {
        target: root.controller
        // Several panels may share the controller: the one whose button was tapped opens.
        function onRecordingDialogRequested(requester) {
            if (requester === root)
                recordingDialog.open();
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: root.bounded ? parent : undefined
        anchors.margins: Tokens.spacingMedium
        width: root.width - 2 * Tokens.spacingMedium
        x: Tokens.spacingMedium
        y: Tokens.spacingMedium
        spacing: Tokens.spacingMedium

        // The tab bar.
        Rectangle {
            Layout.fillWidth: true
            // Taller when a large text puts the labels under their icons.
            implicitHeight: Math.max(44, tabRow.implicitHeight + 8)
            radius: Tokens.radiusPill
            color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha("black", 0.05)
            RowLayout {
                id: tabRow
                anchors.fill: parent
                anchors.margins: 4
                spacing: 4
                LayoutRepeater {
                    model: [
                        { title: "用户发音", icon: "people", count: root.controller.allCountText },
                        { title: "我的发音", icon: "mic", count: root.controller.myCountText }
                    ]
                    delegate: Rectangle {
                        id: tabButton
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.controller.currentTab === tabButton.index
                        // The label and its count go under the icon when the three do not fit
                        // side by side.
                        readonly property bool stacked: tabIcon.width + tabFace.spacing + tabLine.implicitWidth > tabButton.width
                        objectName: "pronunciationTab" + tabButton.index
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        implicitHeight: tabFace.implicitHeight + 2 * Tokens.spacingTiny
                        radius: Tokens.radiusPill
                        color: "transparent"
                        // The selected button: a gradient of the primary colour over a soft shadow.
                        Item {
                            anchors.fill: parent
                            opacity: tabButton.selected ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
                            ShadowOf {
                                target: tabFill
                                shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 2, blur: 8, spread: 0})
                                cornerRadius: tabFill.radius
                            }
                            Rectangle {
                                id: tabFill
                                anchors.fill: parent
                                radius: tabButton.radius
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: Tokens.primary }
                                    GradientStop { position: 1; color: Tokens.alpha(Tokens.primary, 0.8) }
                                }
                            }
                        }
                        GridLayout {
                            id: tabFace
                            anchors.centerIn: parent
                            columns: tabButton.stacked ? 1 : 2
                            readonly property int spacing: Tokens.spacingTiny
                            rowSpacing: 0
                            columnSpacing: tabFace.spacing
                            AppIcon {
                                id: tabIcon
                                Layout.alignment: Qt.AlignCenter
                                name: tabButton.modelData.icon
                                size: Tokens.iconSizeSmall
                                color: tabButton.selected ? "white" : Tokens.secondaryText
                                Behavior on color { ColorAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
                            }
                            Row {
                                id: tabLine
                                Layout.alignment: Qt.AlignCenter
                                spacing: Tokens.spacingTiny
                                Text {
                                    textFormat: Text.PlainText
                                    text: tabButton.modelData.title
                                    font.pixelSize: Tokens.fontSizeBody
                                    anchors.verticalCenter: parent.verticalCenter
                                    font.weight: tabButton.selected ? Font.DemiBold : Font.Normal
                                    color: tabButton.selected ? "white" : Tokens.secondaryText
                                    Behavior on color { ColorAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
                                }
                                Rectangle {
                                    visible: tabButton.modelData.count.length > 0
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(18, badge.implicitWidth + 8)
                                    height: Math.max(18, badge.implicitHeight + 2)
                                    radius: height / 2
                                    color: tabButton.selected ? Tokens.alpha("white", 0.3) : Tokens.alpha("black", 0.08)
                                    Behavior on color { ColorAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
                                    Text {
                                        id: badge
                                        anchors.centerIn: parent
                                        textFormat: Text.PlainText
                                        text: tabButton.modelData.count
                                        font.pixelSize: Tokens.fontSizeCaption
                                        color: tabButton.selected ? "white" : Tokens.secondaryText
                                        Behavior on color { ColorAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
                                    }
                                }
                            }
                        }
                        TapHandler {
                            onTapped: root.controller.switchTab(tabButton.index)
                        }
                    }
                }
            }
        }

        // Own tab, signed out: the login prompt, centred in the room under the tab bar.
        Item {
            objectName: "pronunciationLoginPrompt"
            visible: root.controller.currentTab === 1 && !root.controller.isLoggedIn
            Layout.fillWidth: true
            Layout.fillHeight: root.bounded
            implicitHeight: loginColumn.implicitHeight + 2 * Tokens.spacingLarge
            Column {
                id: loginColumn
                anchors.centerIn: parent
                spacing: Tokens.spacingSmall
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72; height: 72; radius: height / 2
                    color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.12)
                    AppIcon { anchors.centerIn: parent; name: "lock"; size: 30; color: Tokens.primary }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "登录后分享发音"
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    color: Tokens.text
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "展示你的俄语口语能力"
                    font.pixelSize: Tokens.fontSizeSmall
                    color: Tokens.secondaryText
                }
                KitButton {
                    objectName: "pronunciationLoginButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "立即登录"
                    onClicked: root.controller.openLogin()
                }
            }
        }

        // Own tab, signed in: the record button.
        Rectangle {
            id: uploadButton
            objectName: "pronunciationUploadButton"
            readonly property bool busy: root.controller.isUploading
            // While the first page of an empty own list loads, the loading animation stands alone.
            visible: root.controller.currentTab === 1 && root.controller.isLoggedIn
                     && !(root.controller.isLoadingList && listArea.items.count === 0)
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: uploadLabel.implicitWidth + 2 * Tokens.spacingLarge
            implicitHeight: 40
            radius: Tokens.radiusXLarge
            color: Tokens.primary
            opacity: uploadButton.busy ? 0.7 : 1
            Row {
                id: uploadLabel
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                ButtonLoading {
                    objectName: "pronunciationUploadBusy"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: uploadButton.busy
                }
                AppIcon {
                    objectName: "pronunciationUploadIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !uploadButton.busy
                    name: "mic"
                    size: Tokens.iconSizeMedium
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: uploadButton.busy ? "上传中..." : "录制发音"
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
            TapHandler {
                enabled: !uploadButton.busy
                onTapped: root.controller.requestRecording(root)
            }
        }

        Item {
            id: listArea
            readonly property bool mine: root.controller.currentTab === 1
            readonly property var items: listArea.mine ? root.controller.myPronunciations : root.controller.allPronunciations
            readonly property bool hasMore: listArea.mine ? root.controller.hasMoreMy : root.controller.hasMoreAll
            // The next page is asked for when the end of the list comes into view (always in
            // view when the tab shows every row), and again when rows come in while it is: once
            // for the same rows at the end. A page that failed leaves the rows and the footer as
            // they were; it is asked for again when the learner comes back to the end, the tab
            // is shown anew or the list is loaded again, not over and over while the list rests.
            readonly property bool endInView: list.visible && list.atLastRow
            // The row count the last request followed; -1 since the end came into view, the tab
            // was shown or the list was loaded anew.
            property int askedAfter: -1
            onEndInViewChanged: {
                if (!listArea.endInView)
                    listArea.askedAfter = -1;
            }
            onMineChanged: listArea.askedAfter = -1
            visible: !listArea.mine || root.controller.isLoggedIn
            Layout.fillWidth: true
            Layout.fillHeight: root.bounded
            implicitHeight: root.bounded ? 0 : Math.max(list.contentHeight + list.topMargin + list.bottomMargin,
                                                        listArea.items.count === 0 ? emptyColumn.implicitHeight + 2 * Tokens.spacingLarge : 0)

            // A pull's refresh lasts until the list's first page is in again.
            function refresh() {
                return new Promise(resolve => {
                    const controller = root.controller;
                    if (!controller.isLoadingList) {
                        if (listArea.mine)
                            controller.refreshMyPronunciations();
                        else
                            controller.refreshAllPronunciations();
                    }
                    if (!controller.isLoadingList) {
                        resolve();
                        return;
                    }
                    const settled = () => {
                        if (!controller.isLoadingList) {
                            controller.isLoadingListChanged.disconnect(settled);
                            resolve();
                        }
                    };
                    controller.isLoadingListChanged.connect(settled);
                });
            }

            LoadingAnimation {
                anchors.centerIn: parent
                visible: root.controller.isLoadingList && listArea.items.count === 0
                size: 1
            }

            // Centred; where the box is shorter than it, it scrolls.
            Flickable {
                id: emptyView
                objectName: "pronunciationEmptyState"
                anchors.fill: parent
                visible: !root.controller.isLoadingList && listArea.items.count === 0
                contentWidth: width
                contentHeight: Math.max(height, emptyColumn.implicitHeight + 2 * Tokens.spacingLarge)
                interactive: emptyView.contentHeight > emptyView.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: emptyColumn
                    anchors.centerIn: parent
                    spacing: Tokens.spacingSmall
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120; height: 120; radius: height / 2
                        color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.1)
                        AppIcon {
                            objectName: "pronunciationEmptyIcon"
                            anchors.centerIn: parent
                            name: listArea.mine ? "mic_none" : "volume_up"
                            size: 48
                            color: Tokens.primary
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: listArea.mine ? "暂无我的发音" : "暂无发音"
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        color: Tokens.text
                    }
                    Text {
                        objectName: "pronunciationEmptyHint"
                        anchors.horizontalCenter: parent.horizontalCenter
                        // Wraps inside the box at a large text size on a phone.
                        width: Math.min(implicitWidth, emptyView.width - 2 * Tokens.spacingLarge)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: listArea.mine ? "点击上方按钮录制你的发音" : "还没有人分享发音，快来抢沙发！"
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                }
            }

            ListView {
                id: list
                objectName: "pronunciationList"
                anchors.fill: parent
                // 16 from the card's sides (the panel's own margin and 4 more), 8 above the first
                // recording and under the last.
                anchors.leftMargin: Tokens.spacingLarge - Tokens.spacingMedium
                anchors.rightMargin: Tokens.spacingLarge - Tokens.spacingMedium
                topMargin: Tokens.spacingSmall
                visible: listArea.items.count > 0
                interactive: root.bounded
                clip: true
                spacing: Tokens.spacingSmall
                model: listArea.items
                boundsBehavior: Flickable.DragAndOvershootBounds
                // Room under the last recording for the next page's row.
                bottomMargin: Tokens.spacingSmall + (footerRow.visible ? footerRow.height : 0)
                // The last row is in view (the room under it need not be).
                readonly property bool atLastRow: list.atYEnd
                                                  || list.contentY - list.originY + list.height >= list.contentHeight - 1
                // A row's role "item" is the recording as the item shows it.
                delegate: PronunciationItem {
                    id: row
                    required property int index
                    width: list.width
                    inOwnList: listArea.mine
                    playing: row.item.id !== undefined && row.item.id !== null
                             && root.controller.playingId === row.item.id
                    onPlayRequested: root.controller.playItem(root.controller.currentTab, row.index)
                    onDeleteRequested: {
                        deleteDialog.recordingId = row.item.id;
                        deleteDialog.open();
                    }
                }
            }

            // Pull to refresh, in a box of limited height only.
            Repeater {
                model: root.bounded ? 1 : 0
                delegate: UnifiedSliverRefreshControl {
                    objectName: "pronunciationRefresh"
                    visible: list.visible
                    flickable: list
                    restingTopMargin: Tokens.spacingSmall
                    refreshAction: () => listArea.refresh()
                }
            }

            // The next page's row after the last recording, while there is a next page: a 24 px
            // gap, or the small loading animation with 24 above and below while it loads. It is
            // laid into the list's content by hand: a list in this file never makes its footer
            // (bound components, Qt 6.4).
            Item {
                id: footerRow
                objectName: "pronunciationFooter"
                parent: list.contentItem
                visible: list.visible && listArea.hasMore
                width: list.width
                y: list.originY + list.contentHeight
                height: root.controller.isLoadingMore ? 24 + loadingMore.height + 24 : 24
                LoadingAnimation {
                    id: loadingMore
                    objectName: "pronunciationLoadingMore"
                    anchors.centerIn: parent
                    visible: root.controller.isLoadingMore
                    size: 0
                }
            }
            // A list loaded anew (a refresh, another word) asks after its first page again.
            Connections {
                target: listArea.items
                function onModelReset() {
                    listArea.askedAfter = -1;
                }
            }
            Timer {
                interval: 0
                running: listArea.endInView && listArea.hasMore && !root.controller.isLoadingMore
                         && listArea.askedAfter !== listArea.items.count
                onTriggered: {
                    listArea.askedAfter = listArea.items.count;
                    if (listArea.mine)
                        root.controller.loadMoreMyPronunciations();
                    else
                        root.controller.loadMoreAllPronunciations();
                }
            }
        }
    }

    PronunciationRecordingDialog {
        id: recordingDialog
        parent: Overlay.overlay
        anchors.centerIn: parent
        isDarkMode: Tokens.dark
        word: root.word
        controller: root.controller
    }

    KitDialog {
        id: deleteDialog
        // The recording asked about, by its id: an upload meanwhile puts a new one at its row.
        property var recordingId: null
        objectName: "pronunciationDeleteDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        // Holds the keys while open: Escape and Back close it instead of reaching the page below.
        focus: true
        title: "确认删除"
        width: 300
        contentItem: Text {
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                    event.accepted = true;
                    deleteDialog.close();
                }
            }
            text: "确定要删除这条发音吗？删除后无法恢复。"
            wrapMode: Text.Wrap
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeBody
        }
        footer: RowLayout {
            spacing: Tokens.spacingSmall
            KitButton {
                objectName: "deleteCancelButton"
                Layout.fillWidth: true
                Layout.margins: Tokens.spacingSmall
                kind: "outlined"
                tone: Tokens.secondaryText
                text: "取消"
                onClicked: deleteDialog.close()
            }
            KitButton {
                objectName: "deleteConfirmButton"
                Layout.fillWidth: true
                Layout.margins: Tokens.spacingSmall
                tone: Tokens.wrong
                text: "删除"
                onClicked: {
                    deleteDialog.close();
                    root.controller.deleteItem(deleteDialog.recordingId);
                }
            }
        }
    }
}
