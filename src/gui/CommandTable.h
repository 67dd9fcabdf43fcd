#pragma once
// The commands the windows share, each made once from one table (its object
// name, text, keys, tip and handler) as one QAction that the main window,
// the Design window and the TV Preview each add: it does the same and is
// enabled alike wherever it is offered. A command whose key is a function
// key of the key preview (the edit modes, the TV Preview) carries no
// shortcut: the key works from whatever control of an offering window has
// the focus, with any modifier, and still reaches that control.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QToolBar;
class QToolButton;
class QWidget;

namespace qf::gui {

enum class Command {
  Undo,
  Redo,
  ColourMode,
  SizeMode,
  Preview,
  Design,
  RunInEmulator,
  OpenDesign,
  SaveDesign,
  SaveDesignAs,
  Help,
  About,
};
inline constexpr size_t kCommandCount = static_cast<size_t>(Command::About) + 1;

// What each command does. The main window, which owns the document and its
// other windows, gives them.
struct CommandHandlers {
  std::function<void()> undo, redo, colourMode, sizeMode, preview, design, runInEmulator;
  std::function<void()> openDesign, saveDesign, saveDesignAs;
  std::function<void()> help, about;
};

// An action with its object name, text and keys, and a tooltip that names
// the first key: "Undo (Ctrl+Z): takes back the last edit". Every command
// of the windows, shared or a window's own, is made here.
QAction* MakeAction(QObject* parent, const QString& name, const QString& text, const QList<QKeySequence>& keys,
                    const QString& tip);
// An action of one key, put on a tool bar.
QAction* AddToolAction(QToolBar* bar, const QString& name, const QString& text, const QKeySequence& key,
                       const QString& tip);

class CommandTable : public QObject {
  Q_OBJECT

 public:
  CommandTable(const CommandHandlers& handlers, QObject* parent);
  ~CommandTable() override;

  QAction* Action(Command command) const { return actions_[static_cast<size_t>(command)]; }
  // Offers the commands in `window`: their shortcuts work there, and so do
  // their keys of the key preview.
  void AddTo(QWidget* window, std::initializer_list<Command> commands);
  // A "Help" menu of the user guide and the About box, on a button for a
  // window's tool bar or top row.
  QToolButton* MakeHelpButton(QWidget* parent) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QAction*, kCommandCount> actions_{};
  // Each window and a command whose key its key preview runs, with that key.
  struct PreviewKey {
    QPointer<QWidget> window;
    Command command;
    int key;
  };
  std::vector<PreviewKey> previewKeys_;
};

}  // namespace qf::gui
