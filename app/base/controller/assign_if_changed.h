#pragma once

#include <utility>

// The setter of a notifying property: stores `value` in `field` and emits `changed` on `owner`,
// only when the value differs. Answers whether it changed.
//
//   void setQuery(const QString &query) { assignIfChanged(this, m_query, query, &Self::queryChanged); }
//
// A setter that emits more than one signal checks the answer:
//
//   if (assignIfChanged(this, m_query, query, &Self::queryChanged))
//       emit listChanged();
template <typename Owner, typename Field, typename Value, typename Signal>
bool assignIfChanged(Owner *owner, Field &field, Value &&value, Signal changed)
{
    if (field == value)
        return false;
    field = std::forward<Value>(value);
    (owner->*changed)();
    return true;
}
