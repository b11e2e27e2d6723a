import QtQuick
import Zorkamo.Widgets

// A pill button of the developer page; `half` makes it one of a pair in a row.
CustomBtnWidget {
    id: root
    property bool half: false
    width: root.half ? (parent ? (parent.width - Tokens.spacingMedium) / 2 : 0) : (parent ? parent.width : implicitWidth)
    implicitWidth: 120
}
