/*
 * Runs the panel's server reads as coroutines and puts their replies on screen. A lookup lists
 * candidates, choosing one reads its overview, and that overview supplies the deduct picker's
 * items. Lookup and overview share _lookup_serial, so a newer search, choice or keystroke makes
 * older replies void. After each await the code first checks that the panel still exists, then
 * that it was not dismissed, and only then touches the widgets.
 */
#include "client/game_admin_api.h"
#include "client/transport/api_result.h"
#include "core/json_helpers.h"
#include "features/admin/gm_item_picker.h"
#include "features/admin/gm_panel.h"
#include "features/admin/gm_texts.h"
#include "ui/kit/deferred_rebuild.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* UNLOADED_ITEMS = "先在上方选中目标，显示其背包道具";

QString message_or(const QJsonObject& result, const QString& fallback)
{
    const QString message = ApiResult::message(result);
    return message.isEmpty() ? fallback : message;
}

}  // namespace

QList<QPushButton*> gm_panel::candidates() const
{
    return _candidate_box->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
}

// A null colour clears the label's own style, so the panel's QLabel colour applies again.
void gm_panel::_set_info(const QString& text, const char* colour)
{
    _info->setText(text);
    _info->setStyleSheet(colour ? QString("color: %1;").arg(colour) : QString());
}

// A candidate's own press clears them.
void gm_panel::_clear_candidates()
{
    // Release is deferred because the pressed button is still emitting clicked, and its lambda
    // owns the name that _choose_target goes on using after this call.
    for (QPushButton* candidate : candidates()) {
        deferred_rebuild::release(candidate);
    }
}

// Flag, data and deduct items belong to one target and are dropped together, so no item of the
// former target stays on offer.
void gm_panel::_forget_overview()
{
    _overview_loaded = false;
    _overview = {};
    _deduct_picker->set_source({}, UNLOADED_ITEMS);
}

void gm_panel::_lookup_target()
{
    const QString text = _target_input->text().trimmed();
    if (text.isEmpty()) {
        _set_info("请输入角色名（可只输入一部分）", nullptr);
        return;
    }
    _set_info("正在查找…", nullptr);
    // Each request takes a new number. If lookup 4 is waiting when lookup 5 starts, the reply to 4
    // no longer matches and is dropped.
    _run_lookup(text, ++_lookup_serial);
}

// The text is taken by value, since a reference could dangle once the coroutine suspends.
QCoro::Task<void> gm_panel::_run_lookup(QString text, int serial)
{
    QPointer<gm_panel> self(this);
    const QJsonObject result = co_await _session->admin_players(text);
    // The order matters: self guards the member reads after it, and the rights check comes last so
    // that an outdated reply is not examined.
    if (!self || _gone || serial != _lookup_serial || _refused_rights(result)) {
        co_return;
    }
    _clear_candidates();
    if (!ApiResult::ok(result)) {
        _set_info(message_or(result, "查找失败"), nullptr);
        co_return;
    }
    const QJsonArray players = ApiResult::data(result).toArray();
    if (players.isEmpty()) {
        _set_info(QString("没有找到名字包含「%1」的角色").arg(text), nullptr);
        co_return;
    }
    _set_info(QString("找到 %1 个角色，点选设为目标").arg(players.size()), nullptr);
    for (int index = 0; index < players.size(); ++index) {
        const QJsonObject player = players[index].toObject();
        auto* button = new QPushButton(gm_texts::candidate_caption(player), _candidate_box);
        const QString name = json::text(player, "name");
        connect(button, &QPushButton::clicked, this, [this, name] { _choose_target(name); });
        // Fills row by row: with three columns, index 4 lands in row 1, column 1.
        _candidate_layout->addWidget(button, index / CANDIDATE_COLUMNS, index % CANDIDATE_COLUMNS);
    }
    const QString first = json::text(players.first().toObject(), "name");
    // A sole result is chosen even when the typed text is only part of its name; among several,
    // the first is chosen if it equals the text exactly.
    if (players.size() == 1 || first == text) {
        _choose_target(first);
    }
}

// Drops the old overview before asking for the new one, so overview_loaded() stays false until the
// reply arrives. The new serial also voids a lookup still waiting.
void gm_panel::_choose_target(const QString& name)
{
    _setting_target = true;
    _target_input->setText(name);
    _setting_target = false;
    _forget_overview();
    _edited();
    _clear_candidates();
    _set_info(QString("正在读取「%1」的概况…").arg(name), nullptr);
    _read_overview(name, ++_lookup_serial);
}

QCoro::Task<void> gm_panel::_read_overview(QString name, int serial)
{
    QPointer<gm_panel> self(this);
    const QJsonObject result = co_await _session->admin_target(name);
    if (!self || _gone || serial != _lookup_serial || _refused_rights(result)) {
        co_return;
    }
    const QJsonValue reply = ApiResult::data(result);
    // A successful reply without an object counts as a missing target.
    if (!ApiResult::ok(result) || !reply.isObject()) {
        _set_info(message_or(result, "目标角色不存在"), WARN_COLOUR);
        _forget_overview();
        _update_submit();
        co_return;
    }
    _overview = reply.toObject();
    _overview_loaded = true;
    _set_info(gm_texts::overview_lines(_overview).join('\n'), GOOD_COLOUR);
    _deduct_picker->set_source(json::array(_overview, "items"), "目标背包没有可扣除的叠加道具");
    _edited();
}

void gm_panel::_target_typed()
{
    if (_setting_target) {
        return;
    }
    // What was typed is a search, not a choice: the next action needs a target read again.
    ++_lookup_serial;
    _forget_overview();
    _edited();
}

// Takes no serial, because the catalog does not depend on the target.
QCoro::Task<void> gm_panel::_read_catalog()
{
    QPointer<gm_panel> self(this);
    const QJsonObject result = co_await _session->admin_catalog();
    if (!self || _gone || _refused_rights(result)) {
        co_return;
    }
    const QJsonValue reply = ApiResult::data(result);
    if (!ApiResult::ok(result) || !reply.isArray()) {
        const QString text = QString("道具列表读取失败：%1（重新打开面板可重试）").arg(ApiResult::message(result));
        _grant_picker->set_source({}, text);
        _attach_picker->set_source({}, text);
        co_return;
    }
    QJsonArray attachable;
    for (const QJsonValue& value : reply.toArray()) {
        const QJsonObject item = value.toObject();
        // An item must pass both tests, so equipment is left out whatever its category. The grant
        // picker still receives the full list.
        if (json::text(item, "kind") != "equipment" && json::integer(item, "category") != 1) {
            attachable.append(item);
        }
    }
    _grant_picker->set_source(reply.toArray(), "正在读取道具列表…");
    _attach_picker->set_source(attachable, "正在读取道具列表…");
}

void gm_panel::_set_history(const QList<std::pair<QString, const char*>>& lines)
{
    // takeAt hands over the layout item but not its widget, so both are deleted here.
    while (QLayoutItem* item = _history_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& [text, colour] : lines) {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(QString("color: %1; font-size: 16px;").arg(colour));
        _history_layout->addWidget(label);
    }
}

QCoro::Task<void> gm_panel::_read_history()
{
    // Runs before the first suspension, so the panel needs no existence check yet.
    _set_history({{"正在读取…", GREY_COLOUR}});
    QPointer<gm_panel> self(this);
    const QJsonObject result = co_await _session->admin_history();
    if (!self || _gone || _refused_rights(result)) {
        co_return;
    }
    if (!ApiResult::ok(result)) {
        _set_history({{"操作记录读取失败：" + ApiResult::message(result), WARN_COLOUR}});
        co_return;
    }
    const QJsonArray rows = ApiResult::data(result).toArray();
    QList<std::pair<QString, const char*>> lines;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        lines.append({gm_texts::history_line(row), gm_texts::history_row_warns(row) ? WARN_COLOUR : GREY_COLOUR});
    }
    // Without this line an empty history would leave a blank page.
    if (lines.isEmpty()) {
        lines.emplace_back(QStringLiteral("暂无操作记录"), GREY_COLOUR);
    }
    _set_history(lines);
}
