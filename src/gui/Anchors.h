#pragma once
// Anchored placement: a control keeps its distance to the edges of its
// parent that it is anchored to. Anchored left and right it widens with the
// parent; anchored right (or bottom) alone it moves with that edge.

#include <QFlags>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace qf::gui {

enum class Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

inline constexpr Anchors kLeftTop = Anchors(Anchor::Left) | Anchor::Top;

// Where a control placed at `designed` in a parent of `designedParent`
// belongs in a parent of `parent`.
QRect AnchoredRect(const QRect& designed, const QSize& designedParent, const QSize& parent, Anchors anchors);

// The controls of one parent whose anchors are not plain left and top.
class AnchorLayout {
 public:
  explicit AnchorLayout(QSize designedParent) : designedParent_(designedParent) {}
  // Remembers the control's current geometry as its designed place.
  void Add(QWidget* control, Anchors anchors);
  void Apply(const QSize& parent) const;

 private:
  struct Entry {
    QWidget* control;
    QRect designed;
    Anchors anchors;
  };
  QSize designedParent_;
  std::vector<Entry> entries_;
};

}  // namespace qf::gui
