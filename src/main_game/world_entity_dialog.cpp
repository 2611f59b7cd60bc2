/*
 * Composes the entity dialog's text from one world entity and wraps it in a dialog column,
 * optionally with a portrait. The text is a snapshot taken at the given server tick. The combat
 * status view works differently: it receives a callback that reads the live stream, so its data
 * can be fetched anew while it is open.
 */
#include "main_game/world_entity_dialog.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/server_ticks.h"
#include "client/world_stream/world_entity.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "data/game_skill_catalog.h"
#include "features/skills/buff_detail_card.h"
#include "features/skills/buff_detail_view.h"
#include "ui/art/profession_portrait.h"
#include "ui/dialogs/game_dialog_content.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {

QString whole(const QJsonValue& value)
{
    return QString::number(checked_number::whole_of(value));
}

QStringList buff_lines(const WorldEntity& entity, qint64 server_tick)
{
    QStringList lines;
    for (const QJsonValue& value : entity.value("buffs").toArray()) {
        const QJsonObject buff = value.toObject();
        // An effect without `expires_tick` shows 0.0 seconds. With three stacks and 4.5 seconds
        // left, the line ends in `×3（4.5秒）`; a missing stack count reads as 1.
        const double left =
            buff.contains("expires_tick")
                ? server_ticks::seconds_until(double(json::integer(buff, "expires_tick")), double(server_tick))
                : 0.0;
        // Passing all the texts to one `arg` call fills them in a single pass, so a percent sign
        // in a server-sent name is not taken for a placeholder.
        lines << QString("%1 ×%2（%3秒）")
                     .arg(json::text(buff, "name", "状态"), QString::number(json::integer(buff, "stacks", 1)),
                          QString::number(left, 'f', 1));
    }
    return lines;
}

QStringList attribute_lines(const WorldEntity& entity)
{
    const QJsonObject attributes = entity.value("attributes").toObject();
    const GameAttributeRules& rules = GameAttributeRules::shared();
    // Health and mana stand in the body's first lines, as current / most.
    static const QStringList SHOWN_ABOVE{"health", "mana"};
    QStringList lines;
    // The rules' definitions set the order and the choice: an attribute the entity carries but the
    // rules don't define is left out.
    for (const QJsonValue& value : rules.definitions()) {
        const QJsonObject definition = value.toObject();
        const QString id = json::text(definition, "id");
        if (attributes.contains(id) && !SHOWN_ABOVE.contains(id)) {
            lines << QString("%1：%2").arg(json::text(definition, "label", id),
                                           rules.format_value(id, attributes.value(id).toDouble()));
        }
    }
    return lines;
}

}  // namespace

QString world_entity_dialog::body(const WorldEntity& entity, qint64 server_tick)
{
    const QJsonObject attributes = entity.value("attributes").toObject();
    const QString realm = entity.realm().isEmpty() ? QStringLiteral("凡人") : entity.realm();
    // Current values are fields of the entity itself, while the maximums come from its
    // `attributes`. The empty last item becomes a blank line once the list is joined.
    QStringList lines{QString("%1  %2").arg(realm, GameWorldActor::state_caption(entity.state())),
                      QString("生命：%1 / %2    真元：%3 / %4")
                          .arg(whole(entity.value("health_current")), whole(attributes.value("health")),
                               whole(entity.value("mana_current")), whole(attributes.value("mana"))),
                      QString()};
    if (!entity.profession().isEmpty()) {
        lines << "职业：" + GameSkillCatalog::shared().profession_name(entity.profession());
    }
    lines += buff_lines(entity, server_tick);
    lines += attribute_lines(entity);
    return lines.join('\n');
}

QWidget* world_entity_dialog::build(const WorldEntity& entity, qint64 server_tick, bool with_portrait)
{
    QWidget* content = GameDialogContent::new_content();
    // The portrait goes in before the description because the column stacks widgets in the order
    // they are added.
    if (with_portrait) {
        auto* portrait = new profession_portrait(content);
        portrait->setObjectName("EntityPortrait");
        portrait->set_profession(entity.profession(), entity.appearance());
        portrait->setFixedHeight(PORTRAIT_HEIGHT);
        content->layout()->addWidget(portrait);
    }
    GameDialogContent::add_description(content, body(entity, server_tick));
    return content;
}

void world_entity_dialog::add_invite(QWidget* content, std::function<void()> invite)
{
    GameDialogContent::add_action(content, INVITE, std::move(invite))->setObjectName("PartyInviteButton");
}

QWidget* world_entity_dialog::combat_status(const GameWorldPresenter& world,
                                            const std::shared_ptr<GamePlayerState>& state, const QString& selected_id)
{
    // Created without a parent, so whoever receives the view must take ownership. `state` must not
    // be null, as it is read below without a check.
    auto* view = new buff_detail_view;
    // The view may outlive the stream. The guarded pointer turns null when the stream is
    // destroyed, and the callback then answers with an empty object.
    const QPointer<GameWorldStream> stream(world.stream);
    view->source = [stream]() -> QJsonValue {
        if (!stream) {
            return QJsonObject();
        }
        return QJsonObject{{"own", stream->entities().value(stream->self_id()).to_json()},
                           {"tick", stream->server_tick()},
                           {"resource_name", json::text(stream->skill_runtime(), "resource_name", "能量")}};
    };
    // Read once here, unlike the values in `source`, so a later change of profession does not
    // reach an open view.
    view->profession_name = GameSkillCatalog::shared().profession_name(state->skills().profession());
    view->selected_id = selected_id;
    view->setup();
    return view;
}
