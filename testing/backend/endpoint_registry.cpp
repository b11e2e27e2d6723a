#include "endpoint_registry.h"

#include "stand_in_backend.h"

#include <QList>
#include <QPair>

#include <algorithm>

namespace zt {

namespace {

// Filled during static initialisation, so it is a function-local static.
QList<QPair<QString, EndpointRegistry::Install>> &registered()
{
    static QList<QPair<QString, EndpointRegistry::Install>> list;
    return list;
}

} // namespace

EndpointRegistry::EndpointRegistry(const char *feature, Install install)
{
    registered().append({QString::fromUtf8(feature), install});
}

void EndpointRegistry::install(const QString &feature, StandInBackend &backend, StandInStore &store)
{
    for (const auto &[name, add] : registered())
        if (name == feature)
            add(backend, store);
}

QStringList EndpointRegistry::features()
{
    QStringList names;
    for (const auto &entry : registered())
        names.append(entry.first);
    names.sort();
    names.removeDuplicates();
    return names;
}

void addAllEndpoints(StandInBackend &backend, StandInStore &store)
{
    for (const QString &feature : EndpointRegistry::features())
        EndpointRegistry::install(feature, backend, store);
}

void addAllEndpoints(StandInBackend &backend) { addAllEndpoints(backend, backend.store()); }

void addEndpoints(StandInBackend &backend, const QString &feature)
{
    EndpointRegistry::install(feature, backend, backend.store());
}

void replaceEndpoints(StandInBackend &backend, const QString &feature)
{
    backend.replacingRoutes([&] { EndpointRegistry::install(feature, backend, backend.store()); });
}

} // namespace zt
