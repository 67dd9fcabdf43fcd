#include "DocumentDesign.h"

namespace qf {

Design DocumentDesign(const BorderDocument& document) {
  return StillDesign(document.Picture(Strip::Top), document.Picture(Strip::Bottom), document.Options());
}

}  // namespace qf
