pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Terms
import Zorkamo.Settings

// "/settings": profile, language, theme, the marketing-poster switch and the about page, then the
// version line and the sign-in button at the bottom of the window.
AppPage {
    id: root
    ModulePalette { id: moduleColors; source: ":/settings/palette.json" }
    objectName: "settingsPage"
    title: root.controller.title
    appBar.objectName: "appBar"

    required property SettingsController controller
    required property RouteContext route

    // One entry: a rounded bar 50 high with a grey 28-pixel icon, its label and, at the right,
    // a chevron or whatever the entry puts there.
    component Entry: Rectangle {
        id: entry
        required property string icon
        required property string label
        default property alias trailing: trailingSlot.data
        property bool chevron: true
        signal tapped()

        Layout.fillWidth: true
        implicitHeight: 50
        radius: Tokens.radiusLarge
        color: Tokens.panel
        border.color: Tokens.border
        border.width: Tokens.borderWidth

        // Under the row's content, so a switch on the row takes its own taps.
        MouseArea { anchors.fill: parent; onClicked: entry.tapped() }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            AccountIcon { name: entry.icon; size: 28; color: Tokens.materialNeutral }
            // A label too wide for the bar (a narrow phone at a large text size; a one-word key
            // such as "Switchlanguage" cannot wrap) is set smaller before it is cut.
            Text {
                Layout.fillWidth: true
                text: entry.label
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Tokens.fontSizeSmall
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.dark ? "white" : "black"
            }
            Item {
                id: trailingSlot
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
            AccountIcon { visible: entry.chevron; name: "chevron"; size: Tokens.iconSizeMedium; color: Tokens.materialNeutral }
        }
    }

    // On a window too short for the entries, the version line and the sign-in button the page
    // scrolls, shown from its first entry; a taller one keeps the button at the window's foot.
    Flickable {
        id: settingsScroller
        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: settingsColumn.height
        interactive: settingsScroller.contentHeight > settingsScroller.height + 0.5
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: settingsColumn
            width: settingsScroller.width
            height: Math.max(settingsScroller.height, implicitHeight)
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumWidth: 1000
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: Tokens.spacingLarge
                spacing: Tokens.spacingMedium

                Entry {
                    objectName: "profileEntry"
                    icon: "edit"
                    label: root.controller.editProfileLabel
                    onTapped: root.controller.openProfile()
                }
                Entry {
                    objectName: "languageEntry"
                    icon: "translate"
                    label: root.controller.switchLanguageLabel
                    onTapped: root.controller.openLanguage()
                }
                Entry {
                    objectName: "themeEntry"
                    icon: root.controller.isDarkMode ? "light" : "dark"
                    label: root.controller.themeLabel
                    chevron: false
                    onTapped: root.controller.toggleTheme()
                    KitSwitch {
                        objectName: "themeSwitch"
                        checked: root.controller.isDarkMode
                        tone: moduleColors.color("materialAccent")
                        onToggled: root.controller.toggleTheme()
                    }
                }
                MarketingPosterToggleWidget { Layout.fillWidth: true }
                Entry {
                    objectName: "aboutEntry"
                    icon: "info"
                    label: "关于我们"
                    onTapped: root.controller.openAbout()
                }

                Item { Layout.fillHeight: true }

                Text {
                    objectName: "versionLine"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.controller.versionLine
                    font.pixelSize: Tokens.fontSizeCaption
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.materialNeutralLight
                }
                Rectangle {
                    objectName: "signButton"
                    Layout.fillWidth: true
                    Layout.bottomMargin: Tokens.spacingLarge
                    implicitHeight: 50
                    radius: height / 2
                    color: "white"
                    border.color: Tokens.border
                    border.width: Tokens.borderWidth
                    Text {
                        anchors.centerIn: parent
                        text: root.controller.signButtonLabel
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: moduleColors.color("materialAccent")
                    }
                    TapHandler { onTapped: root.controller.signInOrOut() }
                }
            }
        }
    }
}
