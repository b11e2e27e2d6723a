pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The "显示" section: dark mode, follow the system, the colour scheme and the background. Every
// choice goes straight to the theme service.
ColumnLayout {
    id: root

    Layout.fillWidth: true
    spacing: 0

    AppearanceTiles { id: looks }
    CustomColorPickerDialog { id: colorSheet }

    SectionHeading { title: "显示" }

    StudyToggleRow {
        rowName: "darkModeRow"
        icon: looks.isDarkMode ? "moon" : "sun"
        title: "夜间模式"
        description: "在暗光环境下保护视力，提升阅读舒适度"
        value: looks.isDarkMode
        onFlipped: looks.toggleTheme()
    }
    SystemThemeToggleTile { looks: looks }

    SettingsCardWidget {
        objectName: "schemeCard"
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: Tokens.spacingMedium
            RowLayout {
                spacing: Tokens.spacingMedium
                StudyIconTile { icon: "palette" }
                Text {
                    text: "主题配色"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                Repeater {
                    model: SettingsTileRules.schemes()
                    delegate: Item {
                        id: circleBox
                        required property var modelData
                        width: Tokens.controlSize
                        height: Tokens.controlSize
                        // The chosen circle glows in its own colour.
                        ShadowOf {
                            target: circle
                            visible: circle.chosen
                            shadow: ({color: Tokens.alpha(circle.color, 0.5), x: 0, y: 0, blur: 8, spread: 1})
                            cornerRadius: circle.radius
                        }
                        Rectangle {
                            id: circle
                            readonly property bool chosen: looks.scheme === circleBox.modelData.key
                            objectName: "scheme_" + circleBox.modelData.key
                            anchors.fill: parent
                            radius: width / 2
                            color: SettingsTileRules.schemeColor(circleBox.modelData.key)
                            border.width: circle.chosen ? 3 : 0
                            border.color: Tokens.primary
                            AppIcon {
                                anchors.centerIn: parent
                                visible: circle.chosen
                                name: SettingsTileRules.iconName("check")
                                color: "white"
                                size: Tokens.fontSizeBody
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: looks.chooseScheme(circleBox.modelData.key)
                            }
                        }
                    }
                }
                Item {
                    width: Tokens.controlSize
                    height: Tokens.controlSize
                    ShadowOf {
                        target: custom
                        visible: custom.chosen
                        shadow: ({color: Tokens.alpha(looks.customColor, 0.5), x: 0, y: 0, blur: 8, spread: 1})
                        cornerRadius: custom.radius
                    }
                    // From the custom colour at the top left to a lighter shade at the bottom right.
                    GradientSurface {
                        id: custom
                        objectName: "scheme_custom"
                        readonly property bool chosen: looks.scheme === "custom"
                        anchors.fill: parent
                        radius: width / 2
                        colors: [looks.customColor, Qt.lighter(looks.customColor, 1.4)]
                        borderWidth: custom.chosen ? 3 : 0
                        borderColor: Tokens.primary
                        AppIcon {
                            anchors.centerIn: parent
                            name: SettingsTileRules.iconName(custom.chosen ? "check" : "palette")
                            color: "white"
                            size: Tokens.fontSizeBody
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: colorSheet.open()
                        }
                    }
                }
            }
            Text {
                objectName: "schemeLine"
                text: looks.currentSchemeLine
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    }

    SettingsCardWidget {
        objectName: "backgroundCard"
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: Tokens.spacingMedium
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                StudyIconTile { icon: "picture"; Layout.alignment: Qt.AlignTop }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingTiny
                    Text {
                        text: "自定义背景"
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.Bold
                        font.family: Tokens.fontFamily
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "选择内置背景或上传图片作为应用背景，个性化你的学习体验"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                    }
                }
            }
            Text {
                text: "内置背景"
                textFormat: Text.PlainText
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
            Flickable {
                Layout.fillWidth: true
                implicitHeight: options.implicitHeight
                contentWidth: options.implicitWidth
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                Row {
                    id: options
                    // Room for the chosen option's glow, which the row's clip would cut.
                    topPadding: Tokens.spacingMedium
                    leftPadding: Tokens.spacingMedium
                    rightPadding: Tokens.spacingMedium
                    spacing: Tokens.spacingMedium
                    BackgroundOption {
                        objectName: "background_default"
                        label: "默认"
                        plain: true
                        selected: looks.defaultBackgroundSelected
                        onPicked: looks.chooseDefaultBackground()
                    }
                    Repeater {
                        model: SettingsTileRules.backgrounds()
                        delegate: BackgroundOption {
                            required property var modelData
                            objectName: "background_" + modelData.id
                            label: modelData.name
                            source: modelData.source
                            selected: looks.backgroundType === "asset" && looks.backgroundPath === modelData.assetPath
                            onPicked: looks.chooseAssetBackground(modelData.assetPath, modelData.name)
                        }
                    }
                }
            }
            Rectangle {
                id: preview
                objectName: "backgroundPreview"
                visible: looks.showsFilePreview
                Layout.fillWidth: true
                // The picture takes the card's width at its own proportions; the missing file's
                // placeholder keeps a fixed box.
                implicitHeight: filePicture.status === Image.Ready && filePicture.sourceSize.width > 0
                                ? width * filePicture.sourceSize.height / filePicture.sourceSize.width : 140
                radius: Tokens.radiusLarge
                color: Tokens.alpha(Tokens.secondaryText, 0.15)
                readonly property bool present: looks.showsFilePreview && SettingsTileRules.fileExists(looks.backgroundPath)
                RoundedClip {
                    anchors.fill: parent
                    radius: parent.radius
                    Image {
                        id: filePicture
                        anchors.fill: parent
                        visible: preview.present
                        source: preview.present ? "file://" + looks.backgroundPath : ""
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                }
                // The faint primary frame, over the picture.
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: "transparent"
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(Tokens.primary, 0.3)
                }
                KitIcon {
                    objectName: "backgroundMissing"
                    anchors.centerIn: parent
                    visible: !parent.present
                    name: "brokenImage"
                    size: Tokens.iconSizeLarge * 2
                    color: Tokens.secondaryText
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                KitButton {
                    objectName: "uploadBackground"
                    Layout.fillWidth: true
                    kind: "tonal"
                    text: "上传图片"
                    iconName: "photo_library"
                    onClicked: {
                        picker.currentFolder = SettingsTileRules.backgroundPickerFolder()
                        picker.open()
                    }
                }
                KitButton {
                    objectName: "clearBackground"
                    visible: looks.canClearBackground
                    kind: "tonal"
                    text: "清除"
                    tone: Tokens.error
                    iconName: "delete"
                    onClicked: looks.clearBackground()
                }
            }
        }
    }

    AppFileDialog {
        id: picker
        title: "选择背景图片"
        nameFilters: ["图片 (*.jpg *.jpeg *.png *.webp *.bmp)"]
        onAccepted: SettingsTileRules.useBackgroundFile(picker.selectedFile)
    }
}
