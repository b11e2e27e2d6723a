/*
 * Registers the grammar controller lazily in the container and hands the routes their shared
 * binding.
 */
#include "grammar_binding.h"

#include "grammar_controller.h"

#include "container.h"

void GrammarBinding::dependencies()
{
    zf::Container::instance().lazyPut<GrammarController>([] { return std::make_unique<GrammarController>(); });
}

std::shared_ptr<zf::Binding> grammarBinding() { return std::make_shared<GrammarBinding>(); }
