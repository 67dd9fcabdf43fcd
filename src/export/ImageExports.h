#pragma once
// An image written from a listing already made, for a listing that no
// design gives (one the user edited, a test's).

#include <cstdint>
#include <string>

#include "DesignExports.h"
#include "Listing.h"
#include "Machines.h"

namespace qf {

// Assembles the listing and writes it as an image of `kind` at `org`, the
// address the listing assembles for, by the rules of the first machine whose
// exports make that image. Nothing is written when the assembler reports an
// error, the code would not fit the image or below the interrupt table at
// $FE00 that the routine sets up, or the machine cannot load code at the Org.
ExportResult ExportListingImage(const std::string& path, const Listing& listing, int32_t org, ImageKind kind);

}  // namespace qf
