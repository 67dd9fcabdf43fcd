#pragma once
// The design a document stands for: what its exports write and its preview
// runs: every frame it holds, as painted. Every document flow of both front
// ends goes through this one function.

#include "BorderDocument.h"
#include "Design.h"

namespace qf {

// The document's design as the user painted it (the top picture unmerged:
// the exports merge it, and the preview names the cells the user sees).
Design DocumentDesign(const BorderDocument& document);

}  // namespace qf
