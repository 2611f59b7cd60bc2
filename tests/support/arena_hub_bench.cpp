/*
 * Hosts the activities page and records the commands and notices it raises. Tests push data in by
 * writing a state field and emitting its signal, then letting the host settle before they look at
 * widgets or recordings.
 */
#include "support/arena_hub_bench.h"

#include "client/state/game_player_state.h"
#include "features/activities/activities_page.h"

#include <QPushButton>

ArenaHubBench::ArenaHubBench(QSize size) : host(size)
{
    // Connected before the page is created, so commands sent while it is being built or hosted are
    // recorded too.
    QObject::connect(host.state.get(), &GamePlayerState::social_requested, host.state.get(),
                     [this](const QJsonObject& command) { commands.append(command); });
    page = host.host(new activities_page);
    QObject::connect(page, &GameMenuPage::notice_requested, page, [this](const QString& title, const QString& body) {
        notices.append({title, body});
    });
}

void ArenaHubBench::set_board(const QJsonObject& board)
{
    // The signal carries no data, so the field must hold the new board before listeners are told
    // to read it.
    host.state->arena_board = board;
    Q_EMIT host.state->arena_board_changed();
    host.settle();
}

void ArenaHubBench::set_arena(const QJsonObject& status)
{
    host.state->arena = status;
    Q_EMIT host.state->arena_changed();
    host.settle();
}

void ArenaHubBench::set_reports(const QJsonObject& reports)
{
    host.state->arena_reports = reports;
    Q_EMIT host.state->arena_reports_changed();
    host.settle();
}

void ArenaHubBench::open_arena(const QString& mode)
{
    page->_select_hub_name(QStringLiteral("竞技"));
    page->_select_arena_mode(mode);
    host.settle();
    // Clears what opening the hub sent, so a test sees only later commands. Notices are kept.
    commands.clear();
}

QPushButton* ArenaHubBench::button(const QString& name) const
{
    return find<QPushButton>(name);
}

QList<QString> ArenaHubBench::command_types() const
{
    QList<QString> types;
    for (const QJsonObject& command : commands) {
        types.append(command.value("type").toString());
    }
    return types;
}
