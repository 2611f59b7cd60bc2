#pragma once

#include "client/state/game_player_state.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The social presenter as the play screen sees it: started with the player model, the modal
// dialog, the toast function, the interaction gate and the nearby-players list. While its
// summon or follow popup is open the side sheet takes no input. This base keeps the context,
// shows no dialog of its own and passes dialog actions straight on as social commands.
class social_presenter_hook : public QObject {
    Q_OBJECT
public:
    struct Context {
        std::shared_ptr<GamePlayerState> state;
        GameNoticeDialog* dialog = nullptr;
        std::function<void(const QString&)> toast;
        std::function<bool()> gate;
        std::function<QJsonArray()> nearby_players;
    };

    using QObject::QObject;

    virtual void start(const Context& context) { _context = context; }
    virtual bool summon_open() const { return false; }
    // The party management dialog "队伍管理" on a tab (0 the party, 1 finding one), with a
    // member selected; only while the gate is open. The base has no dialog to show.
    virtual void show_team(int tab = 0, const QString& member_id = {})
    {
        Q_UNUSED(tab);
        Q_UNUSED(member_id);
    }
    // "查找队伍" opens the second tab, any other caption the first; "创建队伍" then asks the
    // server for a new party.
    virtual void show_team_action(const QString& caption)
    {
        show_team(caption == QStringLiteral("查找队伍") ? 1 : 0);
        if (caption == QStringLiteral("创建队伍") && _context.state) {
            Q_EMIT _context.state->social_requested({{"type", "party_create"}});
        }
    }
    virtual void show_party_member(const QString& member_id) { show_team(0, member_id); }
    // The screen is leaving: drop what is open and listen no more.
    virtual void dispose() {}
    // A social action of a dialog ({type, target_id}): raised as a social command of the
    // player model, and the modal dialog closes.
    virtual void social_action(const QJsonObject& action)
    {
        if (_context.state) {
            Q_EMIT _context.state->social_requested(action);
        }
        if (_context.dialog) {
            _context.dialog->close_notice();
        }
    }

protected:
    // The one copy of the context: a presenter built on this base reads and clears it here.
    Context _context;
};
