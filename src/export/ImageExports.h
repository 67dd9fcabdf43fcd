#pragma once
// The steps beneath the document flows of ExportFlows.h: a listing or an
// image written from two pictures and the generator options (nothing is
// merged: the caller passes the pictures as they are to be exported), and
// an image written from a listing already made.

#include <string>

#include "BorderImage.h"
#include "Design.h"
#include "ExportFlows.h"
#include "Listing.h"
#include "Machines.h"
#include "MarrowUtils.h"

namespace qf {

// Generates the Listing of options.Timing and writes it as an .asm file.
Outcome SaveListing(const std::string& path, const BorderImage& TopBorder, const BorderImage& BottomBorder,
                    const ListingOptions& options);

// Generates, assembles and writes the image options.Timing's machine makes
// (a tape for the Spectrum models, a disk for the SAM Coupé). Code the
// machine would hold back (see OrgRules.h) is refused.
ExportResult ExportImage(const std::string& path, const BorderImage& TopBorder, const BorderImage& BottomBorder,
                         const ListingOptions& options);

// Spectrum models: generates and assembles as for a tape, with the tape's
// rules and refusals, and writes a snapshot of the machine the tape's loader
// leaves (LoaderMachine.h) in the format asked for. A machine that boots
// from a disk is refused: its disk image is the way to run it.
ExportResult ExportSnapshot(const std::string& path, const BorderImage& TopBorder, const BorderImage& BottomBorder,
                            const ListingOptions& options, SnapshotFormat format);

// The same for a design whose pictures are taken as they are (the caller
// passes ExportedDesign's): its routine's image, or its snapshot.
ExportResult WriteDesignImage(const Design& exported, const std::string& path);
ExportResult WriteDesignSnapshot(const Design& exported, const std::string& path, SnapshotFormat format);

// Assembles a listing already made and writes it as an image of `kind` at
// ListingOrgValue(orgText), the address the generators assemble for. Nothing
// is written when the assembler reports an error, the code would not fit the
// image or below the interrupt table at $FE00 that the routine sets up, or a
// tape's Org is below kLowestTapeOrg, or a disk's Org is one the SAM cannot
// run code at (SamOrgReason).
ExportResult ExportListingImage(const std::string& path, const Listing& listing, const std::string& orgText,
                                ImageKind kind);

}  // namespace qf
