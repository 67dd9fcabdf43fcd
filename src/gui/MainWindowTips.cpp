#include "MainWindowTips.h"

#include <QWidget>
#include <utility>

namespace qf::gui {
namespace {

const std::pair<const char*, const char*> kTips[] = {
    {"cboColourA", "The colour of Background: every row starts and ends in it"},
    {"cboColourB", "The colour of Colour 1"},
    {"cboColourD", "The colour of Colour 2"},
    {"cboColourE", "The colour of Colour 3"},
    {"cboColourH", "The colour of Colour 4"},
    {"cboColourL", "The colour of Colour 5"},
    {"cboMBLeft", "The palette slot the left mouse button paints"},
    {"cboMBRight", "The palette slot the right mouse button paints"},
    {"optColourMode", "The mouse buttons paint cells with their slots (F5)"},
    {"optSizeMode", "The left button puts a spacer in, the right one takes it out (F6)"},
    {"cmdClear", "Clears the top picture to Background"},
    {"cmdLoad", "Loads a border file (.bdr) into the top picture, with its palette (Alt+L)"},
    {"cmdSave", "Saves the top picture and the palette as a border file (.bdr) (Alt+S)"},
    {"pbxTopBorder", "The top border: paint with the mouse; the line below names the cell under the pointer"},
    {"cmdClearBottom", "Clears the bottom picture to Background"},
    {"cmdLoadBottom", "Loads a border file (.bdr) into the bottom picture, with its palette"},
    {"cmdSaveBottom", "Saves the bottom picture and the palette as a border file (.bdr)"},
    {"pbxBottomBorder", "The bottom border: paint with the mouse; the line above names the cell under the pointer"},
    {"txtOrg", "The address the routine is assembled for and loaded at: 40000, $9C40 or 0x9C40"},
    {"cmdSaveASM", "Writes the routine as a Z80 assembly listing (.asm)"},
    {"cmdSaveTAP", "Writes a self-starting tape (.tap); on the SAM Coup\u00e9 a bootable disk (.dsk)"},
    {"chkExitKeypress", "The routine returns to BASIC when a key is pressed"},
    {"opt48KTimings", "Times the routine for the 48K Spectrum"},
    {"opt128KTimings", "Times the routine for the 128K Spectrum"},
    {"optPentagonTimings", "Times the routine for the Pentagon"},
    {"optSAMTimings", "Times the routine for the SAM Coup\u00e9, which boots it from a disk"},
    {"cmdPreview", "Shows the frame the routine draws on the emulated machine's TV (F7)"},
    {"cmdDesign", "Opens the Design window: both strips large, the drawing tools and the frames (F8)"},
};

}  // namespace

QString MainWindowTip(const QString& name) {
  for (const auto& [control, tip] : kTips) {
    if (name == QLatin1String(control)) return QString::fromUtf8(tip);
  }
  return {};
}

void SetMainWindowTips(QWidget* window) {
  for (const auto& [control, tip] : kTips) {
    if (auto* widget = window->findChild<QWidget*>(QString::fromLatin1(control))) widget->setToolTip(QString::fromUtf8(tip));
  }
}

}  // namespace qf::gui
