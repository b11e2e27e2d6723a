import QtQuick
import Zorkamo.Widgets

// A small plain indicator in place of a button's label while its action runs.
LoadingAnimation {
    type: 0
    size: 0
    color: "white"
}
