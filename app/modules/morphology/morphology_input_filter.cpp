#include "morphology_input_filter.h"

#include "utils/morphology_input_formatter.h"

QVariantMap MorphologyInputFilter::format(const QString &text, int cursor)
{
    TextEditingValue value;
    value.text = text;
    value.selectionBase = value.selectionExtent = qBound(0, cursor, int(text.size()));
    const TextEditingValue kept = MorphologyInputFormatter::formatEditUpdate(value, value);
    return {{QStringLiteral("text"), kept.text}, {QStringLiteral("cursor"), kept.selectionExtent}};
}
