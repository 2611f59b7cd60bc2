/*
 * Builds the cards of active gongfa skills in two stages, which spreads the cost of creating
 * widgets over several calls. update_cards refreshes the cards that exist and queues the skills
 * that lack one; work_queue then takes skills from the front, builds their cards and fills them
 * through _update. Widgets are kept by skill id, so later visits change texts and icon state in
 * place. update_cards has to run first, because it supplies both the queue and the model that new
 * cards read.
 */
#include "features/skills/skill_gongfa_column.h"

#include "client/state/game_skill_loadout.h"
#include "core/json_helpers.h"
#include "features/skills/game_skill_icon.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/pages/game_menu_page.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QColor skill_gongfa_column::TIER_COLOR{0xe6, 0xc6, 0x7e};
const QColor skill_gongfa_column::UNREAD_COLOR = QColor::fromRgbF(0.66f, 0.66f, 0.64f);

namespace {

const QString MUTED_STYLE = QStringLiteral("color: #9c978a; background: transparent;");

// setStyleSheet replaces the label's whole sheet, so the transparent background is repeated here.
// colour.name() yields #rrggbb, which drops any alpha.
void set_colour(QLabel* label, const QColor& colour)
{
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

}  // namespace

skill_gongfa_column::skill_gongfa_column(GameMenuPage* page, QWidget* parent) : QWidget(parent), _page(page)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(GameMenuPage::CARD_SPACING);
    _page->_make_label(QStringLiteral("功法入门后可装进主动技能栏 · 四层：入门、小成、大成、圆满"), 20, this);
    QLabel* hint = _page->_make_label(
        QStringLiteral("筑基后在青州城或宗门藏经阁，消耗功法残页参悟；功法不能用技能点升级。"), 16, this);
    hint->setStyleSheet(MUTED_STYLE);
}

void skill_gongfa_column::update_cards(GameSkillLoadout* model)
{
    _model = model;
    for (const QJsonValue& entry : model->catalog().skills()) {
        const QJsonObject skill = entry.toObject();
        if (!GameSkillLoadout::is_gongfa(skill) || json::text(skill, "kind") != "active") continue;
        const QString id = json::text(skill, "id");
        if (_cards.contains(id)) {
            _update(id, _cards[id]);
        } else if (std::none_of(_queue.cbegin(), _queue.cend(),
                                [&id](const QJsonObject& queued) { return json::text(queued, "id") == id; })) {
            // A repeated call before the queue has drained finds the id already waiting. Without
            // that test the skill would get two cards on screen, with the hash knowing just the
            // later one.
            _queue.append(skill);
        }
    }
}

int skill_gongfa_column::work_queue()
{
    QElapsedTimer spent;
    spent.start();
    int built = 0;
    // The time is tested before a card, not during it, so one slow card can overrun the budget. If
    // the first takes 3500 microseconds the loop stops at one; if it takes 1000, a second is built
    // and CARDS_PER_SLICE ends the loop.
    while (!_queue.isEmpty() && built < CARDS_PER_SLICE &&
           (built == 0 || spent.nsecsElapsed() / 1000 < SLICE_MICROSECONDS)) {
        _build_card(_queue.takeFirst());
        ++built;
    }
    return built;
}

void skill_gongfa_column::_build_card(const QJsonObject& skill)
{
    const QString id = json::text(skill, "id");
    QWidget* inner = _page->_make_card(this);
    QWidget* row = ink_panel_style::row_in(inner, 12);
    card made;
    made.cell = new GameSkillIcon(row);
    made.cell->setup(_model, id);
    made.cell->set_name_visible(false);
    made.cell->setMinimumSize(GameSkillIcon::MIN_WIDTH, GameSkillIcon::BUTTON_SIDE);
    made.cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->layout()->addWidget(made.cell);
    connect(made.cell, &GameSkillIcon::selected, this, &skill_gongfa_column::details_requested);
    row->layout()->addWidget(_card_text(row, skill, made));
    // _card_text has filled in the status and hint pointers by now, so the stored copy is complete
    // before _update writes through it.
    _cards.insert(id, made);
    _update(id, _cards[id]);
}

QWidget* skill_gongfa_column::_card_text(QWidget* parent, const QJsonObject& skill, card& made)
{
    const QString id = json::text(skill, "id");
    QWidget* text = ink_panel_style::column_in(parent, 6);
    QWidget* head = ink_panel_style::row_in(text, 8);
    _page->_single_line(json::text(skill, "name", id), 24, head);
    made.status = _page->_single_line(QString(), 20, head);
    static_cast<QHBoxLayout*>(head->layout())->addStretch(1);
    _page->_make_label(json::text(skill, "description"), 20, text);
    QWidget* footer = ink_panel_style::row_in(text, 8);
    QWidget* notes = ink_panel_style::column_in(footer, 2);
    const QString cooldown = json::to_text(skill.value("cooldown"), QStringLiteral("0"));
    _page->_single_line(QStringLiteral("主动 · 冷却 %1 秒").arg(cooldown), 18, notes);
    made.hint = _page->_single_line(QString(), 16, notes);
    made.hint->setStyleSheet(MUTED_STYLE);
    QPushButton* details = _page->_make_button(QStringLiteral("详情"), QSize(88, 48), footer);
    details->setFixedSize(88, 48);
    connect(details, &QPushButton::clicked, this, [this, id] { Q_EMIT details_requested(id); });
    return text;
}

// Tier 0 shows the plain tier name in the unread colour; tier 2 adds " · 2/4层". Slots count from 0
// and a negative one means not equipped, so slot 0 reads 主动栏1.
void skill_gongfa_column::_update(const QString& skill_id, card& shown)
{
    if (_model == nullptr) return;
    const int tier = _model->level(skill_id);
    QString status = GameSkillLoadout::gongfa_tier_name(tier);
    if (tier > 0) status += QStringLiteral(" · %1/4层").arg(tier);
    shown.status->setText(status);
    set_colour(shown.status, tier > 0 ? TIER_COLOR : UNREAD_COLOR);
    const int slot = _model->location(skill_id);
    shown.hint->setText(tier == 0   ? QStringLiteral("前往藏经阁参悟")
                        : slot >= 0 ? QStringLiteral("已装配 · 主动栏%1").arg(slot + 1)
                                    : QStringLiteral("可在详情中装配到主动栏"));
    // Cards outlive a change of model, so the icon is pointed at the current one before it
    // redraws.
    shown.cell->set_model(_model);
    shown.cell->refresh_state();
}

// An id without a card, including one still queued, yields a default card with null labels and so
// an empty string.
QString skill_gongfa_column::status_text(const QString& skill_id) const
{
    const card found = _cards.value(skill_id);
    return found.status != nullptr ? found.status->text() : QString();
}

QString skill_gongfa_column::hint_text(const QString& skill_id) const
{
    const card found = _cards.value(skill_id);
    return found.hint != nullptr ? found.hint->text() : QString();
}
