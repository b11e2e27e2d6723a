import QtQuick
import QtQuick.Controls

// A layer over the whole window in its popup layer, for the window's dialogs: it lies above the
// pages and every sheet below its `z` and takes the taps on what it shows; it neither dims,
// animates, takes the focus nor closes by itself (its owner binds `visible`).
Popup {
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    background: null
    enter: null
    exit: null
}
