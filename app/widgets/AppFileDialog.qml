import QtQuick
import QtQuick.Dialogs
import Zorkamo.Widgets

// The file picker of every page: it opens in the folder of the last file picked in this run, or
// in the learner's home folder before the first pick, its selected row readable.
FileDialog {
    id: dialog

    currentFolder: FileDialogFolder.folder
    onAccepted: FileDialogFolder.remember(dialog.selectedFile)
    onVisibleChanged: if (dialog.visible) FileDialogFolder.keepSelectionReadable(dialog)
}
