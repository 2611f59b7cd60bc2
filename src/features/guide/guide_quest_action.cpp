/*
 * Carries out one press on a quest by telling the host what to open, send or show. Control enters
 * at run, which closes the open dialog and first tries to claim; otherwise the quest id picks the
 * branch. Gear ids go through gear_step, which searches the item records for a weapon, and field
 * ids through field_step, which asks the host for positions. No state is kept between calls, so
 * the outcome rests on the arrays passed in and the host's answers.
 */
#include "features/guide/guide_quest_action.h"

#include "core/json_helpers.h"
#include "features/guide/guide_action_host.h"
#include "features/guide/guide_look.h"
#include "features/guide/guide_texts.h"

#include <QJsonObject>

namespace {

// Gives the first quest with this id, or an empty object, which claimable then turns down.
QJsonObject quest_of(const QJsonArray& quests, const QString& id)
{
    for (const QJsonValue& quest : quests) {
        if (json::text(quest.toObject(), "id") == id) return quest.toObject();
    }
    return {};
}

bool claimable(const QJsonObject& quest)
{
    // The emptiness test matters because an empty object reads as neither claimed nor locked and
    // would go on to the ready check.
    return !quest.isEmpty() && !quest.value("claimed").toBool() && !quest.value("locked").toBool() &&
           guide_look::ready(quest);
}

bool holds_weapon(const QJsonArray& items)
{
    for (const QJsonValue& item : items) {
        const QJsonObject record = item.toObject();
        // The id test also accepts a novice_weapon record whose slot is not "weapon".
        if (json::text(record, "slot") == QLatin1String("weapon") ||
            json::text(record, "id") == QLatin1String("novice_weapon")) {
            return true;
        }
    }
    return false;
}

QJsonObject worn_weapon(const QJsonArray& items)
{
    for (const QJsonValue& item : items) {
        const QJsonObject record = item.toObject();
        if (json::text(record, "slot") == QLatin1String("weapon") && record.value("equipped").toBool()) return record;
    }
    return {};
}

void gear_step(const QString& id, const QJsonArray& items, guide_action_host& host)
{
    // Only guide_equip is sent to the mailbox; guide_upgrade and craft open the bag even when it
    // holds no weapon.
    if (id == QLatin1String("guide_equip") && !holds_weapon(items)) {
        host.open_mailbox();
        host.show_tip(guide_texts::MAILBOX_TIP);
        return;
    }
    host.open_bag_on_weapon();
    if (id == QLatin1String("guide_upgrade")) {
        const QJsonObject weapon = worn_weapon(items);
        // Without an equipped weapon the bag stays as the only thing opened.
        if (!weapon.isEmpty()) host.open_weapon_card(weapon);
    }
}

void field_step(const QString& id, guide_action_host& host)
{
    host.back_to_field();
    if (id == QLatin1String("guide_move")) {
        const QPointF on_screen = host.guide_screen_position();
        // On screen means both coordinates lie within 0 to 1, edges included: x = 1.0 is still on
        // screen, x = 1.2 is not.
        const bool off_screen = on_screen.x() < 0 || on_screen.x() > 1 || on_screen.y() < 0 || on_screen.y() > 1;
        const std::optional<QPointF> point = host.guide_point();
        // Walking needs both an off-screen position and a known point; failing either, the player
        // gets the tip for the current orientation.
        if (off_screen && point) {
            host.walk_to(*point);
            host.show_tip(guide_texts::WALKING_TIP);
        } else {
            host.show_tip(host.landscape() ? guide_texts::RING_TIP_LANDSCAPE : guide_texts::RING_TIP_PORTRAIT);
        }
    } else if (id == QLatin1String("guide_auto") || id == QLatin1String("guide_depart")) {
        host.show_tip(guide_texts::AUTO_TIP);
    }
}

}  // namespace

void guide_quest_action::run(const QString& quest_id, const QJsonArray& quests, const QJsonArray& items,
                             guide_action_host& host, Origin origin)
{
    // Closing comes before the branches because the last one opens the quest dialog, which a later
    // close would shut again.
    host.close_dialog();
    if (claimable(quest_of(quests, quest_id))) {
        host.send_intent({{"kind", "quest"}, {"id", quest_id}, {"quantity", 1}});
        return;
    }
    static const QStringList GEAR{"guide_equip", "guide_upgrade", "craft"};
    static const QStringList FIELD{"guide_move", "guide_auto", "guide_depart", "hunt5", "hunt20", "hunt100"};
    if (quest_id == QLatin1String("guide_profession")) {
        host.show_skill_status();
    } else if (GEAR.contains(quest_id)) {
        gear_step(quest_id, items, host);
    } else if (quest_id == QLatin1String("guide_skill")) {
        host.open_skills();
    } else if (FIELD.contains(quest_id)) {
        field_step(quest_id, host);
    } else if (origin == Origin::QUEST_DIALOG) {
        host.show_tip(guide_texts::OWN_STEP_TIP);
    } else {
        host.open_quest_dialog();
    }
}
