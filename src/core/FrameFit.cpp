#include "FrameFit.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "Machines.h"

namespace qf {

namespace {

constexpr int kMachineColours = 8;
using ColourCounts = std::array<int, kMachineColours>;

// Where a row's units fall on the visible picture, and where the paper is.
struct RowGrid {
  int width = 0;
  int unitPixels = 0;    // a unit's width: nopsPerUnit nops of 4 T, drawn pixelsPerT pixels a T-state
  int rowUnits = 0;      // the row's cells end once they reach this many units; the fill writes Background
  int leftPixel = 0;     // the column of unit 0 (left of it a line shows Background)
  int visibleUnits = 0;  // units from unit 0 on that reach into the picture
  int paperLeft = 0, paperRight = 0, paperTop = 0, paperBottom = 0;

  bool Paper(int x, int y) const { return y >= paperTop && y < paperBottom && x >= paperLeft && x < paperRight; }
};

RowGrid GridFor(const MachineDescription& machine) {
  const MachineFrame& frame = machine.frame;
  RowGrid grid;
  grid.width = frame.FrameWidth();
  const int unitT = machine.rows.nopsPerUnit * listing::kNopTime;
  grid.unitPixels = unitT * frame.pixelsPerT;
  grid.rowUnits = machine.rows.cellsEnd / unitT;
  // Every cell is at least a unit wide, so a row's columns always reach its end.
  if (grid.rowUnits > kColumns) throw std::logic_error("a row has more units than columns");
  grid.leftPixel = frame.RowLeftPixel();
  grid.visibleUnits = std::max(0, (grid.width - grid.leftPixel + grid.unitPixels - 1) / grid.unitPixels);
  grid.paperLeft = (frame.paperLeftT - frame.visibleLeftT) * frame.pixelsPerT;
  grid.paperRight = grid.paperLeft + frame.paperWidthT * frame.pixelsPerT;
  grid.paperTop = frame.firstPaperLine - frame.visibleTopLine;
  grid.paperBottom = grid.paperTop + frame.paperLines;
  return grid;
}

int NearestColour(uint32_t rgb, const std::array<uint32_t, 8>& colours) {
  const auto channel = [](uint32_t value, int shift) { return static_cast<int>((value >> shift) & 0xFF); };
  int best = 0;
  int bestDistance = -1;
  for (int colour = 0; colour < kMachineColours; ++colour) {
    int distance = 0;
    for (int shift : {16, 8, 0}) {
      const int d = channel(rgb, shift) - channel(colours[static_cast<size_t>(colour)], shift);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = colour;
      bestDistance = distance;
    }
  }
  return best;
}

// One line as the fit sees it: how many of its border pixels are nearest
// each machine colour, left of unit 0 and in each unit.
struct LineCounts {
  ColourCounts lead{};
  std::vector<ColourCounts> units;
  bool operator<(const LineCounts& other) const { return std::tie(lead, units) < std::tie(other.lead, other.units); }
};

int Total(const ColourCounts& counts) {
  int total = 0;
  for (int count : counts) total += count;
  return total;
}

LineCounts CountLine(const RgbPicture& picture, int y, const RowGrid& grid, const std::array<uint32_t, 8>& colours) {
  LineCounts line;
  line.units.resize(static_cast<size_t>(grid.visibleUnits));
  for (int x = 0; x < grid.width; ++x) {
    if (grid.Paper(x, y)) continue;
    const int colour = NearestColour(picture.At(x, y), colours);
    ColourCounts& counts =
        x < grid.leftPixel ? line.lead : line.units[static_cast<size_t>((x - grid.leftPixel) / grid.unitPixels)];
    ++counts[static_cast<size_t>(colour)];
  }
  return line;
}

// A row's fit: its cells, the pixels it leaves wrong, and how many of its
// cells are spacers or colours other than Background (fewer is tidier and,
// among equally good rows, keeps a Background line unpainted).
struct RowFit {
  std::vector<uint8_t> cells;
  int64_t wrong = 0;
  int marks = 0;
};

using Score = std::pair<int64_t, int>;  // wrong pixels, marks

// The best row by dynamic programming over (unit, colour shown): at each
// unit the row either holds the colour with a spacer (1 unit) or writes a
// slot's colour with a colour cell (3 units). Before unit 0 the line shows
// Background (the line before ended with it), and from the unit where the
// cells end the fill writes Background.
RowFit FitRow(const LineCounts& line, const PaletteColours& palette, const RowGrid& grid) {
  const int ends = grid.rowUnits + 3;  // a colour cell started at the last unit ends 2 units beyond it
  // The pixels each unit leaves wrong in each slot's colour; none beyond the picture.
  std::vector<std::array<int64_t, kSlotCount>> wrong(static_cast<size_t>(std::max(ends, grid.visibleUnits)));
  for (int unit = 0; unit < grid.visibleUnits; ++unit) {
    const ColourCounts& counts = line.units[static_cast<size_t>(unit)];
    for (int slot = 0; slot < kSlotCount; ++slot) {
      wrong[static_cast<size_t>(unit)][static_cast<size_t>(slot)] =
          Total(counts) - counts[static_cast<size_t>(palette[static_cast<size_t>(slot)])];
    }
  }
  const auto cost = [&wrong](int unit, int slot) { return wrong[static_cast<size_t>(unit)][static_cast<size_t>(slot)]; };
  std::vector<int64_t> tail(wrong.size() + 1, 0);
  for (int unit = static_cast<int>(tail.size()) - 2; unit >= 0; --unit) {
    tail[static_cast<size_t>(unit)] = tail[static_cast<size_t>(unit) + 1] + cost(unit, 0);
  }
  // best[unit][slot]: the best rest of the row from `unit` with `slot`'s colour shown.
  std::vector<std::array<Score, kSlotCount>> best(static_cast<size_t>(ends));
  std::vector<std::array<int, kSlotCount>> choice(static_cast<size_t>(ends));  // -1 spacer, else the slot written
  for (int unit = ends - 1; unit >= 0; --unit) {
    auto& here = best[static_cast<size_t>(unit)];
    if (unit >= grid.rowUnits) {
      here.fill(Score{tail[static_cast<size_t>(unit)], 0});
      continue;
    }
    Score cellBest{-1, 0};
    int cellSlot = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const Score& after = best[static_cast<size_t>(unit) + 3][static_cast<size_t>(slot)];
      const Score score{after.first + cost(unit, slot) + cost(unit + 1, slot) + cost(unit + 2, slot),
                        after.second + (slot == 0 ? 0 : 1)};
      if (cellBest.first < 0 || score < cellBest) {
        cellBest = score;
        cellSlot = slot;
      }
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const Score& after = best[static_cast<size_t>(unit) + 1][static_cast<size_t>(slot)];
      const Score spacer{after.first + cost(unit, slot), after.second + 1};
      const bool useSpacer = spacer < cellBest;
      here[static_cast<size_t>(slot)] = useSpacer ? spacer : cellBest;
      choice[static_cast<size_t>(unit)][static_cast<size_t>(slot)] = useSpacer ? -1 : cellSlot;
    }
  }
  RowFit fit;
  fit.wrong = best[0][0].first;
  fit.marks = best[0][0].second;
  int shown = 0;
  for (int unit = 0; unit < grid.rowUnits;) {
    const int chosen = choice[static_cast<size_t>(unit)][static_cast<size_t>(shown)];
    fit.cells.push_back(chosen < 0 ? SpacerCode : static_cast<uint8_t>(chosen));
    if (chosen >= 0) shown = chosen;
    unit += chosen < 0 ? 1 : 3;
  }
  return fit;
}

// The lines of the picture once each, with how often each occurs and the
// distinct line each picture line is.
struct DistinctLines {
  std::vector<LineCounts> lines;
  std::vector<int> times;
  std::vector<size_t> ofLine;  // kFrameLines entries
};

DistinctLines CountLines(const RgbPicture& picture, const RowGrid& grid, const std::array<uint32_t, 8>& colours) {
  DistinctLines distinct;
  std::map<LineCounts, size_t> index;
  for (int y = 0; y < picture.height; ++y) {
    LineCounts line = CountLine(picture, y, grid, colours);
    const auto [found, added] = index.try_emplace(line, distinct.lines.size());
    if (added) {
      distinct.lines.push_back(std::move(line));
      distinct.times.push_back(0);
    }
    ++distinct.times[found->second];
    distinct.ofLine.push_back(found->second);
  }
  return distinct;
}

// Background first, the other colours chosen in colour order, and the
// slots left over bound to colours the picture does not use, so that every
// slot holds a colour and the routine can be exported.
PaletteColours PaletteOf(int background, const std::vector<int>& chosen) {
  PaletteColours palette{};
  std::vector<bool> taken(kMachineColours, false);
  size_t slot = 0;
  const auto bind = [&](int colour) {
    if (slot < palette.size() && !taken[static_cast<size_t>(colour)]) {
      palette[slot++] = colour;
      taken[static_cast<size_t>(colour)] = true;
    }
  };
  bind(background);
  for (int colour : chosen) bind(colour);
  for (int colour = 0; colour < kMachineColours; ++colour) bind(colour);
  return palette;
}

// Every way to keep `keep` of the colours, each sorted.
void Subsets(const std::vector<int>& colours, size_t keep, size_t from, std::vector<int>& current,
             std::vector<std::vector<int>>& out) {
  if (current.size() == keep) {
    out.push_back(current);
    return;
  }
  for (size_t i = from; i < colours.size(); ++i) {
    current.push_back(colours[i]);
    Subsets(colours, keep, i + 1, current, out);
    current.pop_back();
  }
}

struct Candidate {
  PaletteColours palette{};
  int64_t wrong = 0;
  int64_t paintedLines = 0;
  int64_t marks = 0;
  int backgroundPixels = 0;
  // Fewest pixels wrong; then most lines left unpainted; then the tidiest rows; then the commonest Background.
  bool BetterThan(const Candidate& other) const {
    return std::tie(wrong, paintedLines, marks, other.backgroundPixels) <
           std::tie(other.wrong, other.paintedLines, other.marks, backgroundPixels);
  }
};

Candidate Evaluate(const PaletteColours& palette, const DistinctLines& distinct, const RowGrid& grid,
                   const ColourCounts& used) {
  Candidate candidate;
  candidate.palette = palette;
  candidate.backgroundPixels = used[static_cast<size_t>(palette[0])];
  for (size_t i = 0; i < distinct.lines.size(); ++i) {
    const LineCounts& line = distinct.lines[i];
    const RowFit row = FitRow(line, palette, grid);
    const int64_t times = distinct.times[i];
    const int64_t lead = Total(line.lead) - line.lead[static_cast<size_t>(palette[0])];
    candidate.wrong += times * (lead + row.wrong);
    candidate.marks += times * row.marks;
    const bool painted = std::any_of(row.cells.begin(), row.cells.end(), [](uint8_t cell) { return cell != 0; });
    candidate.paintedLines += painted ? times : 0;
  }
  return candidate;
}

PaletteColours ChoosePalette(const DistinctLines& distinct, const RowGrid& grid) {
  ColourCounts used{};
  for (size_t i = 0; i < distinct.lines.size(); ++i) {
    const LineCounts& line = distinct.lines[i];
    for (int colour = 0; colour < kMachineColours; ++colour) {
      int count = line.lead[static_cast<size_t>(colour)];
      for (const ColourCounts& unit : line.units) count += unit[static_cast<size_t>(colour)];
      used[static_cast<size_t>(colour)] += count * distinct.times[i];
    }
  }
  std::vector<int> colours;
  for (int colour = 0; colour < kMachineColours; ++colour) {
    if (used[static_cast<size_t>(colour)] > 0) colours.push_back(colour);
  }
  if (colours.empty()) return kDefaultPalette;
  std::vector<std::vector<int>> subsets;
  std::vector<int> current;
  Subsets(colours, std::min<size_t>(colours.size(), kSlotCount), 0, current, subsets);
  std::optional<Candidate> best;
  for (const std::vector<int>& subset : subsets) {
    for (int background : subset) {
      const Candidate candidate = Evaluate(PaletteOf(background, subset), distinct, grid, used);
      if (!best || candidate.BetterThan(*best)) best = candidate;
    }
  }
  return best->palette;
}

// The slot each unit of a row shows, as the routine draws it: a colour cell
// shows its slot for its three units, a spacer keeps the slot before it,
// and once the cells end the fill shows Background.
std::vector<int> ShownSlots(const BorderImage& whole, int line, const RowGrid& grid) {
  std::vector<int> shown(static_cast<size_t>(std::max(grid.visibleUnits, 0)), 0);
  int slot = 0;
  int unit = 0;
  for (int column = 0; column < kColumns && unit < grid.rowUnits; ++column) {
    const uint8_t cell = whole.Cell(column, line);
    if (cell < kSlotCount) slot = cell;
    for (int end = unit + CellWidth(cell); unit < end; ++unit) {
      if (unit < grid.visibleUnits) shown[static_cast<size_t>(unit)] = slot;
    }
  }
  return shown;
}

// Counts the border pixels, and those the frame draws in another colour than the picture.
void CountDiffering(const RgbPicture& picture, const RowGrid& grid, const std::array<uint32_t, 8>& colours,
                    FrameFit& fit) {
  const BorderImage whole = fit.frame.Whole();
  for (int y = 0; y < picture.height; ++y) {
    const std::vector<int> shown = ShownSlots(whole, y, grid);
    for (int x = 0; x < grid.width; ++x) {
      if (grid.Paper(x, y)) continue;
      const int slot = x < grid.leftPixel ? 0 : shown[static_cast<size_t>((x - grid.leftPixel) / grid.unitPixels)];
      const int colour = fit.frame.palette[static_cast<size_t>(slot)];
      ++fit.borderPixels;
      if (colours[static_cast<size_t>(colour)] != picture.At(x, y)) ++fit.differingPixels;
    }
  }
}

}  // namespace

FrameFit FitFrame(const RgbPicture& picture, TimingModel model) {
  const MachineDescription& machine = MachineFor(model);
  const RowGrid grid = GridFor(machine);
  if (picture.width != machine.frame.FrameWidth() || picture.height != machine.frame.FrameHeight() ||
      picture.height != kFrameLines || picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
    throw std::invalid_argument("a frame picture must be the machine's visible frame size");
  }
  const std::array<uint32_t, 8>& colours = machine.border.colours;
  const DistinctLines distinct = CountLines(picture, grid, colours);
  FrameFit fit;
  fit.frame.palette = ChoosePalette(distinct, grid);
  std::vector<RowFit> rows;
  for (const LineCounts& line : distinct.lines) rows.push_back(FitRow(line, fit.frame.palette, grid));
  BorderImage whole(kFrameLines);
  for (int y = 0; y < kFrameLines; ++y) {
    const std::vector<uint8_t>& cells = rows[distinct.ofLine[static_cast<size_t>(y)]].cells;
    for (size_t column = 0; column < cells.size(); ++column) whole.SetCell(static_cast<int>(column), y, cells[column]);
  }
  fit.frame.SetWhole(whole);
  CountDiffering(picture, grid, colours, fit);
  return fit;
}

}  // namespace qf
