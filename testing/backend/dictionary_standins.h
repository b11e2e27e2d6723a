#pragma once

#include "dictionary_lexicon.h"

#include <functional>
#include <memory>

namespace zt {

class StandInBackend;

// The backend's dictionary routes: POST "/api/dictionary/search" and "/api/ai/case-relation".
// Registered under the feature "dictionary" with the compiled-in lexicon, which `source` gives at
// each request (so it is read when first needed); tests may give another.
using LexiconSource = std::function<std::shared_ptr<const DictionaryLexicon>()>;
void addDictionaryEndpoints(StandInBackend &backend, LexiconSource source);

// The language-analysis host: the GET "/api/morph/…" routes and POST "/api/analyze". It is a
// server of its own (never the backend), so a call sent to the wrong address fails.
void addLanguageAnalysisEndpoints(StandInBackend &host,
                                  std::shared_ptr<const DictionaryLexicon> lexicon = DictionaryLexicon::shared());

} // namespace zt
