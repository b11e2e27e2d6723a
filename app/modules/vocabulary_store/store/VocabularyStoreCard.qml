import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.VocabularyStore
import Zorkamo.Vocabulary

// One book of the store: its cover, title, author, category and word-count tags, description,
// and the add button (adding, added or addable). The whole card opens the book.
Rectangle {
    id: root

    // A map of VocabularyStoreController::bookView().
    required property var wordbook
    required property bool isAdded
    required property bool isAdding

    signal add()
    signal tapped()

    readonly property color categoryColor: Tokens.categoryColor(root.wordbook.categoryKey)

    implicitHeight: row.implicitHeight + 2 * Tokens.spacingMedium
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: 1
    border.color: Tokens.border

    // Mouse areas, not tap handlers: the add button's press must not also open the book.
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Tokens.spacingMedium
        spacing: Tokens.spacingMedium

        VocabularyBookIcon {
            id: cover
            objectName: "storeCover"
            wordbook: ({ title: root.wordbook.title, category: root.wordbook.categoryKey })
            onTapped: root.tapped()
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Tokens.spacingTiny

            Text {
                objectName: "storeTitle"
                Layout.fillWidth: true
                text: root.wordbook.title
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                color: Tokens.text
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.wordbook.authorName !== ""
                spacing: Tokens.spacingTiny
                AppIcon {
                    objectName: "storeAuthorIcon"
                    name: "person"
                    size: Tokens.fontSizeSmall + 2
                    color: Tokens.secondaryText
                }
                Text {
                    objectName: "storeAuthor"
                    Layout.fillWidth: true
                    text: root.wordbook.authorName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    color: Tokens.secondaryText
                }
            }
            // The category and the word count side by side while they fit, the count on a line
            // of its own when they do not; a category longer than the line wraps inside its tag.
            Flow {
                id: tags
                objectName: "storeTags"
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                StoreTag {
                    objectName: "categoryTag"
                    width: Math.min(implicitWidth, tags.width)
                    text: root.wordbook.category
                    tint: root.categoryColor
                }
                StoreTag {
                    objectName: "wordCountTag"
                    width: Math.min(implicitWidth, tags.width)
                    text: (root.wordbook.wordCount >= 0 ? root.wordbook.wordCount : "—") + "词"
                    tint: Tokens.secondaryText
                }
            }
            Text {
                objectName: "storeDescription"
                Layout.fillWidth: true
                visible: root.wordbook.description !== ""
                text: root.wordbook.description
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
        }

        Rectangle {
            id: action
            objectName: "storeAction"
            readonly property string state_: root.isAdding ? "adding" : (root.isAdded ? "added" : "add")
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: actionRow.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: 36
            radius: Tokens.radiusPill
            color: action.state_ === "add" ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.12)

            RowLayout {
                id: actionRow
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                // The kit's ring in the colour of "添加中" beside it: the style's busy indicator is a dark speck.
                ProgressRing {
                    objectName: "storeActionSpinner"
                    visible: action.state_ === "adding"
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    color: Tokens.secondaryText
                }
                AppIcon {
                    objectName: "storeActionIcon"
                    visible: action.state_ !== "adding"
                    name: action.state_ === "added" ? "check_circle" : "add"
                    size: Tokens.fontSizeBody + 2
                    color: action.state_ === "added" ? Tokens.materialRight : "white"
                }
                Text {
                    objectName: "storeActionText"
                    text: action.state_ === "adding" ? "添加中" : (action.state_ === "added" ? "已添加" : "添加")
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.bold: true
                    color: action.state_ === "add" ? "white" : Tokens.secondaryText
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: action.state_ === "add"
                onClicked: root.add()
            }
        }
    }
}
