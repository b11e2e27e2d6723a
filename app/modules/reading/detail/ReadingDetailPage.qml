pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordLookup
import Zorkamo.Reading

// The article page: a loading view until the article is there, then the head and the paragraph
// cards in one scrolling column, with the read-aloud panel and a floating read button on phones,
// or beside the side panel on large screens. A quick horizontal swipe steps to the previous or
// next article. The page holds no state: everything is the controller's.
AppPage {
    id: root

    required property ReadingDetailController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen
    readonly property bool ready: root.controller.hasArticle

    title: root.controller.appBarTitle
    // The bar stays while the article loads and when there is none to load: on a slow network, or
    // with nothing to show, its arrow is the only way back to the page that opened this one. The
    // article's own actions wait for the article.
    actions: [
        UnifiedAppBarButton {
            objectName: "intensiveButton"
            visible: root.ready
            icon: "headphones"
            iconFamily: ReadingDetailStyle.iconFamily()
            tooltip: "精听模式"
            onPressed: root.controller.toggleIntensivePlayer()
        },
        UnifiedAppBarButton {
            objectName: "appearanceButton"
            visible: root.ready
            icon: "settings"
            iconFamily: ReadingDetailStyle.iconFamily()
            tooltip: "阅读设置"
            onPressed: root.controller.openAppearanceSheet()
        }
    ]

    Connections {
        target: root.controller
        function onScrollToParagraphRequested(index: int) { articleColumn.showParagraph(index) }
        function onScrollToTopRequested() { articleColumn.showTop() }
    }

    LoadingAnimation {
        anchors.centerIn: parent
        visible: !root.ready && root.controller.errorText === ""
        size: 2
        message: "正在加载文章..."
    }

    // No article to load: the page says so instead of loading for ever.
    Column {
        objectName: "articleError"
        anchors.centerIn: parent
        width: parent.width - Tokens.spacingHuge * 2
        spacing: Tokens.spacingLarge
        visible: !root.ready && root.controller.errorText !== ""
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: Tokens.fontSizeDisplay * 2
            color: Tokens.mutedText
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.controller.errorText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            color: Tokens.mutedText
        }
    }

    Item {
        id: body
        objectName: "articleBody"
        anchors.fill: parent
        visible: root.ready

        DragHandler {
            objectName: "swipeHandler"
            target: null
            yAxis.enabled: false
            onActiveChanged: {
                if (active)
                    return
                root.controller.onSwipeEnd(centroid.velocity.x)
            }
        }

        // The head, the phone's read-aloud panel and the heading, then one card per paragraph,
        // each made as it comes near the view. A new article gives a new list (the model is the
        // paragraphs themselves, behind the three places of the head), so no card keeps the last
        // article's text; a change of layout keeps the list and where it was scrolled.
        ListView {
            id: articleColumn
            objectName: "articleColumn"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width - (root.largeScreen ? sidebarSlot.width : 0)
            clip: true
            topMargin: Tokens.spacingMedium
            bottomMargin: Tokens.spacingHuge * 3
            keyNavigationEnabled: false
            currentIndex: -1
            cacheBuffer: articleColumn.height
            readonly property int headCount: 3
            model: root.ready ? articleColumn.rows() : []
            // The head's three places, then the paragraphs.
            function rows(): var {
                const list = ["", "", ""]
                for (const paragraph of root.controller.paragraphs)
                    list.push(paragraph)
                return list
            }
            onMovingChanged: root.controller.isUserScrolling = articleColumn.moving
            // The glide to the paragraph read aloud gives way to the learner's own scrolling.
            onMovementStarted: scrollAnimation.stop()

            // Brings paragraph `index` to 0.3 of the view's height, gliding to a card that is made
            // (the cards of a view's height around it are) and jumping to one that is not. The
            // card is compared with null, not tested with `!card`: Qt 6.4's QML-to-C++ compiler
            // kept a card tested so as a variant and read its position as if the variant were
            // the item, which crashed the release build at the first paragraph read aloud.
            function showParagraph(index: int) {
                const at = index + articleColumn.headCount
                if (index < 0 || at >= articleColumn.count)
                    return
                const glide = articleColumn.itemAtIndex(at) !== null
                if (!glide) {
                    scrollAnimation.stop()
                    articleColumn.positionViewAtIndex(at, ListView.Beginning)
                }
                const card = articleColumn.itemAtIndex(at)
                if (card === null)
                    return
                const top = articleColumn.originY - articleColumn.topMargin
                const bottom = Math.max(top, articleColumn.originY + articleColumn.contentHeight + articleColumn.bottomMargin
                                             - articleColumn.height)
                const target = Math.max(top, Math.min(card.y - articleColumn.height * 0.3, bottom))
                if (!glide) {
                    articleColumn.contentY = target
                    return
                }
                scrollAnimation.to = target
                scrollAnimation.restart()
            }
            function showTop() {
                scrollAnimation.stop()
                articleColumn.positionViewAtBeginning()
            }

            NumberAnimation {
                id: scrollAnimation
                objectName: "articleGlide"
                target: articleColumn
                property: "contentY"
                duration: ReadingDetailStyle.scrollMillis()
                easing.type: Easing.InOutQuad
            }

            delegate: Item {
                id: row
                required property int index
                required property string modelData
                readonly property int paragraphIndex: row.index - articleColumn.headCount
                // The head's three places: the article head, the read-aloud panel (phones only)
                // and the heading over the paragraphs (only when there are some).
                readonly property bool shown: row.index === 0 || (row.index === 1 && !root.largeScreen)
                                              || (row.index === 2 && root.controller.paragraphs.length > 0) || row.paragraphIndex >= 0
                x: Tokens.spacingLarge
                width: articleColumn.width - 2 * Tokens.spacingLarge
                // The gap under each shown place; none under the last card.
                height: row.shown ? row.childrenRect.height + (row.index < articleColumn.count - 1 ? Tokens.spacingLarge : 0) : 0

                Repeater {
                    model: row.index === 0 ? 1 : 0
                    delegate: ArticleHeroSection {
                        width: row.width
                        backdrop: root.backdrop
                        article: root.controller.article
                        isTablet: root.largeScreen
                    }
                }
                Repeater {
                    model: row.index === 1 && !root.largeScreen ? 1 : 0
                    delegate: ReadingControlsWidget {
                        objectName: "phoneControls"
                        width: row.width
                        backdrop: root.backdrop
                        article: root.controller.article
                        controller: root.controller
                    }
                }
                Repeater {
                    model: row.index === 2 && root.controller.paragraphs.length > 0 ? 1 : 0
                    delegate: Text {
                        text: "正文内容"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        color: Tokens.primary
                    }
                }
                Repeater {
                    model: row.paragraphIndex >= 0 ? 1 : 0
                    delegate: ArticleParagraphWidget {
                        objectName: "paragraphCard_" + row.paragraphIndex
                        width: row.width
                        paragraph: row.modelData
                        index: row.paragraphIndex
                        controller: root.controller
                        isTablet: root.largeScreen
                    }
                }
            }
        }

        Item {
            id: sidebarSlot
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: ReadingDetailStyle.sidebarWidth()
            visible: root.largeScreen
            Repeater {
                model: root.ready && root.largeScreen ? 1 : 0
                delegate: ReadingDetailSidebar {
                    objectName: "sidebar"
                    height: sidebarSlot.height
                    article: root.controller.article
                    controller: root.controller
                }
            }
        }

        // The floating read-aloud control (phones).
        Rectangle {
            id: fab
            objectName: "readFab"
            visible: root.ready && !root.largeScreen && !root.controller.isIntensivePlayerVisible
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Tokens.spacingLarge
            width: fabRow.implicitWidth + 2 * Tokens.spacingLarge
            height: Tokens.buttonHeight
            radius: height / 2
            color: root.controller.isReadingArticle ? Tokens.card : Tokens.primary
            border.width: root.controller.isReadingArticle ? 1 : 0
            border.color: Tokens.border

            // Under the row, so the capsule's stop takes its own taps. While reading, the capsule
            // is no button, but it still keeps its taps from the paragraph drawn beneath it.
            // The button and the capsule take each other's place under the pointer: the second
            // click of a double click is no click of its own, so it neither stops the reading the
            // first one started nor starts again the reading the first one stopped.
            MouseArea {
                objectName: "readFabArea"
                anchors.fill: parent
                cursorShape: root.controller.isReadingArticle ? Qt.ArrowCursor : Qt.PointingHandCursor
                onClicked: {
                    if (!root.controller.isReadingArticle)
                        root.controller.read()
                }
                onDoubleClicked: {}
            }
            Row {
                id: fabRow
                anchors.centerIn: parent
                spacing: Tokens.spacingSmall
                LoadingAnimation {
                    visible: root.controller.isReadingArticle
                    anchors.verticalCenter: parent.verticalCenter
                    type: 2
                    size: 0
                    color: Tokens.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.controller.isReadingArticle
                    text: root.controller.isReadingCompleted ? "refresh" : "play_arrow"
                    font.family: ReadingDetailStyle.iconFamily()
                    font.pixelSize: Tokens.iconSizeMedium
                    color: "white"
                }
                Text {
                    objectName: "readFabLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.isReadingArticle ? "正在朗读全文..." : (root.controller.isReadingCompleted ? "重新朗读" : "朗读全文")
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    color: root.controller.isReadingArticle ? Tokens.text : "white"
                }
                Rectangle {
                    visible: root.controller.isReadingArticle
                    anchors.verticalCenter: parent.verticalCenter
                    width: Tokens.iconSizeMedium
                    height: width
                    radius: width / 2
                    color: ReadingDetailStyle.stopRed()
                    Text {
                        anchors.centerIn: parent
                        text: "stop"
                        font.family: ReadingDetailStyle.iconFamily()
                        font.pixelSize: Tokens.iconSizeSmall
                        color: "white"
                    }
                    MouseArea {
                        objectName: "readFabStop"
                        anchors.fill: parent
                        onClicked: root.controller.stop()
                        onDoubleClicked: {}
                    }
                }
            }
        }
    }
}
