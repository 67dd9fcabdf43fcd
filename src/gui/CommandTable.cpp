#include "CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolBar>
#include <QWidget>

namespace qf::gui {
namespace {

struct CommandRow {
  Command command;
  const char* name;
  const char* text;
  const char* keys;  // portable text, "; " between two keys
  bool keyPreview;   // the key works through the key preview, not as a shortcut
  const char* tip;
  std::function<void()> CommandHandlers::*handler;
};

// Every shared command, once, in the order of Command.
const CommandRow kCommands[] = {
    {Command::Undo, "actUndo", "Undo", "Ctrl+Z", false, "takes back the last edit", &CommandHandlers::undo},
    {Command::Redo, "actRedo", "Redo", "Ctrl+Y; Ctrl+Shift+Z", false, "makes the edit undone last again",
     &CommandHandlers::redo},
    {Command::ColourMode, "actColourMode", "Colour Mode", "F5", true, "the mouse buttons paint their slots",
     &CommandHandlers::colourMode},
    {Command::SizeMode, "actSizeMode", "Size Mode", "F6", true, "the mouse buttons put in and take out spacers",
     &CommandHandlers::sizeMode},
    {Command::Preview, "actPreview", "TV Preview", "F7", true, "shows the routine on the emulated TV",
     &CommandHandlers::preview},
    {Command::Design, "actDesign", "Design", "F8", false, "opens the Design window", &CommandHandlers::design},
    {Command::RunInEmulator, "actRunInEmulator", "Run in Emulator", "Ctrl+R", false,
     "runs the routine in the emulator set for the machine", &CommandHandlers::runInEmulator},
    {Command::OpenDesign, "actOpenDesign", "&Open Design...", "Ctrl+O", false, "opens a design file",
     &CommandHandlers::openDesign},
    {Command::SaveDesign, "actSaveDesign", "&Save Design", "Ctrl+S", false, "writes the design to its file",
     &CommandHandlers::saveDesign},
    {Command::SaveDesignAs, "actSaveDesignAs", "Save Design &As...", "Ctrl+Shift+S", false,
     "writes the design to a file you name", &CommandHandlers::saveDesignAs},
    {Command::Help, "actHelp", "&User Guide", "F1", false, "getting started, every command and its keys",
     &CommandHandlers::help},
    {Command::About, "actAbout", "&About Quillframe 3000", "", false,
     "the version, the licence and where the guide lives", &CommandHandlers::about},
};
static_assert(std::size(kCommands) == kCommandCount);

const CommandRow& RowOf(Command command) { return kCommands[static_cast<size_t>(command)]; }

// The window a widget belongs to: its own, or for a popup (a drop-down's
// open list) the window that opened it.
const QWidget* OwningWindow(const QWidget* widget) {
  while (widget != nullptr) {
    const QWidget* top = widget->window();
    if (top->windowType() != Qt::Popup) return top;
    widget = top->parentWidget();
  }
  return nullptr;
}

}  // namespace

QAction* MakeAction(QObject* parent, const QString& name, const QString& text, const QList<QKeySequence>& keys,
                    const QString& tip) {
  auto* action = new QAction(text, parent);
  action->setObjectName(name);
  action->setShortcuts(keys);
  QString shown = text;
  shown.remove(QLatin1Char('&'));
  if (shown.endsWith(QStringLiteral("..."))) shown.chop(3);
  const QString key = keys.isEmpty() ? QString() : keys.front().toString(QKeySequence::NativeText);
  action->setToolTip(key.isEmpty() ? QStringLiteral("%1: %2").arg(shown, tip)
                                   : QStringLiteral("%1 (%2): %3").arg(shown, key, tip));
  return action;
}

QAction* AddToolAction(QToolBar* bar, const QString& name, const QString& text, const QKeySequence& key,
                       const QString& tip) {
  QAction* action = MakeAction(bar, name, text, {key}, tip);
  bar->addAction(action);
  return action;
}

CommandTable::CommandTable(const CommandHandlers& handlers, QObject* parent) : QObject(parent) {
  for (const CommandRow& row : kCommands) {
    const QList<QKeySequence> keys = QKeySequence::listFromString(QString::fromLatin1(row.keys));
    QAction* action = MakeAction(this, QString::fromLatin1(row.name), QString::fromLatin1(row.text), keys,
                                 QString::fromLatin1(row.tip));
    // The tip names the key, but the key preview runs it.
    if (row.keyPreview) action->setShortcuts({});
    if (const std::function<void()>& handler = handlers.*row.handler) connect(action, &QAction::triggered, this, handler);
    actions_[static_cast<size_t>(row.command)] = action;
  }
  qApp->installEventFilter(this);
}

CommandTable::~CommandTable() { qApp->removeEventFilter(this); }

QToolButton* CommandTable::MakeHelpButton(QWidget* parent) const {
  auto* menu = new QMenu(QStringLiteral("&Help"), parent);
  menu->setObjectName(QStringLiteral("mnuHelp"));
  menu->addActions({Action(Command::Help), Action(Command::About)});
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("btnHelpMenu"));
  button->setText(QStringLiteral("Help"));
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolTip(QStringLiteral("The user guide (F1) and the About box"));
  return button;
}

void CommandTable::AddTo(QWidget* window, std::initializer_list<Command> commands) {
  for (Command command : commands) {
    window->addAction(Action(command));
    const CommandRow& row = RowOf(command);
    if (row.keyPreview)
      previewKeys_.push_back({window, command, QKeySequence::fromString(QString::fromLatin1(row.keys))[0].key()});
  }
}

// Sees every key before the control with the focus and never consumes it.
// Keys sent to a dialog's controls belong to that dialog and are left alone.
bool CommandTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const QWidget* window = OwningWindow(static_cast<QWidget*>(watched));
  const int key = static_cast<QKeyEvent*>(event)->key();
  for (const PreviewKey& preview : previewKeys_) {
    if (preview.window == window && preview.key == key) Action(preview.command)->trigger();
  }
  return false;
}

}  // namespace qf::gui
