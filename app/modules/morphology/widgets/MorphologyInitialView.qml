pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The start view: the logo, the title and what the analysis offers.
Flickable {
    id: root

    objectName: "initialView"
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
    contentHeight: Math.max(root.height, column.implicitHeight + 2 * Tokens.spacingXLarge)
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true

    readonly property var featureList: [
        {icon: "auto_awesome", title: "多维变格变位", description: "一键洞察格数时态的所有形态矩阵。"},
        {icon: "hub", title: "词根语义链", description: "深度挖掘词族关联，建立系统记忆。"},
        {icon: "polyline", title: "交互式解构", description: "支持点击深度钻取，层层剖析语法。"}
    ]

    ColumnLayout {
        id: column
        width: Math.min(root.width - 2 * Tokens.spacingXLarge, 560)
        x: (root.width - width) / 2
        y: Tokens.spacingXLarge
        height: Math.max(implicitHeight, root.height - 2 * Tokens.spacingXLarge)
        spacing: Tokens.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 88
            implicitHeight: 88
            radius: width / 2
            color: "transparent"
            // The primary gradient, from the top left to the bottom right.
            GradientSurface {
                anchors.fill: parent
                radius: parent.radius
                colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
            }
            AppIcon {
                anchors.centerIn: parent
                name: "psychology"
                size: 44
                color: "white"
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "形态解构大师"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeDisplay
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "原子级拆解俄语语法内核"
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
        }
        OptimizedFrostedGlass {
            Layout.fillWidth: true
            // No wider than the column: the features' texts wrap inside it at a large text size
            // instead of widening the panel past the window.
            Layout.maximumWidth: column.width
            Layout.preferredHeight: features.implicitHeight + 2 * Tokens.spacingLarge
            ColumnLayout {
                id: features
                x: Tokens.spacingLarge
                y: Tokens.spacingLarge
                width: parent.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingMedium
                LayoutRepeater {
                    model: root.featureList
                    delegate: ColumnLayout {
                        id: feature
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            visible: feature.index > 0
                            Layout.fillWidth: true
                            Layout.leftMargin: 56
                            Layout.preferredHeight: 1
                            color: Tokens.border
                        }
                        FeatureItem {
                            Layout.fillWidth: true
                            icon: feature.modelData.icon
                            title: feature.modelData.title
                            description: feature.modelData.description
                        }
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: Tokens.spacingLarge
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            // At a larger text size a line too wide for the column gives back the enlargement.
            Layout.maximumWidth: column.width
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Tokens.fontSizeCaption
            text: "DESIGNED FOR RUSSIAN LINGUISTICS"
            opacity: 0.3
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeCaption
            font.letterSpacing: 2
            font.family: Tokens.fontFamily
        }
    }
}
