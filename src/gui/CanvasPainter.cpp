#include "CanvasPainter.h"

#include <QColor>
#include <algorithm>
#include <array>

#include "ListingRows.h"
#include "Machines.h"
#include "StripRender.h"

namespace qf::gui {
namespace {

const QColor kSurround(48, 48, 52);
const QColor kEmpty(24, 24, 24);
const QColor kForeign(90, 90, 90);
const QColor kLineEnd(230, 40, 40);
const QColor kCellsEnd(255, 170, 0);
const QColor kSelection(60, 140, 255, 70);
const QColor kSelectionEdge(60, 140, 255);
const QColor kPaper(200, 196, 184);
const QColor kPaperEdge(60, 60, 60);
const QColor kBand(255, 200, 70);
// Rows lower than this show no line between them: it would darken them all.
constexpr int kRowGridPixels = 4;

using SlotColours = std::array<QRgb, kSlotCount>;

// `over` laid on `under` with `alpha` of 255.
QRgb Blend(QRgb under, QRgb over, int alpha) {
  auto mix = [alpha](int a, int b) { return (a * (255 - alpha) + b * alpha) / 255; };
  return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)), mix(qBlue(under), qBlue(over)));
}

void BlendSpan(std::vector<QRgb>& line, int from, int to, QRgb over, int alpha) {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(line.size()));
  for (int x = from; x < to; ++x) line[x] = Blend(line[x], over, alpha);
}

void FillSpan(std::vector<QRgb>& line, int from, int to, QRgb colour) {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(line.size()));
  if (from < to) std::fill(line.begin() + from, line.begin() + to, colour);
}

// A mark that stands out on the colour a spacer shows.
QRgb Contrast(QRgb colour) { return qGray(colour) > 110 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }

// One row drawn a pixel line at a time: every line of a row is the same but
// for the spacers' marks (two thirds of the row's height), the hatching of
// the unwritten cells and the grid's bottom line, so two lines are built and
// copied down the row. Painting pixels directly keeps a whole canvas at 32
// pixels a row in a few milliseconds.
class RowLines {
 public:
  RowLines(const CanvasLayout& layout, const BorderImage& picture, int row, const SlotColours& colours,
           const listing::RowTiming& timing, const RowGuides& guides, int width, bool grid)
      : layout_(layout),
        plain_(static_cast<size_t>(width), kSurround.rgb()),
        marked_(plain_),
        background_(static_cast<size_t>(width), 1),
        grid_(grid) {
    const std::vector<int> starts = ColumnStartUnits(picture, row);
    const size_t written = listing::RowCellStarts(picture, row, timing).size();
    const double shownEnd = layout.UnitsShown();
    const int right = layout.X(shownEnd);
    FillSpan(plain_, layout.X(0), right, kEmpty.rgb());
    FillSpan(marked_, layout.X(0), right, kEmpty.rgb());
    // Each row's block ends by writing Background, so the next row starts in it.
    QRgb shown = colours[0];
    int shownSlot = 0;
    const int markWidth = std::max(2, layout.UnitPixels() / 4);
    std::vector<int> edges;
    for (int column = 0; column < kColumns && starts[column] < shownEnd; ++column) {
      const uint8_t value = picture.Cell(column, row);
      const int left = layout.X(starts[column]);
      const int end = layout.X(std::min<double>(starts[column + 1], shownEnd));
      QRgb colour = kForeign.rgb();
      if (value < kSlotCount) {
        shown = colours[value];
        shownSlot = value;
      }
      if (value < kSlotCount || value == SpacerCode) colour = shown;
      const bool background = colour == shown && shownSlot == 0;
      std::fill(background_.begin() + std::clamp(left, 0, width), background_.begin() + std::clamp(end, 0, width),
                background ? 1 : 0);
      FillSpan(plain_, left, end, colour);
      FillSpan(marked_, left, end, colour);
      if (value == SpacerCode) {
        const int middle = left + (end - left) / 2;
        FillSpan(marked_, middle - markWidth / 2, middle - markWidth / 2 + markWidth, Contrast(shown));
      }
      edges.push_back(left);
    }
    unwrittenFrom_ = written < static_cast<size_t>(kColumns) ? layout.X(starts[written]) : right;
    unwrittenTo_ = right;
    for (std::vector<QRgb>* line : {&plain_, &marked_}) {
      BlendSpan(*line, unwrittenFrom_, unwrittenTo_, qRgb(0, 0, 0), 120);
      if (const std::optional<UnitSpan>& seen = guides.VisibleOn(row)) {
        BlendSpan(*line, layout.X(0), layout.X(seen->from), qRgb(0, 0, 0), 110);
        BlendSpan(*line, layout.X(seen->to), right, qRgb(0, 0, 0), 110);
      }
      BlendSpan(*line, layout.X(guides.lineEnd), right, qRgb(70, 0, 0), 110);
      FillSpan(*line, layout.X(guides.lineEnd) - 1, layout.X(guides.lineEnd) + 1, kLineEnd.rgb());
      if (grid_) {
        for (int edge : edges) BlendSpan(*line, edge, edge + 1, qRgb(0, 0, 0), 110);
      }
    }
    cellsEnd_ = layout.X(guides.cellsEnd);
    right_ = right;
  }

  // Whether pixel column x shows the Background slot, or no cell: where the
  // onion skin lets the frame before show through.
  bool ShowsBackground(int x) const { return background_[static_cast<size_t>(x)] != 0; }

  // Pixel line `y` of the canvas, `within` lines into the row.
  void Draw(QRgb* target, int within, int y) const {
    const int height = layout_.RowPixels();
    const int markHeight = height >= 8 ? height * 2 / 3 : height;
    const int markTop = (height - markHeight) / 2;
    const std::vector<QRgb>& line = within >= markTop && within < markTop + markHeight ? marked_ : plain_;
    std::copy(line.begin(), line.end(), target);
    // The cells the routine leaves out are there to be painted, but never reach the TV.
    for (int x = unwrittenFrom_ + (8 - (unwrittenFrom_ + y) % 8) % 8; x < unwrittenTo_; x += 8)
      target[x] = Blend(target[x], qRgb(255, 255, 255), 90);
    if ((y / 3) % 2 == 0 && cellsEnd_ < right_) target[cellsEnd_] = kCellsEnd.rgb();
    if (grid_ && height >= kRowGridPixels && within == height - 1) {
      for (int x = layout_.X(0); x < right_; ++x) target[x] = Blend(target[x], qRgb(0, 0, 0), 110);
    }
  }

 private:
  const CanvasLayout& layout_;
  std::vector<QRgb> plain_;
  std::vector<QRgb> marked_;
  std::vector<uint8_t> background_;  // bytes, not bits: read once a pixel
  bool grid_;
  int unwrittenFrom_ = 0;
  int unwrittenTo_ = 0;
  int cellsEnd_ = 0;
  int right_ = 0;
};

// How much of the frame before shows through the current one under the onion skin, of 256.
constexpr uint32_t kOnionAlpha = 80;

// `ghost` laid over `shown` with kOnionAlpha, red and blue in one product:
// a pixel both frames agree on comes out unchanged.
QRgb OnionBlend(QRgb shown, QRgb ghost) {
  constexpr uint32_t keep = 256 - kOnionAlpha;
  const uint32_t redBlue = (((shown & 0xFF00FFu) * keep + (ghost & 0xFF00FFu) * kOnionAlpha) >> 8) & 0xFF00FFu;
  const uint32_t green = (((shown & 0x00FF00u) * keep + (ghost & 0x00FF00u) * kOnionAlpha) >> 8) & 0x00FF00u;
  return 0xFF000000u | redBlue | green;
}

SlotColours ColoursOf(const PaletteColours& palette) {
  SlotColours colours;
  for (int slot = 0; slot < kSlotCount; ++slot) colours[slot] = SpectrumColourToRGB(palette[slot]);
  return colours;
}

// The pixels of the rows and the surround, for the exposed rectangle: the
// current frame's, with the frame before it (`ghost`) blended in a pixel
// line at a time when the onion skin is on.
QImage RenderRows(const QRect& exposed, const CanvasLayout& layout, const BorderDocument& document,
                  const RowGuides& guides, bool grid, const std::optional<DesignFrame>& ghost) {
  QImage image(exposed.size(), QImage::Format_RGB32);
  image.fill(kSurround);
  const SlotColours colours = ColoursOf(document.Palette());
  const SlotColours ghostColours = ghost ? ColoursOf(ghost->palette) : colours;
  const listing::RowTiming& timing = MachineFor(document.Timing()).rows;
  const int width = std::max(layout.Width(), exposed.right() + 1);
  std::vector<QRgb> pixels(static_cast<size_t>(width));
  std::vector<QRgb> ghostPixels(ghost ? pixels.size() : 0);
  const BorderImage whole = document.WholePicture();
  const std::optional<BorderImage> ghostWhole = ghost ? std::optional(ghost->Whole()) : std::nullopt;
  for (int line = 0; line < kFrameLines; ++line) {
    const int top = layout.LineTop(line);
    const int from = std::max(top, exposed.top()), to = std::min(top + layout.RowPixels(), exposed.bottom() + 1);
    if (from >= to) continue;
    RowLines lines(layout, whole, line, colours, timing, guides, width, grid);
    std::optional<RowLines> ghostLines;
    if (ghostWhole) ghostLines.emplace(layout, *ghostWhole, line, ghostColours, timing, guides, width, grid);
    for (int y = from; y < to; ++y) {
      lines.Draw(pixels.data(), y - top, y);
      if (ghostLines) {
        ghostLines->Draw(ghostPixels.data(), y - top, y);
        // Only where this frame shows Background and the one before painted a colour.
        for (int x = exposed.left(); x <= exposed.right(); ++x) {
          if (lines.ShowsBackground(x) && !ghostLines->ShowsBackground(x)) pixels[x] = OnionBlend(pixels[x], ghostPixels[x]);
        }
      }
      std::copy(pixels.begin() + exposed.left(), pixels.begin() + exposed.right() + 1,
                reinterpret_cast<QRgb*>(image.scanLine(y - exposed.top())));
    }
  }
  return image;
}

// The frame before the current one, the last before the first, as the loop plays.
std::optional<DesignFrame> OnionFrame(const BorderDocument& document, const CanvasMarks& marks) {
  if (!marks.onionSkin || document.FrameCount() < 2) return std::nullopt;
  return document.Frame((document.CurrentFrame() + document.FrameCount() - 1) % document.FrameCount());
}

// Above the rows, a bar of the scan line: light where the TV shows it.
void PaintHeader(QPainter& painter, const CanvasLayout& layout, const RowGuides& guides) {
  const int rowsTop = layout.LineTop(0);
  const int barTop = rowsTop - 8, barHeight = 6;
  painter.fillRect(QRect(layout.X(0), barTop, layout.X(guides.lineEnd) - layout.X(0), barHeight), QColor(90, 90, 90));
  if (const std::optional<UnitSpan>& seen = guides.VisibleOn(0)) {
    const int from = layout.X(std::max(0.0, seen->from));
    const int to = layout.X(std::min(guides.lineEnd, seen->to));
    painter.fillRect(QRect(from, barTop, to - from, barHeight), QColor(120, 220, 120));
    painter.setPen(Qt::white);
    painter.drawText(QRect(from, 0, to - from, CanvasLayout::kHeader - 9), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("seen on the TV"));
  }
}

// The paper hides the cells behind it on every line beside it: a block
// over them, as the TV shows it, so the side borders stand out.
void PaintPaper(QPainter& painter, const CanvasLayout& layout, const RowGuides& guides) {
  if (!guides.paper) return;
  const int from = layout.X(guides.paper->from), to = layout.X(guides.paper->to);
  const QRect block(from, layout.LineTop(kPaperFirstLine), to - from, kPaperLines * layout.RowPixels());
  painter.fillRect(block, kPaper);
  painter.setPen(kPaperEdge);
  painter.drawRect(block.adjusted(0, 0, -1, -1));
  painter.drawText(block, Qt::AlignCenter, QStringLiteral("Paper"));
}

// Each strip's band: its name in the margin beside a bracket of its lines,
// and its first and last lines' edges drawn across the rows.
void PaintBands(QPainter& painter, const CanvasLayout& layout) {
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    const QRect band = layout.LineRows(StripFirstLine(strip), kRows);
    const int bracket = CanvasLayout::kLeft - CanvasLayout::kNumbers - 6;
    painter.fillRect(QRect(bracket, band.top(), 3, band.height()), kBand);
    painter.setPen(kBand);
    painter.drawText(QRect(2, band.top(), bracket - 6, band.height()), Qt::AlignRight | Qt::AlignVCenter,
                     strip == Strip::Top ? QStringLiteral("Top strip") : QStringLiteral("Bottom strip"));
    painter.drawLine(band.left(), band.top(), band.right(), band.top());
    painter.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
  }
}

// Frame line numbers, as many as their height lets be read. The numbers'
// small font is the painter's only while they are drawn.
void PaintLineNumbers(QPainter& painter, const CanvasLayout& layout, const QRect& exposed) {
  painter.save();
  int every = 1;
  for (int step : {1, 2, 4, 8, 12, 24, 48}) {
    every = step;
    if (layout.RowPixels() * step >= 10) break;
  }
  QFont font = painter.font();
  font.setPixelSize(std::clamp(layout.RowPixels() * every - 2, 8, 11));
  painter.setFont(font);
  painter.setPen(QColor(200, 200, 200));
  for (int line = 0; line < kFrameLines; line += every) {
    if (layout.LineTop(line + every) < exposed.top() || layout.LineTop(line) > exposed.bottom()) continue;
    painter.drawText(QRect(CanvasLayout::kLeft - CanvasLayout::kNumbers, layout.LineTop(line),
                           CanvasLayout::kNumbers - 4, std::max(layout.RowPixels() * every, 12)),
                     Qt::AlignRight | Qt::AlignTop, QString::number(line));
  }
  painter.restore();
}

void PaintMarks(QPainter& painter, const CanvasLayout& layout, const CanvasMarks& marks) {
  if (marks.selection) {
    const QRect band = layout.LineRows(marks.selection->rows.first, marks.selection->rows.Count());
    painter.fillRect(band, kSelection);
    painter.setPen(QPen(kSelectionEdge, 2));
    painter.drawRect(band.adjusted(1, 1, -1, -1));
  }
  painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
  if (marks.line) painter.drawLine(*marks.line);
  if (marks.rectangle) painter.drawRect(*marks.rectangle);
}

}  // namespace

void PaintCanvas(QPainter& painter, const QRect& exposed, const CanvasLayout& layout, const BorderDocument& document,
                 const RowGuides& guides, const CanvasMarks& marks) {
  painter.drawImage(exposed.topLeft(),
                    RenderRows(exposed, layout, document, guides, marks.grid, OnionFrame(document, marks)));
  PaintHeader(painter, layout, guides);
  PaintPaper(painter, layout, guides);
  PaintBands(painter, layout);
  PaintLineNumbers(painter, layout, exposed);
  PaintMarks(painter, layout, marks);
}

}  // namespace qf::gui
