#include "RowGuides.h"

#include <map>

#include "DocumentPreview.h"
#include "DesignExports.h"
#include "ListingRows.h"
#include "Machines.h"

namespace qf::gui {
namespace {

RowGuides Measure(TimingModel model) {
  const listing::RowTiming& timing = MachineFor(model).rows;
  RowGuides guides;
  guides.tStatesPerUnit = timing.nopsPerUnit * listing::kNopTime;
  const double unit = guides.tStatesPerUnit;
  guides.cellsEnd = timing.cellsEnd / unit;
  guides.lineEnd = timing.lineLength / unit;
  Design design;
  design.timing = model;
  design.frames.front().bottom.PaintCell(0, 0, 1);  // an empty bottom picture makes no rows
  const preview::DocumentFrame frame = preview::PreviewDesign(design, AssembleDesign(design));
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    if (const auto span = preview::VisibleBlockSpan(frame, strip))
      guides.visible[strip == Strip::Top ? 0 : 1] = UnitSpan{span->from / unit, span->to / unit};
  }
  // The paper's edges stand where the machine's frame puts them from the visible picture's left edge.
  if (const std::optional<UnitSpan>& seen = guides.visible[0]) {
    const MachineFrame& machine = MachineFor(model).frame;
    const double left = seen->from + (machine.paperLeftT - machine.visibleLeftT) / unit;
    guides.paper = UnitSpan{left, left + machine.paperWidthT / unit};
  }
  return guides;
}

}  // namespace

const std::optional<UnitSpan>& RowGuides::VisibleOn(int line) const {
  return visible[line < StripFirstLine(Strip::Bottom) ? 0 : 1];
}

const RowGuides& GuidesFor(TimingModel model) {
  static std::map<TimingModel, RowGuides> measured;
  auto found = measured.find(model);
  if (found == measured.end()) found = measured.emplace(model, Measure(model)).first;
  return found->second;
}

}  // namespace qf::gui
