/*
 * Forwards to the document's own CurrentDesign, adding and changing nothing.
 */
#include "DocumentDesign.h"

namespace qf {

Design DocumentDesign(const BorderDocument& document) {
  return document.CurrentDesign();
}

}  // namespace qf
