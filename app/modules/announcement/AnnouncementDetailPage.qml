pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Announcement

// "公告详情": the title card with the creation time, the content card with the Markdown, and the
// customer-service card; one column on phones, the title and service cards beside the content on
// large screens.
AppPage {
    id: root

    required property RouteContext route

    title: "公告详情"
    appBar.objectName: "title"
    hasLeadingHandler: true
    onBackPressed: detail.goBack()

    AnnouncementDetailPageState {
        id: detail
        Component.onCompleted: detail.start(root.route.parameters)
    }

    readonly property bool large: Screens.isLargeScreen

    // A rounded card with a 2-pixel border over a soft shadow; what it holds goes on its face.
    component CardFrame: Item {
        default property alias content: face.data
        ShadowOf {
            target: face
            shadow: ({color: Tokens.standardShadow, x: 0, y: 4, blur: 12, spread: 0})
            cornerRadius: face.radius
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: Tokens.radiusXXLarge
            color: Tokens.card
            border.width: 2
            border.color: Tokens.border
        }
    }

    component TitleCard: CardFrame {
        id: titleCard
        required property AnnouncementDetailPageState pageState
        implicitHeight: titleColumn.implicitHeight + 2 * Tokens.spacingXXLarge
        ColumnLayout {
            id: titleColumn
            anchors.fill: parent
            anchors.margins: Tokens.spacingXXLarge
            spacing: Tokens.spacingLarge
            RowLayout {
                Layout.fillWidth: true
                Rectangle {
                    implicitWidth: chip.implicitWidth + 2 * Tokens.spacingMedium
                    implicitHeight: chip.implicitHeight + Tokens.spacingSmall
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.primary, 0.1)
                    Text {
                        id: chip
                        anchors.centerIn: parent
                        text: "公告"
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        font.weight: Font.Bold
                    }
                }
                Item { Layout.fillWidth: true }
                AppIcon {
                    name: "schedule"
                    size: Tokens.fontSizeCaption + 2
                    color: Tokens.secondaryText
                }
                Text {
                    objectName: "detailTime"
                    text: titleCard.pageState.timeText
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                }
            }
            Text {
                objectName: "detailTitle"
                Layout.fillWidth: true
                text: titleCard.pageState.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeDisplay
                font.weight: Font.ExtraBold
            }
        }
    }

    component ContentCard: CardFrame {
        id: contentCard
        required property AnnouncementDetailPageState pageState
        implicitHeight: markdown.implicitHeight + 2 * Tokens.spacingXXLarge
        MarkdownBlocks {
            id: markdown
            objectName: "detailContent"
            x: Tokens.spacingXXLarge
            y: Tokens.spacingXXLarge
            width: parent.width - 2 * Tokens.spacingXXLarge
            blocks: contentCard.pageState.blocks
            onLinkActivated: link => contentCard.pageState._handleLinkTap(link)
            onImageTapped: url => contentCard.pageState._onImageTap(url)
        }
    }

    component ServiceCard: Rectangle {
        id: serviceCard
        required property AnnouncementDetailPageState pageState
        implicitHeight: serviceRow.implicitHeight + 2 * Tokens.spacingXLarge
        radius: Tokens.radiusXXLarge
        color: Tokens.alpha(AnnouncementStyle.service, 0.08)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(AnnouncementStyle.service, 0.35)
        RowLayout {
            id: serviceRow
            anchors.fill: parent
            anchors.margins: Tokens.spacingXLarge
            spacing: Tokens.spacingLarge
            Rectangle {
                implicitWidth: 48
                implicitHeight: 48
                radius: Tokens.radiusMedium
                color: AnnouncementStyle.service
                AppIcon {
                    anchors.centerIn: parent
                    name: "support_agent"
                    size: Tokens.fontSizeTitle
                    color: "white"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                Text {
                    text: "联系客服"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.Bold
                }
                Text {
                    text: "联系我们的客服团队"
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                }
            }
            AppIcon {
                name: "arrow_forward_ios"
                size: Tokens.fontSizeTitle
                color: AnnouncementStyle.service
            }
        }
        MouseArea {
            objectName: "customerService"
            anchors.fill: parent
            onClicked: serviceCard.pageState._openCustomerService()
        }
    }

    // The large loading animation with its text, centred on the page (no card behind it).
    LoadingAnimation {
        objectName: "detailLoading"
        visible: detail.loading
        size: 2
        fillParent: true
        message: "正在加载公告内容..."
    }

    // Phones: one column, at most 1000 wide.
    Flickable {
        id: phone
        objectName: "phoneLayout"
        anchors.fill: parent
        visible: !detail.loading && !root.large
        clip: true
        contentWidth: width
        contentHeight: phoneColumn.implicitHeight + Tokens.spacingXLarge + 40
        ColumnLayout {
            id: phoneColumn
            x: (phone.width - width) / 2
            y: Tokens.spacingXLarge
            width: Math.min(phone.width - 2 * Tokens.spacingXLarge, 1000)
            spacing: Tokens.spacingXXLarge
            TitleCard { Layout.fillWidth: true; pageState: detail }
            ContentCard { Layout.fillWidth: true; pageState: detail }
            ServiceCard { Layout.fillWidth: true; pageState: detail }
        }
    }

    // Large screens: the title and service cards at the left, the content beside them.
    RowLayout {
        objectName: "tabletLayout"
        anchors.fill: parent
        visible: !detail.loading && root.large
        spacing: 0
        Flickable {
            id: side
            Layout.preferredWidth: 320
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: sideColumn.implicitHeight + 2 * Tokens.spacingXXLarge
            ColumnLayout {
                id: sideColumn
                x: Tokens.spacingXXLarge
                y: Tokens.spacingXXLarge
                width: side.width - 2 * Tokens.spacingXXLarge
                spacing: Tokens.spacingXXLarge
                TitleCard { Layout.fillWidth: true; pageState: detail }
                ServiceCard { Layout.fillWidth: true; pageState: detail }
            }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            Layout.topMargin: Tokens.spacingLarge
            Layout.bottomMargin: Tokens.spacingLarge
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: Tokens.border }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Flickable {
            id: main
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: mainCard.implicitHeight + 2 * Tokens.spacingXXLarge
            ContentCard {
                id: mainCard
                pageState: detail
                x: Tokens.spacingXXLarge
                y: Tokens.spacingXXLarge
                width: main.width - 2 * Tokens.spacingXXLarge
            }
        }
    }
}
