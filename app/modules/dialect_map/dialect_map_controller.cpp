#include "dialect_map_controller.h"

#include "container.h"
#include "router.h"

std::shared_ptr<zf::Binding> dialectMapBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<DialectMapController>([] { return std::make_unique<DialectMapController>(); });
    });
}
