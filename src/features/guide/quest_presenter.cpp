/*
 * Builds the quest dialog's content from the player state and reports the player's choice by
 * signals. start must supply the state and the dialog first; until then open does nothing. open
 * draws the current quest, its action button and the buttons for guidance and history, and the
 * history view leads back by calling open again. The static text functions work on a single quest
 * object and touch no members.
 */
#include "features/guide/quest_presenter.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "data/quest_list.h"
#include "data/server_caption.h"
#include "features/guide/guide_look.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>

void quest_presenter::start(std::shared_ptr<GamePlayerState> state, GameNoticeDialog* dialog)
{
    // The state is shared, but the dialog is held by a QPointer, which turns null when the dialog
    // is destroyed; open tests both.
    _state = std::move(state);
    _dialog = dialog;
}

QJsonObject quest_presenter::_current() const
{
    return quest_list::current(_state->game.array("quests"));
}

QString quest_presenter::summary(const QJsonObject& quest)
{
    // One arg() for all: a "%2" in a name from the server must stay as written.
    return QStringLiteral("主线 · %1  %2/%3\n%4")
        .arg(json::text(quest, "name"), QString::number(json::integer(quest, "current", 0)),
             QString::number(json::integer(quest, "target", 1)), json::text(quest, "description"));
}

QString quest_presenter::rewards(const QJsonObject& quest)
{
    // With coins 200 and the reward "银两×200、灵砂×5", the silver part is dropped and the result lists
    // "200银两、灵砂×5".
    static const QString SILVER = QStringLiteral("银两");
    static const QString JOIN = QStringLiteral("、");
    QStringList parts;
    const qint64 coins = json::integer(quest, "coins", 0);
    if (coins > 0) {
        parts << QStringLiteral("%1银两").arg(coins);
    }
    // A reward text that lists the silver again ("银两×200") names it once, by the count.
    for (const QString& part : json::text(quest, "reward").split(JOIN, Qt::SkipEmptyParts)) {
        // Without a positive coin count the silver part stays, since nothing else would mention
        // it.
        if (coins <= 0 || !part.trimmed().startsWith(SILVER)) {
            parts << part;
        }
    }
    return QStringLiteral("奖励：") + parts.join(JOIN);
}

QString quest_presenter::action_caption(const QJsonObject& quest)
{
    // Readiness wins over the action text from the server, so a finished quest shows the claim
    // caption whatever its action says.
    if (guide_look::ready(quest)) {
        return CLAIM_TEXT;
    }
    const QString action = server_caption::shown(json::text(quest, "action"));
    return action.isEmpty() ? QString(GO_TEXT) : action;
}

QString quest_presenter::history_line(const QJsonObject& quest)
{
    QString state;
    // Claimed is tested before locked, so a quest carrying both flags reads as completed.
    if (quest.value("claimed").toBool()) {
        state = QStringLiteral("已完成");
    } else if (quest.value("locked").toBool()) {
        state = QStringLiteral("未解锁");
    } else {
        state = QStringLiteral("%1/%2").arg(QString::number(json::integer(quest, "current", 0)),
                                            QString::number(json::integer(quest, "target", 1)));
    }
    return QStringLiteral("%1 · %2\n%3").arg(json::text(quest, "name"), state, json::text(quest, "description"));
}

void quest_presenter::open()
{
    if (!_state || !_dialog) {
        return;
    }
    QWidget* content = GameDialogContent::new_content();
    const QJsonObject quest = _current();
    if (!quest.isEmpty()) {
        GameDialogContent::add_description(content, summary(quest));
        GameDialogContent::add_description(content, rewards(quest));
        const QString id = json::text(quest, "id");
        // The id is copied into the handler because the quest object is gone once open returns.
        // The dialog closes before the signal, so a receiver that opens a dialog does not have it
        // closed by this handler.
        GameDialogContent::add_action(content, action_caption(quest), [this, id] {
            _dialog->close_notice();
            Q_EMIT go_requested(id);
        });
    } else {
        // No current quest has two causes: an empty snapshot shows the syncing text, a filled one
        // the completed text.
        GameDialogContent::add_description(content, _state->game.is_empty() ? SYNCING_TEXT : COMPLETED_TEXT);
    }
    GameDialogContent::add_action(content, RESUME_TEXT, [this] {
        _dialog->close_notice();
        Q_EMIT guidance_requested();
    });
    GameDialogContent::add_action(content, HISTORY_TEXT, [this] { _show_history(); });
    _dialog->open_content(TITLE, content);
    // Each opening asks for a refresh, including a return from the history, as that button runs
    // open too.
    Q_EMIT _state->refresh_requested();
}

// Reached only through the button that open adds, and so after its test of the state and the
// dialog.
void quest_presenter::_show_history()
{
    QWidget* content = GameDialogContent::new_content();
    for (const QJsonValue& quest : _state->game.array("quests")) {
        GameDialogContent::add_description(content, history_line(quest.toObject()));
    }
    GameDialogContent::add_action(content, BACK_TEXT, [this] { open(); });
    _dialog->open_content(HISTORY_TITLE, content);
}
