/*
 * Decides from the game snapshot whether a welfare reward is waiting, and shows or hides the dot
 * on a given button.
 */
#include "features/activities/reward_dots.h"

#include "core/json_helpers.h"
#include "data/game_snapshot.h"
#include "features/activities/reward_dot.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

bool reward_dots::signin_waiting(const QJsonObject& signin)
{
    return json::boolean(signin, "open") && !json::boolean(signin, "claimed_today") &&
           json::integer(signin, "days") < SIGNIN_DAYS;
}

bool reward_dots::launch_signin(const GameSnapshot& game)
{
    const QJsonValue section = game.value(QStringLiteral("launch_signin"));
    if (!section.isObject()) {
        return false;
    }
    const QJsonObject signin = section.toObject();
    // The page draws no launch card without rewards, so a dot would lead to nothing.
    return !json::array(signin, "rewards").isEmpty() && signin_waiting(signin);
}

bool reward_dots::daily_signin(const GameSnapshot& game)
{
    // The first entry with this id decides; later ones are not looked at.
    for (const QJsonValue& entry : game.array(QStringLiteral("activities"))) {
        const QJsonObject activity = entry.toObject();
        if (entry.isObject() && json::text(activity, "id") == QLatin1String("signin")) {
            return !json::boolean(activity, "claimed") && !json::boolean(activity, "locked");
        }
    }
    return false;
}

bool reward_dots::welfare(const GameSnapshot& game)
{
    return launch_signin(game) || daily_signin(game);
}

bool reward_dots::any(const GameSnapshot& game)
{
    return welfare(game);
}

void reward_dots::set_dot(QWidget* button, bool visible)
{
    if (button == nullptr) {
        return;
    }
    // An empty name matches any, so the type alone finds the dot. The search stops at direct
    // children, so a dot on a nested widget isn't taken for this button's own.
    auto* dot = button->findChild<reward_dot*>(QString(), Qt::FindDirectChildrenOnly);
    if (dot == nullptr && !visible) {
        return;
    }
    if (dot == nullptr) {
        dot = new reward_dot(button);
        dot->setObjectName(DOT_NAME);
    }
    // An existing dot is hidden rather than deleted, and is reused next time. A new one needs this
    // call as well, since a child added to a visible parent starts out hidden.
    dot->setVisible(visible);
}
