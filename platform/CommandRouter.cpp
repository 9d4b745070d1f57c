#include "CommandRouter.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "resources/CommandIds.h"

namespace {

constexpr int kDefaultIdleIntervalMs = 200;

// String-table texts double an ampersand that must show as one ("Left && Right");
// action texts keep the doubling (Qt reads it the same way), tips do not.
QString PlainText(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

}  // namespace

CommandRouter::CommandRouter(ResourceModule resources, QObject* parent)
    : QObject(parent), m_resources(std::move(resources))
{
    connect(&m_idleTimer, &QTimer::timeout, this, &CommandRouter::UpdateCommands);
    m_idleTimer.start(kDefaultIdleIntervalMs);
}

CommandRouter::~CommandRouter() = default;

void CommandRouter::SetTarget(CommandLink link, CommandTarget* target)
{
    m_chain[static_cast<size_t>(link)] = target;
}

CommandTarget* CommandRouter::Target(CommandLink link) const
{
    return m_chain[static_cast<size_t>(link)];
}

QAction* CommandRouter::Action(int id)
{
    const auto it = m_actions.find(id);
    if (it != m_actions.end())
        return it->second;
    auto* action = new QAction(this);
    action->setData(id);
    ApplyTexts(action, id);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.emplace(id, action);
    ApplyState(action, QueryState(id));
    return action;
}

CommandTarget* CommandRouter::Handler(int id) const
{
    for (CommandTarget* target : m_chain)
        if (target && target->HasCommand(id))
            return target;
    return nullptr;
}

bool CommandRouter::Execute(int id)
{
    CommandTarget* handler = Handler(id);
    if (!handler || !QueryState(id).enabled)
        return false;
    handler->OnCommand(id);
    emit CommandExecuted(id);
    UpdateCommands();
    return true;
}

CommandState CommandRouter::QueryState(int id) const
{
    for (CommandTarget* target : m_chain) {
        CommandState state;
        if (target && target->OnUpdateCommand(id, state))
            return state;
    }
    CommandState state;
    state.enabled = Handler(id) != nullptr;
    return state;
}

void CommandRouter::UpdateCommands()
{
    for (const auto& [id, action] : m_actions)
        ApplyState(action, QueryState(id));
}

void CommandRouter::ApplyState(QAction* action, const CommandState& state) const
{
    action->setEnabled(state.enabled);
    if (state.checked && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable())
        action->setChecked(state.checked);
}

void CommandRouter::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, &CommandRouter::UpdateCommands);
}

void CommandRouter::InstallAccelerators(QWidget* window)
{
    QAction* undo = Action(ids::ID_EDIT_UNDO);
    QAction* redo = Action(ids::ID_EDIT_REDO);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    undo->setShortcutContext(Qt::WindowShortcut);
    redo->setShortcutContext(Qt::WindowShortcut);
    window->addAction(undo);
    window->addAction(redo);
}

void CommandRouter::SetIdleInterval(int intervalMs)
{
    if (intervalMs <= 0) {
        m_idleTimer.stop();
        return;
    }
    m_idleTimer.start(intervalMs);
}

// Commands without a string of their own (the recent files) get their texts from their owner.
void CommandRouter::ApplyTexts(QAction* action, int id) const
{
    if (!m_resources.HasString(id))
        return;
    const QString prompt = m_resources.Prompt(id);
    const QString title = m_resources.TooltipTitle(id);
    action->setText(title.isEmpty() ? prompt : title);
    action->setStatusTip(PlainText(prompt));
    action->setToolTip(PlainText(title.isEmpty() ? prompt : title));
}
