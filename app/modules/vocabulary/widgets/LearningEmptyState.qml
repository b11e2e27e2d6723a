import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The page a learning session shows when it has nothing to teach: goal reached (0), nothing new
// (1), nothing due (2). Texts, icon and buttons default by type; the caller may replace them.
Item {
    id: root
    objectName: "learningEmptyState"

    required property int type
    property bool isReviewMode: false
    property string title: ""
    property string subtitle: ""
    property string icon: ""
    // The icon's colours; the first is used, and only together with `icon`.
    property var iconColors: []
    property string primaryButtonText: ""
    property string primaryButtonIcon: ""
    property bool hasAdjustTarget: false
    property bool showAppBar: false
    property string appBarTitle: ""

    signal returnRequested()
    signal adjustTarget()

    readonly property var defaults: VocabularyWidgetRules.emptyStateDefaults(root.type, root.isReviewMode)
    readonly property bool ownIcon: root.icon !== "" && root.iconColors.length > 0
    readonly property string shownIcon: root.ownIcon ? root.icon : root.defaults.icon
    readonly property color iconColor: root.ownIcon ? root.iconColors[0] : (root.defaults.color ?? Tokens.primary)
    readonly property var actions: VocabularyWidgetRules.emptyStateActions(root.type, root.hasAdjustTarget)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The standard bar, with the page's icon in its leading box.
        UnifiedAppBar {
            objectName: "emptyStateAppBar"
            visible: root.showAppBar
            Layout.fillWidth: true
            title: root.appBarTitle !== "" ? root.appBarTitle : root.defaults.appBarTitle
            hasLeadingHandler: true
            leading: Component {
                VocabularyIcon {
                    objectName: "emptyStateLeadingIcon"
                    // The bar loads this in the page's own context, where `root` is this page.
                    // qmllint disable unqualified
                    name: root.icon !== "" ? root.icon : root.defaults.icon
                    // qmllint enable unqualified
                    size: 20
                }
            }
            onLeadingPressed: root.returnRequested()
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: Math.max(height, card.implicitHeight + 2 * Tokens.spacingXLarge)
            clip: true

            // The light card's soft shadow; the dark card has none.
            ShadowOf {
                objectName: "emptyStateCardShadow"
                visible: !Tokens.dark
                target: card
                shadow: ({color: Tokens.alpha("black", 0.08), x: 0, y: 8, blur: 24, spread: 0})
                cornerRadius: card.radius
            }
            Rectangle {
                id: card
                width: Math.min(scroller.width - 2 * Tokens.spacingXLarge, 480)
                x: (scroller.width - width) / 2
                y: (scroller.contentHeight - height) / 2
                implicitHeight: column.implicitHeight + 2 * Tokens.spacingXXLarge
                height: card.implicitHeight
                radius: Tokens.radiusXXLarge
                color: Tokens.alpha(Tokens.card, Tokens.dark ? 0.7 : 0.9)

                ColumnLayout {
                    id: column
                    x: Tokens.spacingXXLarge
                    y: Tokens.spacingXXLarge
                    width: card.width - 2 * Tokens.spacingXXLarge
                    spacing: Tokens.spacingLarge

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 80
                        height: 80
                        radius: Tokens.radiusXLarge
                        color: Tokens.alpha(root.iconColor, 0.1)
                        VocabularyIcon {
                            objectName: "emptyStateIcon"
                            anchors.centerIn: parent
                            name: root.shownIcon
                            size: 40
                            color: root.iconColor
                        }
                    }
                    Text {
                        objectName: "emptyStateTitle"
                        Layout.fillWidth: true
                        text: root.title !== "" ? root.title : root.defaults.title
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: 22
                        font.bold: true
                        color: Tokens.text
                    }
                    Text {
                        objectName: "emptyStateSubtitle"
                        Layout.fillWidth: true
                        text: root.subtitle !== "" ? root.subtitle : root.defaults.subtitle
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        lineHeight: 1.6
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.secondaryText
                    }
                    VocabularyButton {
                        objectName: "emptyPrimaryButton"
                        visible: root.actions.indexOf("primary") >= 0
                        Layout.fillWidth: true
                        implicitHeight: 52
                        radius: Tokens.radiusLarge
                        label: root.primaryButtonText !== "" ? root.primaryButtonText : "先去复习"
                        icon: root.primaryButtonIcon !== "" ? root.primaryButtonIcon : "home"
                        onClicked: root.returnRequested()
                    }
                    VocabularyButton {
                        objectName: "emptyAdjustButton"
                        visible: root.actions.indexOf("adjust") >= 0
                        Layout.fillWidth: true
                        implicitHeight: 52
                        radius: Tokens.radiusLarge
                        outlined: true
                        label: "去调整目标"
                        icon: "settings"
                        onClicked: root.adjustTarget()
                    }
                    Row {
                        objectName: "emptyReturnButton"
                        visible: root.actions.indexOf("return") >= 0
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 4
                        VocabularyIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrow_back"
                            size: 18
                            color: Tokens.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "返回"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            color: Tokens.primary
                        }
                        TapHandler { onTapped: root.returnRequested() }
                    }
                }
            }
        }
    }
}
