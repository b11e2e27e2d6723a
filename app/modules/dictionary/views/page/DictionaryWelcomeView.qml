pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Zorkamo.Widgets

// The dictionary's start view: the welcome picture on a soft glow and the daily tip.
Flickable {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    required property string tip

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: Math.min(root.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthMedium)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Tokens.spacingXLarge

        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            Layout.preferredHeight: 200
            // The glow: a disc of the primary colour fading out from its centre to its edge.
            // Made anew each time this item enters a window: see KitIcon.qml.
            Item {
                id: glow
                objectName: "welcomeGlow"
                anchors.fill: parent
                Repeater {
                    model: glow.Window.window ? 1 : 0
                    Shape {
                        anchors.fill: parent
                        ShapeClipping {}
                        ShapePath {
                            strokeWidth: -1
                            fillGradient: RadialGradient {
                                centerX: glow.width / 2
                                centerY: glow.height / 2
                                focalX: glow.width / 2
                                focalY: glow.height / 2
                                centerRadius: glow.width / 2
                                GradientStop { position: 0; color: Tokens.alpha(Tokens.primary, 0.28) }
                                GradientStop { position: 0.6; color: Tokens.alpha(Tokens.primary, 0.12) }
                                GradientStop { position: 1; color: Tokens.alpha(Tokens.primary, 0) }
                            }
                            startX: glow.width
                            startY: glow.height / 2
                            PathAngleArc {
                                centerX: glow.width / 2
                                centerY: glow.height / 2
                                radiusX: glow.width / 2
                                radiusY: glow.height / 2
                                startAngle: 0
                                sweepAngle: 360
                            }
                        }
                    }
                }
            }
            Image {
                objectName: "welcomePicture"
                anchors.centerIn: parent
                width: 160
                height: 160
                source: "qrc:/lib/assets/images/dictionary_welcome_icon.png"
                sourceSize.width: 320
                sourceSize.height: 320
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
        }

        Rectangle {
            objectName: "tipCard"
            Layout.fillWidth: true
            implicitHeight: tipColumn.implicitHeight + 2 * Tokens.spacingLarge
            radius: Tokens.radiusLarge
            color: Tokens.alpha(Tokens.panel, 0.9)
            border.width: Tokens.borderWidth
            border.color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha(Tokens.primary, 0.12)

            ColumnLayout {
                id: tipColumn
                anchors.fill: parent
                anchors.margins: Tokens.spacingLarge
                spacing: Tokens.spacingSmall
                RowLayout {
                    spacing: Tokens.spacingSmall
                    AppIcon {
                        name: "lightbulb"
                        size: Tokens.iconSizeMedium
                        color: moduleColors.color("materialHint")
                    }
                    Text {
                        text: "每日小贴士"
                        color: moduleColors.color("flatText")
                        font.pixelSize: Tokens.fontSizeMedium
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                }
                RussianText {
                    objectName: "dailyTip"
                    Layout.fillWidth: true
                    text: root.tip
                    lineHeight: 1.3
                    color: Tokens.dark ? Tokens.materialNeutralLight : moduleColors.color("materialNeutralDeeper")
                }
            }
        }
    }
}
