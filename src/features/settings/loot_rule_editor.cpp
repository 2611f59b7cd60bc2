/*
 * Shows the rule draft as a column of cards with at most one open form, and passes user actions on
 * to it. A button calls a method here, the draft carries out the change, and _render() rebuilds
 * the cards from the draft and emits draft_changed. The widgets hold no rule data of their own
 * that outlives a rebuild. Toggling a switch changes the draft and emits the signal without
 * rebuilding.
 */
#include "features/settings/loot_rule_editor.h"

#include "features/settings/settings_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

loot_rule_editor::loot_rule_editor(QWidget* parent) : QWidget(parent)
{
    setObjectName("LootRuleEditor");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(settings_style::SPACING);
    _master = settings_style::toggle(QStringLiteral("掉落规则总开关"), this);
    _master->setObjectName("LootMaster");
    connect(_master, &QCheckBox::toggled, this, [this](bool on) {
        _draft.set_master(on);
        Q_EMIT draft_changed();
    });
    column->addWidget(_master);
    column->addWidget(settings_style::note(
        QStringLiteral("从上往下匹配，第一条命中即生效。未命中照常拾取；银两、灵石与修为始终直接入账。"), this));
    _count = settings_style::text(QString(), this);
    _count->setObjectName("LootCount");
    column->addWidget(_count);
    _list = new QVBoxLayout();
    _list->setSpacing(settings_style::SPACING);
    column->addLayout(_list);
    auto* row = new QHBoxLayout();
    _add = settings_style::button(QStringLiteral("＋添加规则"), this);
    _add->setObjectName("LootAdd");
    connect(_add, &QPushButton::clicked, this, &loot_rule_editor::add_rule);
    auto* clear = settings_style::button(QStringLiteral("清空规则"), this);
    clear->setObjectName("LootClear");
    connect(clear, &QPushButton::clicked, this, &loot_rule_editor::clear_rules);
    row->addWidget(_add);
    row->addWidget(clear);
    column->addLayout(row);
    column->addWidget(settings_style::note(
        QStringLiteral("仅处理新掉落。自动分解始终保护地 / 天品质、强化和洗练装备、空装备栏及战力更高的装备。"
                       "离线期间按同样规则分解，其余物品汇总至离线邮件。"),
        this));
    // Comes last because _render() uses _count, _add and _list.
    _render();
}

void loot_rule_editor::set_master(bool on)
{
    if (on != _draft.master()) {
        _master->setChecked(on);  // its toggled handler records it and raises draft_changed
    }
}

void loot_rule_editor::load_settings(const QJsonObject& values)
{
    _draft.load(values);
    // Without the blocker the toggled handler would emit draft_changed before the cards match the
    // loaded rules. _render() emits it once they do.
    const QSignalBlocker quiet(_master);
    _master->setChecked(_draft.master());
    _render();
}

void loot_rule_editor::add_rule()
{
    const bool was_on = _draft.master();
    if (!_draft.add()) {
        return;
    }
    if (!was_on) {
        const QSignalBlocker quiet(_master);
        _master->setChecked(true);
        Q_EMIT draft_changed();
    }
    _render();
}

void loot_rule_editor::copy_rule(int index)
{
    if (_draft.copy(index)) {
        _render();
    }
}

void loot_rule_editor::move_rule(int index, int step)
{
    if (_draft.move(index, step)) {
        _render();
    }
}

void loot_rule_editor::remove_rule(int index)
{
    if (_draft.remove(index)) {
        _render();
    }
}

void loot_rule_editor::clear_rules()
{
    _draft.clear();
    _render();
}

void loot_rule_editor::edit_rule(int index)
{
    if (_draft.toggle_form(index)) {
        _render();
    }
}

// Does nothing without an open form. The rule is a copy, so it has to be written back with
// set_rule(). Only fields that reshape the form cause a rebuild; for the others the widgets stay
// in place.
void loot_rule_editor::choose(const QString& field, const QJsonValue& value)
{
    if (!_draft.form_open()) {
        return;
    }
    QJsonObject rule = _draft.rule(_draft.open_index());
    loot_rule::choose(rule, field, value);
    _draft.set_rule(_draft.open_index(), rule);
    if (loot_rule::reshapes_form(field)) {
        _render_soon();
    }
}

void loot_rule_editor::_render_soon()
{
    // The list that was just chosen from is rebuilt too; it must finish its own event first.
    if (_render_queued) {
        return;
    }
    _render_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Several requests before the event loop runs share one rebuild. The flag is cleared
            // first, so a request raised during _render() can queue another. With this as the
            // context object, Qt drops the call if the editor is destroyed before it runs.
            _render_queued = false;
            _render();
        },
        Qt::QueuedConnection);
}

void loot_rule_editor::_render()
{
    _count->setText(QStringLiteral("已配置 %1 / %2 条 · 编辑后点击底部保存")
                        .arg(QString::number(_draft.size()), QString::number(MAX_RULES)));
    _add->setEnabled(!_draft.full());
    if (_cards) {
        // The old cards may contain the button whose click is still being handled, as when LootUp
        // calls move_rule(), so they cannot be deleted at once. Hiding them takes them out of view
        // until deleteLater() runs.
        _cards->hide();
        _cards->deleteLater();
    }
    _cards = new QWidget(this);
    auto* column = new QVBoxLayout(_cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(settings_style::SPACING);
    if (_draft.size() == 0) {
        column->addWidget(settings_style::note(QStringLiteral("暂无规则，所有物品照常收取。"), _cards));
    }
    for (int index = 0; index < _draft.size(); ++index) {
        column->addWidget(_card(index));
    }
    _form = _draft.form_open() ? _build_form(_draft.open_index()) : nullptr;
    if (_form) {
        column->addWidget(_form);
    }
    _list->addWidget(_cards);
    // Every rebuild ends here, so list changes need no signal of their own.
    Q_EMIT draft_changed();
}

// The card is a child of _cards and goes away with it. Its handlers capture the index by value,
// which stays right because a change to the list's order or length is followed by a rebuild.
QWidget* loot_rule_editor::_card(int index)
{
    const QJsonObject rule = _draft.rule(index);
    auto* card = new QWidget(_cards);
    card->setObjectName(QStringLiteral("LootCard%1").arg(index));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    auto* toggle = settings_style::toggle(loot_rule::title(rule, index + 1), card);
    toggle->setObjectName("LootRuleSwitch");
    // Set before the connection is made, so that building a card does not count as an edit.
    toggle->setChecked(loot_rule::enabled(rule));
    connect(toggle, &QCheckBox::toggled, this, [this, index](bool on) {
        // Reads the rule again instead of using the copy taken when the card was built; that copy
        // would undo form edits made since.
        QJsonObject changed = _draft.rule(index);
        changed.insert("enabled", on);
        _draft.set_rule(index, changed);
        Q_EMIT draft_changed();
    });
    column->addWidget(toggle);
    auto* summary = settings_style::text(loot_rule::summary(rule), card);
    summary->setObjectName("LootSummary");
    column->addWidget(summary);
    auto* row = new QHBoxLayout();
    // Captures by reference, which is fine for a helper used only inside this call. The actions
    // passed to it outlive the call and therefore capture by value.
    const auto add = [&](const char* name, const QString& caption, bool enabled, auto action) {
        auto* button = settings_style::button(caption, card);
        button->setObjectName(name);
        button->setEnabled(enabled);
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
    };
    // With three rules, the first card cannot move up and the third cannot move down. LootCopy is
    // disabled once the draft is full, at 12 rules.
    add("LootUp", QStringLiteral("上移"), index > 0, [this, index] { move_rule(index, -1); });
    add("LootDown", QStringLiteral("下移"), index + 1 < _draft.size(), [this, index] { move_rule(index, 1); });
    add("LootCopy", QStringLiteral("复制"), !_draft.full(), [this, index] { copy_rule(index); });
    add("LootEdit", QStringLiteral("编辑"), true, [this, index] { edit_rule(index); });
    add("LootRemove", QStringLiteral("删除"), true, [this, index] { remove_rule(index); });
    column->addLayout(row);
    column->addWidget(settings_style::divider(card));
    return card;
}
