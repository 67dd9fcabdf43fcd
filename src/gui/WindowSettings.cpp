/*
 * Turns stored settings into checked values and writes new ones back under the same keys. Reading
 * goes through small converters that answer nothing for a value they refuse, so each bad entry is
 * dropped alone and the others still count. The writers check little and rely on the next read to
 * do so. Every reader first looks at the status of the one shared QSettings object and gives up on
 * an error.
 */
#include "WindowSettings.h"

#include <QDir>

#include "BorderImage.h"
#include "Machines.h"

namespace qf::gui {
namespace {

constexpr int kLongestOrgText = 64;

// The remembered setting holds the machine's command-line name.
std::optional<TimingModel> TimingFromName(const QString& name) {
  const MachineDescription* machine = MachineNamed(name.toStdString());
  if (!machine) return std::nullopt;
  return machine->model;
}

// The inverse of TimingFromName; it also forms the emulator keys, so a changed command-line name
// orphans values already stored.
QString TimingName(TimingModel model) {
  const std::string_view name = MachineFor(model).names.commandLine;
  // The length is passed because a string_view need not end in a null character.
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A folder that still exists, or nothing.
QString Folder(const QVariant& value) {
  const QString folder = value.toString();
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

// Accepts 0 to kSlotCount - 1; a missing value fails in toInt and so is not mistaken for slot 0.
std::optional<int> Slot(const QVariant& value) {
  bool ok = false;
  const int slot = value.toInt(&ok);
  if (!ok || slot < 0 || slot >= kSlotCount) return std::nullopt;
  return slot;
}

// Only the exact lower-case words count: "1" or "True" gives nothing, not false.
std::optional<bool> Flag(const QVariant& value) {
  const QString text = value.toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

// A stored empty text is a valid choice and is returned, unlike a missing one. 64 printable
// characters pass; 65, or one control character, refuse the whole text rather than shorten it.
std::optional<QString> OrgText(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  const QString text = value.toString();
  if (text.size() > kLongestOrgText) return std::nullopt;
  for (QChar c : text) {
    if (!c.isPrint()) return std::nullopt;
  }
  return text;
}

}  // namespace

WindowSettings::WindowSettings()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillframe"),
                QStringLiteral("Quillframe3000")) {}

RememberedSettings WindowSettings::Read() const {
  RememberedSettings read;
  // A file the settings cannot parse counts as no file at all.
  if (settings_.status() != QSettings::NoError) return read;
  read.loadFolder = Folder(settings_.value(QStringLiteral("folders/load")));
  read.saveFolder = Folder(settings_.value(QStringLiteral("folders/save")));
  read.exportFolder = Folder(settings_.value(QStringLiteral("folders/export")));
  read.timing = TimingFromName(settings_.value(QStringLiteral("routine/timing")).toString());
  read.org = OrgText(settings_.value(QStringLiteral("routine/org")));
  read.exitOnKeypress = Flag(settings_.value(QStringLiteral("routine/exitOnKeypress")));
  read.leftButtonSlot = Slot(settings_.value(QStringLiteral("mouse/left")));
  read.rightButtonSlot = Slot(settings_.value(QStringLiteral("mouse/right")));
  // The list is cut before empty names are dropped, so eight entries with two empty ones leave
  // six.
  read.recentDesigns = settings_.value(QStringLiteral("designs/recent")).toStringList().mid(0, kMostRecentDesigns);
  read.recentDesigns.removeAll(QString());
  return read;
}

void WindowSettings::RememberFolders(const QString& load, const QString& save, const QString& exportFolder) {
  // An empty folder means nothing new to keep: the one stored earlier stays.
  if (!load.isEmpty()) settings_.setValue(QStringLiteral("folders/load"), load);
  if (!save.isEmpty()) settings_.setValue(QStringLiteral("folders/save"), save);
  if (!exportFolder.isEmpty()) settings_.setValue(QStringLiteral("folders/export"), exportFolder);
}

void WindowSettings::RememberOptions(const ListingOptions& options) {
  settings_.setValue(QStringLiteral("routine/timing"), TimingName(options.Timing));
  settings_.setValue(QStringLiteral("routine/org"), QString::fromStdString(options.Org.text));
  // Written as the words that Flag accepts.
  settings_.setValue(QStringLiteral("routine/exitOnKeypress"),
                     options.ExitOnKeypress ? QStringLiteral("true") : QStringLiteral("false"));
}

void WindowSettings::RememberMouseButtons(int leftSlot, int rightSlot) {
  settings_.setValue(QStringLiteral("mouse/left"), leftSlot);
  settings_.setValue(QStringLiteral("mouse/right"), rightSlot);
}

void WindowSettings::RememberRecentDesigns(const QStringList& names) {
  settings_.setValue(QStringLiteral("designs/recent"), names);
}

QString WindowSettings::EmulatorSettingName(TimingModel model) {
  return QStringLiteral("emulators/") + TimingName(model);
}

QString WindowSettings::EmulatorCommand(TimingModel model) const {
  if (settings_.status() != QSettings::NoError) return {};
  // A command of blanks alone trims to empty and so counts as unset.
  return settings_.value(EmulatorSettingName(model)).toString().trimmed();
}

std::optional<QRect> WindowSettings::WindowGeometry(const QString& window) const {
  if (settings_.status() != QSettings::NoError) return std::nullopt;
  const QRect geometry = settings_.value(QStringLiteral("windows/") + window).toRect();
  // A missing or unreadable value becomes a null rectangle of width 0 and ends here. The position
  // is not checked; WindowPlace fits it to the screen.
  if (geometry.width() <= 0 || geometry.height() <= 0) return std::nullopt;
  return geometry;
}

void WindowSettings::RememberWindowGeometry(const QString& window, const QRect& geometry) {
  settings_.setValue(QStringLiteral("windows/") + window, geometry);
}

}  // namespace qf::gui
