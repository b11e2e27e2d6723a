import QtQuick
import Zorkamo.Widgets

// A rounded card surface with a plain or gradient fill, a hairline border and two shadows. It
// follows `isDarkMode` only; the content (usually a column) fills the card inside its padding.
Item {
    id: root

    required property bool isDarkMode
    required property bool useGradient
    property real margin: Surfaces.cardMargin()
    property real padding: 0
    default property alias child: content.data

    implicitWidth: content.childrenRect.width + 2 * (root.margin + root.padding)
    implicitHeight: content.childrenRect.height + 2 * (root.margin + root.padding)

    // The outer shadow, then the top highlight.
    ShadowOf {
        target: card
        shadow: Surfaces.cardShadows(root.isDarkMode)[0]
        cornerRadius: Surfaces.cardRadius()
    }
    ShadowOf {
        target: card
        shadow: Surfaces.cardShadows(root.isDarkMode)[1]
        cornerRadius: Surfaces.cardRadius()
    }
    GradientSurface {
        id: card
        objectName: "cardSurface"
        anchors.fill: parent
        anchors.margins: root.margin
        colors: Surfaces.cardFill(root.isDarkMode, root.useGradient)
        radius: Surfaces.cardRadius()
        borderColor: Surfaces.cardBorder(root.isDarkMode)
        borderWidth: 1
    }
    Item {
        id: content
        objectName: "cardContent"
        anchors.fill: card
        anchors.margins: root.padding
    }
}
