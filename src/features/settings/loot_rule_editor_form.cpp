/*
 * Builds the form for the open loot rule from one list or text field per property. List choices go
 * back through choose(), while typed text is written straight into the draft. The rows shown
 * depend on the rule's kind and the entries on its kind and action.
 */
#include "core/json_helpers.h"
#include "features/settings/loot_rule_editor.h"
#include "features/settings/settings_style.h"
#include "ui/text/code_point_limit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The index must be the draft's open index: heading, kind and action come from index, but the
// field builders read and write the rule at open_index().
QWidget* loot_rule_editor::_build_form(int index)
{
    const QJsonObject rule = _draft.rule(index);
    auto* form = new QWidget(_cards);
    form->setObjectName("LootForm");
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(settings_style::SPACING / 2);
    column->addWidget(settings_style::heading(QStringLiteral("编辑第 %1 条规则").arg(index + 1), form));
    _add_input(column, QStringLiteral("规则名称"), "name", loot_rule::NAME_LIMIT);
    _add_list(column, QStringLiteral("物品类型"), "kind", loot_rule::KINDS);
    const QString kind = json::text(rule, "kind");
    const QString action = json::text(rule, "action");
    _add_list(column, QStringLiteral("执行操作"), "action", loot_rule::actions_for(kind));
    _add_list(column, QStringLiteral("最低品质"), "min_rank", loot_rule::ranks_for(action));
    _add_list(column, QStringLiteral("最高品质"), "max_rank", loot_rule::ranks_for(action));
    _add_list(column, QStringLiteral("绑定状态"), "binding", loot_rule::BINDINGS);
    _add_input(column, QStringLiteral("名称包含（留空不限）"), "name_contains", loot_rule::NAME_CONTAINS_LIMIT);
    if (kind == "equipment") {
        _add_list(column, QStringLiteral("装备部位"), "slot", loot_rule::SLOTS);
        _add_list(column, QStringLiteral("装备境界"), "realm", loot_rule::REALMS);
        _add_list(column, QStringLiteral("最少随机词条数"), "min_affixes", loot_rule::affix_counts());
        _add_list(column, QStringLiteral("最多随机词条数"), "max_affixes", loot_rule::affix_counts());
        _add_list(column, QStringLiteral("必须包含随机词条"), "stat", loot_rule::STATS);
    }
    column->addWidget(settings_style::note(QStringLiteral("以上条件需要同时满足。"), form));
    auto* fold = settings_style::button(QStringLiteral("收起编辑"), form);
    fold->setObjectName("LootFold");
    // The form closes first, so the render finds no open rule. The clicked button belongs to the
    // cards being replaced, so _render must not delete them on the spot.
    connect(fold, &QPushButton::clicked, this, [this] {
        _draft.close_form();
        _render();
    });
    column->addWidget(fold);
    return form;
}

void loot_rule_editor::_add_list(QVBoxLayout* column, const QString& caption, const QString& field,
                                 const loot_rule::Choices& choices)
{
    QWidget* form = column->parentWidget();
    column->addWidget(settings_style::text(caption, form));
    auto* list = new QComboBox(form);
    list->setObjectName("LootList_" + field);
    const QJsonValue current = _draft.rule(_draft.open_index()).value(field);
    int shown = 0;  // a value no entry offers shows the first entry, and the rule keeps it
    for (int row = 0; row < choices.size(); ++row) {
        list->addItem(choices.at(row).caption);
        // Values are compared as text, so a stored number 2 matches an entry whose value is 2.
        if (json::to_text(choices.at(row).value) == json::to_text(current, QStringLiteral("\x01"))) {
            shown = row;
        }
    }
    list->setCurrentIndex(shown);
    // The signal comes only from a pick by the user, so showing an entry writes nothing. The
    // choices are copied because the lambda outlives the reference parameter.
    connect(list, &QComboBox::activated, this, [this, field, choices](int row) {
        if (row >= 0 && row < choices.size()) {
            choose(field, choices.at(row).value);
        }
    });
    column->addWidget(list);
}

void loot_rule_editor::_add_input(QVBoxLayout* column, const QString& caption, const QString& field, int limit)
{
    QWidget* form = column->parentWidget();
    column->addWidget(settings_style::text(caption, form));
    auto* input = new QLineEdit(form);
    input->setObjectName("LootInput_" + field);
    code_point_limit::apply(input, limit);
    // Filled before textChanged is connected below, so opening the form does not write to the
    // draft.
    input->setText(json::text(_draft.rule(_draft.open_index()), field));
    connect(input, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        // The rule is read again on each change; a copy kept from building the form would undo
        // later edits to its other fields.
        QJsonObject rule = _draft.rule(_draft.open_index());
        rule.insert(field, text);
        _draft.set_rule(_draft.open_index(), rule);
    });
    // Confirming only leaves the field.
    connect(input, &QLineEdit::returnPressed, input, &QWidget::clearFocus);
    column->addWidget(input);
}
