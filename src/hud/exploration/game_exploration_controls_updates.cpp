// The data side of the landscape HUD: what the play screen hands it from world frames, the
// chat, the game snapshot and the skill runtime, shown in the left column, the tracker, the
// map column and the chat strip. These run on every frame: texts are written only on change.
#include "client/state/game_settings.h"
#include "client/world_stream/world_entity.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/server_caption.h"
#include "hud/circular_minimap.h"
#include "hud/exploration/exploration_colours.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/game_exploration_controls.h"
#include "hud/header_avatar.h"
#include "ui/kit/hud_bar.h"
#include "ui/text/hud_rich_line.h"
#include "ui/text/hud_text.h"
#include "world/actors/combat_identity.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

using exploration_colours::GOLD;
using exploration_colours::MUTED;
using exploration_colours::TEXT;

constexpr int CHAT_FONT_DEFAULT = 18;
constexpr int CHAT_FONT_MIN = 14;
constexpr int CHAT_FONT_MAX = 26;
// Pixels added to the font size for the minimum height of a chat row: size 18 gives a row of at
// least 24.
constexpr int CHAT_LINE_ROOM = 6;
constexpr int RESOURCE_MAX = 100;

// The nearest whole number's text, held to 64 bits whatever the world sends.
QString whole(double value)
{
    return QString::number(checked_number::rounded(value));
}

// Compares against the full text held by the element, so a call on every frame with the same words
// leaves it untouched.
void set_text(hud_text* text, const QString& shown)
{
    if (text->full_text() != shown) text->set_full_text(shown);
}

// set_colors takes fill and outline together, so the present outline is handed back unchanged.
void set_color(hud_text* text, const QColor& color)
{
    if (text->fill_color() != color) text->set_colors(color, text->outline_color(), text->outline_size());
}

// A bar of whole numbers: the value held inside its range, which a progress bar needs.
void fill_bar(hud_bar* bar, double maximum, double value)
{
    // The range is set before the value, and the value is clamped to the new top. A maximum of 0
    // becomes 1, so the range is never empty; a value of 130 against a maximum of 100 fills the
    // bar at 100.
    const int top = std::max(1, checked_number::rounded<int>(maximum));
    if (bar->maximum() != top) bar->setRange(0, top);
    bar->setValue(std::clamp(checked_number::rounded<int>(value), 0, top));
}

// Read again at each call, so a changed setting shows at the next chat update. Without settings,
// or with a value that is no whole number, the size is 18; a stored 40 comes out as 26 and a
// stored 10 as 14.
int chat_font_size()
{
    const GameSettings* settings = GameSettings::instance();
    const int size =
        settings == nullptr ? CHAT_FONT_DEFAULT : settings->values().value("chat_font_size").toInt(CHAT_FONT_DEFAULT);
    return std::clamp(size, CHAT_FONT_MIN, CHAT_FONT_MAX);
}

}  // namespace

void GameExplorationControls::update_character(const WorldEntity& own, const QString& fallback_name,
                                               const QString& fallback_realm)
{
    // The presence of the key decides, not its content: a realm sent empty stays empty, while a
    // missing one takes the fallback. The chosen realm also stands in for an empty title below.
    const QString realm = own.contains(QStringLiteral("realm")) ? own.realm() : fallback_realm;
    header_avatar::apply(_avatar, own.profession(), own.appearance(), realm);
    set_text(_name, own.name().isEmpty() ? fallback_name : own.name());
    set_color(_name, combat_identity::player_name_color(own, true));
    set_text(_title, own.title().isEmpty() ? realm : own.title());
    const QJsonObject attributes = own.value(QStringLiteral("attributes")).toObject();
    const double health = json::number(attributes, "health");
    const double mana = json::number(attributes, "mana");
    // A bar needs a maximum of at least 1, so a missing attribute counts as 1 here. The texts
    // below use the numbers read above, without that floor.
    fill_bar(_health, std::max(1.0, attributes.value("health").toDouble(1.0)), own.health_current());
    fill_bar(_mana, std::max(1.0, attributes.value("mana").toDouble(1.0)),
             own.value(QStringLiteral("mana_current")).toDouble(0.0));
    // Kept for update_resource, which writes its line from these two and is not given mana itself.
    // The current figure is the bar's own value, already rounded and clamped.
    _mana_now = _mana->value();
    _mana_max = mana;
    QString numbers = QStringLiteral("—");
    if (!own.is_empty()) {
        // The current figure comes from the bar, so it never passes the bar's maximum: 250 health
        // with a maximum of 200 reads "200 / 200". An empty entity keeps the dash.
        numbers = QStringLiteral("%1 / %2").arg(QString::number(_health->value()), whole(health));
        if (own.shield() > 0) numbers += QStringLiteral("  盾%1").arg(whole(own.shield()));
    }
    set_text(_health->caption(13), numbers);
    const QString mana_tip = QStringLiteral("真元 %1 / %2").arg(QString::number(_mana_now), whole(mana));
    if (_mana->toolTip() != mana_tip) _mana->setToolTip(mana_tip);
    fill_bar(_resource, RESOURCE_MAX, own.value(QStringLiteral("resource")).toDouble(0.0));
}

// An empty name means there is no resource to show: the bar hides and the line gives mana with its
// maximum. With a name, the line gives the resource and the current mana only. The bar stops at
// 100 but the text does not, so a value of 120 fills the bar and still reads 120.
void GameExplorationControls::update_resource(const QString& name, double value)
{
    _resource->setVisible(!name.isEmpty());
    if (!name.isEmpty()) fill_bar(_resource, RESOURCE_MAX, value);
    set_text(_resource_line,
             name.isEmpty() ? QStringLiteral("真元 %1 / %2").arg(QString::number(_mana_now), whole(_mana_max))
                            : QStringLiteral("%1 %2 · 真元 %3").arg(name, whole(value), QString::number(_mana_now)));
}

void GameExplorationControls::update_map(const QJsonObject& map, const QJsonObject& position)
{
    set_text(_coordinates,
             QStringLiteral("%1, %2").arg(whole(json::number(position, "x")), whole(json::number(position, "y"))));
    // The map is compared by content, so an equal map arriving in a new object does not set the
    // minimap's data again.
    if (_minimap->map_data() != map) _minimap->set_map_data(map);
}

void GameExplorationControls::update_minimap(const QJsonObject& map, const QJsonObject& own,
                                             const QHash<QString, WorldEntity>& entities,
                                             const QSet<QString>& party_ids)
{
    _minimap->update_view(map, own, entities, party_ids);
}

// The last three lines fill the strip from the top; the channel does not matter here.
void GameExplorationControls::update_chat(const QStringList& lines, const QString& channel)
{
    Q_UNUSED(channel);
    // With three rows, five lines start at index 2, and three or fewer start at 0.
    const QStringList last = lines.mid(std::max<qsizetype>(0, lines.size() - CHAT_LINES));
    const int size = chat_font_size();
    for (int index = 0; index < CHAT_LINES; ++index) {
        hud_rich_line* line = _chat_lines.at(index);
        line->set_pixel_size(size);
        line->setMinimumHeight(size + CHAT_LINE_ROOM);
        QString markup;
        if (index < last.size()) {
            markup = last.at(index);
            // A line break would make one message taller than its row. The replacement works on a
            // copy, so the caller's list keeps its breaks.
            markup.replace(QLatin1Char('\n'), QLatin1Char(' '));
        } else if (lines.isEmpty() && index == CHAT_LINES - 1) {
            // The hint stands in the bottom row, and only while there is no chat at all. Other
            // rows without a line get empty markup, which clears what they showed before.
            markup = QStringLiteral("[color=%1]点击展开聊天[/color]").arg(MUTED.name());
        }
        line->set_markup(markup);
    }
}

// Shows the first record not yet claimed and stops there, so the order of the array decides which
// quest is tracked.
void GameExplorationControls::update_quest(const QJsonArray& quests)
{
    exploration_hud_button* quest = tracked_quest();
    if (quest == nullptr) return;
    for (const QJsonValue& value : quests) {
        const QJsonObject record = value.toObject();
        if (record.value("claimed").toBool(false)) continue;
        const qint64 current = checked_number::rounded(json::number(record, "current"));
        const qint64 target = checked_number::rounded(json::number(record, "target"));
        // Progress beyond the target counts as ready too: 5 of 3 offers the reward just as 3 of 3
        // does. Being ready takes precedence over the action named by the server.
        const bool ready = current >= target;
        const QString named = server_caption::shown(json::text(record, "action"));
        const QString action = ready             ? QStringLiteral("领取奖励")
                               : named.isEmpty() ? QStringLiteral("查看任务")
                                                 : named;
        // All four values go in with one arg call, so a "%2" inside a quest name stays as text and
        // is not filled in by a later value.
        const QString text =
            QStringLiteral("%1  %2/%3\n%4 ›")
                .arg(json::text(record, "name"), QString::number(current), QString::number(target), action);
        if (quest->text() != text) quest->setText(text);
        const QColor& color = ready ? GOLD : TEXT;
        if (quest->text_color() != color) quest->set_text_colors(color, color);
        return;
    }
    // Reached when every record is claimed, and also when the array is empty.
    const QString done = QStringLiteral("主线已完成\n参与每日历练 ›");
    if (quest->text() != done) quest->setText(done);
}
