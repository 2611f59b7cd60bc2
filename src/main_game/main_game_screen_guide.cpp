#include "main_game/main_game_screen.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/guide/guide_quest_action.h"
#include "main_game/guide/screen_guide_actions.h"
#include "ui/parts/quest_presenter_hook.h"
#include "ui/parts/tutorial_guide_hook.h"

// The quest action of the play screen: the portrait quest button, the landscape feature
// `quest` and the quest dialog's action button.

void main_game_screen::_follow_quest()
{
    if (!_can_interact()) {
        return;
    }
    const QJsonObject quest = _guide->current();
    if (quest.isEmpty()) {
        _quests->open();
    } else {
        _guide_action(json::text(quest, "id"));
    }
}

void main_game_screen::_guide_action(const QString& quest_id, bool from_dialog)
{
    using Origin = guide_quest_action::Origin;
    screen_guide_actions host(this, _quests);
    guide_quest_action::run(quest_id, _state->game.array("quests"), _state->game.array("items"), host,
                            from_dialog ? Origin::QUEST_DIALOG : Origin::QUEST_BUTTON);
}
