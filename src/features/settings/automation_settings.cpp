/*
 * Shows one page of the automation settings, combat or loot, and keeps it in step with the player
 * state. Each game change runs _sync, which loads the server's record into the controls unless
 * unsaved edits stand in the way. The baseline is what the controls held after the last load, and
 * edits are judged against it. A save sends the whole record through game_requested and then waits
 * for either a changed record or a final failure with the same request id.
 */
#include "features/settings/automation_settings.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/settings/automation_record.h"
#include "features/settings/loot_rule_editor.h"
#include "features/settings/settings_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString automation_settings::SAVE_COMBAT = QStringLiteral("保存挂机设置");
const QString automation_settings::SAVE_LOOT = QStringLiteral("保存掉落设置");

// Without a state the page is just a note: no footer is built and nothing is connected, which is
// why save and edited_values test _state first. Otherwise the footer must be in place before _sync
// runs, since that uses _save without a check.
automation_settings::automation_settings(std::shared_ptr<GamePlayerState> state, bool loot_page, QWidget* parent)
    : QWidget(parent), _state(std::move(state)), _loot_page(loot_page)
{
    setObjectName(loot_page ? "LootAutomation" : "CombatAutomation");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(settings_style::SPACING);
    if (!_state) {
        column->addWidget(settings_style::note(QStringLiteral("进入角色后可调整挂机规则。"), this));
        return;
    }
    if (loot_page) {
        _build_loot(column);
    } else {
        _build_combat(column);
    }
    _add_footer(column);
    connect(_state.get(), &GamePlayerState::game_changed, this, &automation_settings::_sync);
    connect(_state.get(), &GamePlayerState::carried_items_changed, this, &automation_settings::_refresh_potions);
    connect(_state.get(), &GamePlayerState::game_failed, this, &automation_settings::_on_failed);
    _sync();
}

void automation_settings::_build_loot(QVBoxLayout* column)
{
    _editor = new loot_rule_editor(this);
    // Connected before the footer exists, so _refresh_status has to cope with a status label that
    // is not there yet.
    connect(_editor, &loot_rule_editor::draft_changed, this, &automation_settings::_refresh_status);
    column->addWidget(_editor);
}

void automation_settings::_add_footer(QVBoxLayout* column)
{
    _status = settings_style::text(QString(), this);
    _status->setObjectName("AutomationStatus");
    column->addWidget(_status);
    if (_loot_page) {
        _enable = settings_style::button(QStringLiteral("启用并保存掉落规则"), this);
        _enable->setObjectName("AutomationEnableSave");
        connect(_enable, &QPushButton::clicked, this, &automation_settings::enable_and_save);
        column->addWidget(_enable);
    }
    _save = settings_style::button(_loot_page ? SAVE_LOOT : SAVE_COMBAT, this);
    _save->setObjectName("AutomationSave");
    connect(_save, &QPushButton::clicked, this, &automation_settings::save);
    column->addWidget(_save);
}

QJsonObject automation_settings::_section() const
{
    return _state->game.object("automation");
}

// Tells a record that has not arrived from one that is merely empty; _section alone would not show
// the difference.
bool automation_settings::_has_record() const
{
    return _state->game.value("automation").isObject();
}

QJsonObject automation_settings::edited_values() const
{
    return _state ? automation_record::page_values(_control_values(), _loot_page) : QJsonObject();
}

// Decides whether the server's record may replace what is on screen. Suppose the baseline radius
// is 700 and the player saves 500. A snapshot still holding 700 leaves the edit alone; one holding
// 500 differs from the baseline, ends the wait and is loaded. With no save pending, edits stay
// unless the incoming record already equals them.
void automation_settings::_sync()
{
    if (!_loot_page) {
        _refresh_potions();
    }
    if (!_has_record()) {
        _save->setEnabled(false);
        _refresh_status();
        return;
    }
    const QJsonObject values = automation_record::server_values(_section());
    if (_loaded) {
        const QJsonObject edited = edited_values();
        const QJsonObject incoming = automation_record::page_values(values, _loot_page);
        if (_committing && incoming != _baseline) {
            _committing = false;  // the echo of our save: it replaces whatever is on screen
        } else if (edited != _baseline && edited != incoming) {
            return;  // unsaved edits stay; the server's change is not shown over them
        }
    }
    _apply(values);
    _loaded = true;
    // Read back from the controls and not copied from the record, so a value that a control shows
    // differently is not mistaken for an edit.
    _baseline = edited_values();
    _save->setEnabled(true);
    _refresh_status();
}

// Starts from the server's current record and lays just this page's keys over it, so saving combat
// settings sends the loot settings back as the server holds them, and the reverse.
void automation_settings::save()
{
    if (!_state || !_loaded || !_save->isEnabled()) {
        return;
    }
    QJsonObject values = automation_record::server_values(_section());
    const QJsonObject edits = _control_values();
    for (const QString& key : automation_record::page_keys(_loot_page)) {
        values.insert(key, edits.value(key));
    }
    // The flag and the id are set before the signal, because a directly connected receiver could
    // answer before the emit returns.
    _committing = true;
    _request_id = json::random_hex(REQUEST_ID_BYTES);
    Q_EMIT _state->game_requested(
        {{"kind", "automation"}, {"automation", automation_record::wire(values)}, {"request_id", _request_id}});
}

void automation_settings::enable_and_save()
{
    if (!_loaded || !_editor) {
        return;
    }
    // The switch has to be set first, since save reads its values from the controls.
    _editor->set_master(true);
    save();
}

// The baseline and the controls are left as they are, so after a failure the edits still count as
// unsaved and can be sent again.
void automation_settings::_on_failed(const QString& request_id, const QString&, bool final)
{
    // Without this the next record that differs from the baseline (the other page's save,
    // another device) would pass for our echo and wipe the edits the server never took. A
    // failure the sender retries, or another request's, is no answer to our save.
    if (final && _committing && request_id == _request_id) {
        _committing = false;
        _refresh_status();
    }
}

void automation_settings::_refresh_status()
{
    if (!_status) {
        return;
    }
    if (!_loaded) {
        _status->setText(QStringLiteral("正在读取服务器设置，读取完成后才能保存。"));
        _status->setStyleSheet("color: white;");
        if (_enable) {
            _enable->hide();
        }
        return;
    }
    const bool is_dirty = dirty();
    QString text = _page_status();
    if (is_dirty) {
        text = QStringLiteral("● 有未保存的修改，点击下方“%1”后生效。").arg(_save->text()) + "\n" + text;
    }
    _status->setText(text);
    _status->setStyleSheet(
        QStringLiteral("color: %1;").arg(QLatin1StringView(is_dirty ? settings_style::DIRTY_COLOUR : "white")));
}

// Besides choosing the text, this shows or hides the enable button. It appears when the master
// switch is off and at least one rule is enabled, the case in which one press makes the draft take
// effect.
QString automation_settings::_page_status() const
{
    if (!_loot_page) {
        return QStringLiteral("保存后用于自动战斗。跟随时协助队长的目标；仅普攻开关仍有效。");
    }
    const int enabled = _editor->draft().enabled_count();
    _enable->setVisible(!_editor->master() && enabled > 0);
    if (!_editor->master()) {
        return QStringLiteral("规则未启用：总开关关闭，保存后仍按默认方式拾取。");
    }
    if (enabled == 0) {
        return QStringLiteral("没有启用的规则，当前仍按默认方式拾取。");
    }
    return QStringLiteral("将启用 %1 条规则；保存后按从上到下的顺序处理新掉落，离线同样生效。").arg(enabled);
}
