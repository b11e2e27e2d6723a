#pragma once

#include <QString>
#include <QStringList>

namespace zt {

class StandInBackend;
class StandInStore;

// The endpoint files of the stand-in backend register themselves here, each under the feature
// whose data folder it reads:
//
//     const zt::EndpointRegistry registrar{"word_books", &addWordBookRoutes};
//
// The library is linked whole, so every registrar in it runs before main.
class EndpointRegistry
{
public:
    using Install = void (*)(StandInBackend &, StandInStore &);

    EndpointRegistry(const char *feature, Install install);

    // Adds the routes of one feature (every file registered under it).
    static void install(const QString &feature, StandInBackend &backend, StandInStore &store);
    // The features that have registered, sorted.
    static QStringList features();
};

// Adds the routes of every registered feature, with their state in `store` (by default the
// backend's own in-memory store).
void addAllEndpoints(StandInBackend &backend, StandInStore &store);
void addAllEndpoints(StandInBackend &backend);
// Adds the routes of one feature with the backend's own in-memory store (tests).
void addEndpoints(StandInBackend &backend, const QString &feature);
// The same over routes the backend has already (a test that put answers of its own in their
// place and wants the feature's back): the feature's routes replace them.
void replaceEndpoints(StandInBackend &backend, const QString &feature);

} // namespace zt
