#pragma once

#include "router.h"

#include <memory>

// The binding of the three grammar routes: registers the GrammarController lazily, so that the
// first page that looks it up builds it and the other pages (the test page pushed directly
// included) find that one.
class GrammarBinding : public zf::Binding
{
public:
    void dependencies() override;
};

std::shared_ptr<zf::Binding> grammarBinding();
