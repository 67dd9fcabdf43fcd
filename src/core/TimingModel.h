#pragma once
// The key of a machine's entry in the machine table (Machines.h): the
// document, the settings and the design file hold it; everything a model
// means is read from its entry.

namespace qf {

enum class TimingModel { Spectrum48K, Spectrum128K, Pentagon, SamCoupe, Spectrum2A };

}  // namespace qf
