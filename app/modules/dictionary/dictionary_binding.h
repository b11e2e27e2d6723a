#pragma once

#include "router.h"

#include <memory>

// The binding of the route "/dictionary", also one of the bindings of the home shell: in this
// order a DictionaryController and a DictionaryResultController, both permanent, then the
// favourites client and service for the route. A type already registered keeps its instance,
// so the home tab, the route page and the look-up sheet share one controller.
class DictionaryBinding : public zf::Binding
{
public:
    void dependencies() override;
};

std::shared_ptr<zf::Binding> dictionaryBinding();
