#include "WindowText.h"

#include <QStringList>

#include "Machines.h"

namespace qf::gui {
namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Only the names the machine table spells two ways change, and never inside
// double quotes, where a message quotes a file's name as it is.
QString WindowText(const QString& message) {
  QStringList parts = message.split(QLatin1Char('"'));
  for (qsizetype part = 0; part < parts.size(); part += 2) {
    for (const MachineDescription& machine : Machines()) {
      if (machine.names.message != machine.names.window)
        parts[part].replace(FromView(machine.names.message), FromView(machine.names.window));
    }
  }
  return parts.join(QLatin1Char('"'));
}

QString WindowText(const std::string& message) { return WindowText(QString::fromStdString(message)); }

}  // namespace qf::gui
