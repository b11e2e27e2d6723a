#pragma once

// One property of a view's snapshot and the signal that tells its change.
template<typename Field, typename Signal>
struct Told
{
    Field field;
    Signal signal;
};
template<typename Field, typename Signal>
Told(Field, Signal) -> Told<Field, Signal>;

// Emits on `owner` the signal of each field that differs between the snapshots `before` and
// `now`, in the order given:
//
//     tellChanges(this, before, now, Told{&Shown::text, &Self::textChanged}, Told{&Shown::count, &Self::countChanged});
template<typename Owner, typename Shown, typename... Fields, typename... Signals>
void tellChanges(Owner *owner, const Shown &before, const Shown &now, Told<Fields, Signals>... told)
{
    ((before.*told.field != now.*told.field ? (owner->*told.signal)() : void()), ...);
}
