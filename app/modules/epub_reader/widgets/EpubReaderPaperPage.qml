import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The paper look of one page in the curl mode: the page on a rounded sheet of the page colour
// with two soft shadows, the inner shade over it and the folded corner at the lower right.
Item {
    id: root

    property color pageColor: "white"
    default property alias content: sheet.data

    ShadowOf {
        target: sheet
        shadow: ({color: Tokens.alpha("black", 0.08), x: 0, y: 2, blur: 12, spread: 0})
        cornerRadius: sheet.radius
    }
    ShadowOf {
        target: sheet
        shadow: ({color: Tokens.alpha("black", 0.05), x: 0, y: 8, blur: 24, spread: 0})
        cornerRadius: sheet.radius
    }
    Rectangle {
        id: sheet
        objectName: "paperSheet"
        anchors.fill: parent
        radius: Tokens.radiusLarge
        color: root.pageColor
        clip: true
    }
    InnerShadowPainter {
        anchors.fill: parent
    }
    DogEarPainter {
        objectName: "dogEar"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 42
        height: 42
    }
}
