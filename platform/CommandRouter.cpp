/*
 * Routes a command id along an ordered chain of targets and keeps one QAction per id in step with
 * what the chain reports. Triggering an action runs Execute, which finds the handler, checks the
 * state, calls the target, emits the signal and refreshes the actions created so far. Router and
 * target point at each other, so adding, removing and destroying have to update both sides.
 * Changes outside a command are gathered by a zero-interval timer into one refresh.
 */
#include "CommandRouter.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "resources/CommandIds.h"

namespace {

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
    m_pendingUpdate.setSingleShot(true);
    m_pendingUpdate.setInterval(0);
    connect(&m_pendingUpdate, &QTimer::timeout, this, &CommandRouter::UpdateCommands);
}

CommandRouter::~CommandRouter()
{
    // Targets may outlive the router; with the pointer cleared, their destructors do not call back
    // into a destroyed object.
    for (const ChainEntry& entry : m_chain)
        entry.target->m_pRouter = nullptr;
}

void CommandRouter::AddTarget(CommandLink link, CommandTarget* target, int order)
{
    // This also covers adding a target again to the same router: it moves to the new place instead
    // of being listed twice.
    if (target->m_pRouter)
        target->m_pRouter->RemoveTarget(target);
    // After every target of an earlier link or a lower order, and after those added before at the same place.
    const auto place = std::find_if(m_chain.begin(), m_chain.end(), [&](const ChainEntry& other) {
        // With View/0, View/5 and Frame/0 in the chain, a new View/0 stops at View/5 and goes in
        // before it. The strict comparisons pass over equal entries, which keeps the order of
        // adding.
        return other.link > link || (other.link == link && other.order > order);
    });
    m_chain.insert(place, ChainEntry{link, order, target});
    target->m_pRouter = this;
}

void CommandRouter::RemoveTarget(CommandTarget* target)
{
    std::erase_if(m_chain, [target](const ChainEntry& entry) { return entry.target == target; });
    if (target->m_pRouter == this)
        target->m_pRouter = nullptr;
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
    // Stored before the state is queried, so an update handler that asks for this same action
    // finds it rather than creating a second one.
    m_actions.emplace(id, action);
    ApplyState(action, QueryState(id));
    return action;
}

CommandTarget* CommandRouter::Handler(int id) const
{
    for (const ChainEntry& entry : m_chain)
        if (entry.target->HasCommand(id))
            return entry.target;
    return nullptr;
}

bool CommandRouter::Execute(int id)
{
    CommandTarget* handler = Handler(id);
    if (!handler || !QueryState(id).enabled)
        return false;
    // The handler is not used after this call, so the command may destroy it; the router is, and
    // must survive.
    handler->OnCommand(id);
    emit CommandExecuted(id);
    UpdateCommands();
    return true;
}

CommandState CommandRouter::QueryState(int id) const
{
    for (const ChainEntry& entry : m_chain) {
        // A fresh state for each target drops whatever a handler wrote before returning false.
        CommandState state;
        if (entry.target->OnUpdateCommand(id, state))
            return state;
    }
    CommandState state;
    state.enabled = Handler(id) != nullptr;
    return state;
}

void CommandRouter::UpdateCommands()
{
    m_pendingUpdate.stop();
    // An update handler may create further actions meanwhile, as inserting into a std::map leaves
    // its iterators valid.
    for (const auto& [id, action] : m_actions)
        ApplyState(action, QueryState(id));
}

void CommandRouter::RequestUpdate()
{
    if (!m_pendingUpdate.isActive())
        m_pendingUpdate.start();
}

void CommandRouter::ApplyState(QAction* action, const CommandState& state) const
{
    action->setEnabled(state.enabled);
    // This comes first because setChecked does nothing on an action that is not checkable.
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
    // The design's Ctrl+Z and Ctrl+Y, and beside them the keys that programs
    // on every desktop share (Ctrl+Shift+Z redoes on Linux).
    const std::pair<int, QList<QKeySequence>> accelerators[] = {
        {ids::ID_EDIT_UNDO, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {ids::ID_EDIT_REDO, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {ids::ID_FILE_NEW, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {ids::ID_FILE_OPEN, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {ids::ID_FILE_SAVE, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {ids::ID_FILE_SAVE_AS, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {ids::ID_FILE_PRINT, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {ids::ID_APP_EXIT, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {ids::ID_HELP, {QKeySequence(Qt::Key_F1)}},
    };
    for (const auto& [id, keys] : accelerators) {
        QAction* action = Action(id);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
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
