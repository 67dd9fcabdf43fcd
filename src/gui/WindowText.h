#pragma once
// The libraries write their messages in 7-bit text, which the command line
// prints as it is ("SAM Coupe"). The window spells each machine as its
// captions do ("SAM Coupé"): every message passes through here on its way
// to a dialog, a label or a tooltip.

#include <QString>
#include <string>

namespace qf::gui {

QString WindowText(const QString& message);
QString WindowText(const std::string& message);

}  // namespace qf::gui
