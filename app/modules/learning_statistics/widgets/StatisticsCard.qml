import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// A statistics card: the translucent glass (the blur lies once behind the whole list, not in
// every card) with an inset of 20 and a column that opens with the section title.
StatisticsGlassCard {
    id: root

    required property string title
    required property string icon
    default property alias body: column.data
    property alias trailing: trailingSlot.data

    padding: StatisticsStyle.cardInset()
    borderRadius: StatisticsStyle.cardRadius()
    implicitHeight: column.implicitHeight + 2 * root.padding

    // The colour of an accent the cards' figures name ("primary", "secondary", "tertiary",
    // "green"); read through Tokens, so a binding that calls it follows a change of colour scheme.
    function accent(name: string): color {
        if (name === "secondary")
            return Tokens.secondary
        if (name === "tertiary")
            return Tokens.tertiary
        if (name === "green")
            return StatisticsStyle.green()
        return Tokens.primary
    }

    // Named, since this file's own children would go to the default property it declares.
    child: ColumnLayout {
        id: column
        width: root.width - 2 * root.padding
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            StatisticsSectionTitle {
                title: root.title
                icon: root.icon
            }
            Item { Layout.fillWidth: true }
            Item {
                id: trailingSlot
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
    }
}
