#include "ListingOuts.h"

#include "ListingRows.h"
#include "Machines.h"
#include "WholeFrame.h"

namespace qf {

namespace {

ListingOut OutOf(const ListingLine& line) {
  ListingOut out;
  out.picture = line.picture;
  if (line.place) {
    out.strip = line.place->strip;
    out.row = line.place->row;
    out.blockOffset = line.place->blockOffset;
    out.fill = !line.place->column;
    out.frameLine = line.place->frameLine;
  }
  return out;
}

// The out of a loop's body as it runs for the line `passes` lines further down.
ListingOut OnLine(ListingOut out, int passes) {
  const int line = *out.frameLine + passes;
  out.frameLine = line;
  out.strip.reset();
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    const int row = line - StripFirstLine(strip);
    if (row >= 0 && row < kRows) {
      out.strip = strip;
      out.row = row;
    }
  }
  return out;
}

}  // namespace

// A loop's body is the run of outs that name one line and more than one
// pass; the routine runs all of them for each line of the loop in turn.
std::vector<ListingOut> ListingOuts(const ListingRecords& records) {
  std::vector<ListingOut> outs;
  std::vector<ListingOut> body;
  int passes = 1;
  const auto flush = [&] {
    for (int pass = 0; pass < passes; ++pass) {
      for (const ListingOut& out : body) outs.push_back(pass == 0 ? out : OnLine(out, pass));
    }
    body.clear();
    passes = 1;
  };
  for (const ListingLine& line : records) {
    if (!line.writesBorder) continue;
    const bool looped = line.place && line.place->repeats > 1;
    if (!body.empty() && (!looped || *body.front().frameLine != *line.place->frameLine ||
                          body.front().picture != line.picture)) {
      flush();
    }
    if (looped) {
      body.push_back(OutOf(line));
      passes = line.place->repeats;
    } else {
      outs.push_back(OutOf(line));
    }
  }
  flush();
  return outs;
}

std::vector<ListingOut> ListingOuts(const ListingRecords& records, int picture) {
  std::vector<ListingOut> outs = ListingOuts(records);
  std::erase_if(outs, [picture](const ListingOut& out) { return out.picture != picture; });
  return outs;
}

std::optional<int> CellAtBlockOffset(const BorderImage& picture, int row, int offset, TimingModel model) {
  if (row < 0 || row >= kRows) return std::nullopt;
  return listing::RowCellAt(picture, row, offset, MachineFor(model).rows);
}

}  // namespace qf
