/*
 * Places controls again when their parent's size changes, solving each axis separately. Apply
 * starts from the geometry stored by Add, not the current one, so repeated resizes build up no
 * rounding drift. The controls are held by plain pointer and must still exist when Apply runs.
 */
#include "Anchors.h"

#include <QWidget>

namespace qf::gui {
namespace {

// One axis: start and length for the near/far anchors of that axis.
void AnchorAxis(int designedStart, int designedLength, int growth, bool nearEdge, bool farEdge, int& start,
                int& length) {
  start = designedStart;
  length = designedLength;
  // With start 10, length 100 and growth 40, both edges give 10 and 140, the far edge alone 50 and
  // 100, neither 30 and 100.
  if (nearEdge && farEdge) {
    length = designedLength + growth;
  } else if (farEdge) {
    start = designedStart + growth;
  } else if (!nearEdge) {
    // Anchored to neither edge: keep the centre where it was, relatively.
    start = designedStart + growth / 2;
  }
}

}  // namespace

QRect AnchoredRect(const QRect& designed, const QSize& designedParent, const QSize& parent, Anchors anchors) {
  int left = 0, width = 0, top = 0, height = 0;
  AnchorAxis(designed.left(), designed.width(), parent.width() - designedParent.width(),
             anchors.testFlag(Anchor::Left), anchors.testFlag(Anchor::Right), left, width);
  AnchorAxis(designed.top(), designed.height(), parent.height() - designedParent.height(),
             anchors.testFlag(Anchor::Top), anchors.testFlag(Anchor::Bottom), top, height);
  return QRect(left, top, width, height);
}

void AnchorLayout::Add(QWidget* control, Anchors anchors) {
  entries_.push_back({control, control->geometry(), anchors});
}

void AnchorLayout::Apply(const QSize& parent) const {
  for (const Entry& entry : entries_)
    entry.control->setGeometry(AnchoredRect(entry.designed, designedParent_, parent, entry.anchors));
}

}  // namespace qf::gui
