pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// Six card placeholders while the store loads, their blocks under one sweep of the shimmer.
Column {
    id: root

    spacing: 12

    Repeater {
        model: 6
        delegate: Rectangle {
            width: root.width
            height: 80 + 2 * Tokens.spacingMedium
            radius: Tokens.radiusLarge
            color: Tokens.card

            RowLayout {
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingMedium
                SkeletonShape { bandItem: root; Layout.preferredWidth: 60; Layout.preferredHeight: 80; radius: Tokens.radiusSmall }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    SkeletonShape { bandItem: root; Layout.preferredWidth: 140; Layout.preferredHeight: 18; radius: height / 2 }
                    RowLayout {
                        spacing: Tokens.spacingSmall
                        SkeletonShape { bandItem: root; Layout.preferredWidth: 50; Layout.preferredHeight: 20; radius: Tokens.radiusSmall }
                        SkeletonShape { bandItem: root; Layout.preferredWidth: 40; Layout.preferredHeight: 20; radius: Tokens.radiusSmall }
                    }
                    SkeletonShape { bandItem: root; Layout.preferredWidth: 100; Layout.preferredHeight: 12; radius: height / 2 }
                }
                SkeletonShape { bandItem: root; Layout.preferredWidth: 70; Layout.preferredHeight: 36; radius: Tokens.radiusPill }
            }
        }
    }
}
