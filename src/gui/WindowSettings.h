#pragma once
// The choices a user makes once and expects to find at the next start: the
// dialogs' folders, the routine's options and the mouse buttons. They are
// kept per user through QSettings; a missing, unreadable or out-of-range
// value gives the start-up default.

#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

#include "Listing.h"

namespace qf::gui {

struct RememberedSettings {
  QString loadFolder;
  QString saveFolder;
  QString exportFolder;
  std::optional<TimingModel> timing;
  std::optional<QString> org;
  std::optional<bool> exitOnKeypress;
  std::optional<int> leftButtonSlot;
  std::optional<int> rightButtonSlot;
  QStringList recentDesigns;  // newest first, at most kMostRecentDesigns
};

inline constexpr int kMostRecentDesigns = 8;

class WindowSettings {
 public:
  // The user's settings file, or the one a test placed with QSettings::setPath.
  WindowSettings();

  RememberedSettings Read() const;
  void RememberFolders(const QString& load, const QString& save, const QString& exportFolder);
  void RememberOptions(const ListingOptions& options);
  void RememberMouseButtons(int leftSlot, int rightSlot);
  void RememberRecentDesigns(const QStringList& names);

  // The emulator command line the user set for a machine (emulators/48k,
  // emulators/128k, emulators/pentagon, emulators/sam), empty when unset.
  // The window never writes it: the user edits the file.
  QString EmulatorCommand(TimingModel model) const;
  static QString EmulatorSettingName(TimingModel model);
  QString FileName() const { return settings_.fileName(); }

  // Where a window (windows/design, windows/preview) was last left: its
  // inside's place and size on the desktop, nothing when none is kept.
  std::optional<QRect> WindowGeometry(const QString& window) const;
  void RememberWindowGeometry(const QString& window, const QRect& geometry);

 private:
  mutable QSettings settings_;
};

}  // namespace qf::gui
