// The detail column and the cost dock of the workshop in enhance mode, and what both modes
// share: the header, the rules fold, the cost chips and the value texts.
#include "features/equipment/enhancement_page.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "data/game_equipment_quality.h"
#include "features/inventory/item_comparison.h"
#include "features/inventory/owned_item_card.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/ink_panel_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// %1 is the colour of the filled chunk, filled in by bar(). The radius of the chunk is one pixel
// less than the frame's, so it fits inside the 1px border.
const QString BAR_STYLE = QStringLiteral(
    "QProgressBar { background-color: #2c2620; border: 1px solid #6b5a3a; border-radius: 5px; }"
    "QProgressBar::chunk { background-color: %1; border-radius: 4px; }");
const QString FOLD_STYLE = QStringLiteral(
    "QPushButton { color: #b8b09a; background: transparent; border: none; text-align: left; padding: 0; }");
// %1 is the text colour as a name. %2 to %4 are the red, green and blue of the border, passed as
// numbers because rgba() needs them apart to add the alpha of 153.
const QString CHIP_STYLE = QStringLiteral(
    "color: %1; background-color: rgba(44, 38, 32, 220); border: 1px solid rgba(%2, %3, %4, 153);"
    " border-radius: 14px; padding: 4px 12px;");
// %1, the maximum level, is the one placeholder. The other percent signs have no digit after them,
// so arg() leaves them as they are.
const QString ENHANCE_RULES = QStringLiteral(
    "每级增加原始基础属性的 10%，最高 +%1；+5 / +10 / +15 时全部词条效果 +5% / +10% / +15%。\n"
    "+7 起需要玄晶、+13 起需要地髓；失败只消耗材料、等级不变，并累计祝福值，祝福满 100 下次必定成功。");
const QColor CHIP_TEXT{0xec, 0xe4, 0xcf};
constexpr int NAME_SIZE = 26;
constexpr int CHANCE_SIZE = 26;
constexpr int BAR_HEIGHT = 10;
constexpr int FOLD_HEIGHT = 40;
// The blessing bar's range and the threshold for a full blessing; the texts in ENHANCE_RULES and
// _render_odds spell out the same 100, so change them together.
constexpr int BLESSING_MAXIMUM = 100;
constexpr int FULL_CHANCE = 100;
// Bars take an int range; no piece comes near this level.
constexpr qint64 MAX_BAR_LEVEL = 1000;
constexpr double NAME_WHITENING = 0.15;
constexpr double AFFIX_WHITENING = 0.40;

QString colour_style(const QColor& colour)
{
    return QStringLiteral("color: %1; background: transparent;").arg(colour.name());
}

// The parent must not be null. The bar joins the parent's layout if there is one; otherwise the
// caller has to place it.
QProgressBar* bar(int maximum, qint64 value, const QColor& colour, QWidget* parent)
{
    auto* progress = new QProgressBar(parent);
    progress->setTextVisible(false);
    progress->setFixedHeight(BAR_HEIGHT);
    // A QProgressBar with the range 0 to 0 turns into a busy indicator, so the upper end is at
    // least 1.
    progress->setRange(0, std::max(1, maximum));
    // Clamped while still 64 bits wide, so the cast to int can't wrap. A blessing of 120 fills a
    // bar of 100 and goes no further.
    progress->setValue(static_cast<int>(std::clamp<qint64>(value, 0, maximum)));
    progress->setStyleSheet(BAR_STYLE.arg(colour.name()));
    if (parent->layout() != nullptr) {
        parent->layout()->addWidget(progress);
    }
    return progress;
}

// The parent must already have a layout, since the row is added to it. Callers cast the row's
// layout to QHBoxLayout when they need a stretch factor, so the row has to stay horizontal.
QWidget* row_widget(QWidget* parent)
{
    auto* row = new QWidget(parent);
    ink_panel_style::row(row, GameMenuPage::ROW_SPACING);
    parent->layout()->addWidget(row);
    return row;
}

// The value of the stat in the list, the last one when several; the fallback without one.
double value_in(const QJsonArray& modifiers, const QString& stat, double fallback)
{
    // Starting from the fallback lets _render_base_stats pass the current value: a stat that the
    // next level doesn't list then counts as unchanged.
    double value = fallback;
    for (const QJsonValue& entry : modifiers) {
        const QJsonObject modifier = entry.toObject();
        if (json::text(modifier, "stat") == stat) {
            value = json::number(modifier, "value");
        }
    }
    return value;
}

}  // namespace

// Formats with two decimals, trims trailing zeros, then appends the unit. 12.5 goes from "12.50"
// to "12.5", and 3 from "3.00" through "3." to "3".
QString enhancement_page::_stat_value(const QString& stat, double value)
{
    QString text = QString::number(value, 'f', 2);
    // The trimming can't pass the decimal point, so 100 goes from "100.00" to "100." and keeps the
    // zeros of its whole part.
    for (int pass = 0; pass < 2 && text.endsWith('0'); ++pass) {
        text.chop(1);
    }
    if (text.endsWith('.')) {
        text.chop(1);
    }
    // A stat whose definition has no unit counts as a plain number.
    const QString unit = json::text(attribute_rules().definition(stat), "unit", "number");
    if (unit == "number") {
        return text;
    }
    // The value is already in percent and isn't multiplied by 100: 1.5 becomes "1.5%".
    if (unit == "percent") {
        return text + '%';
    }
    if (unit == "speed" || unit == "regen") {
        return text + QStringLiteral("/秒");
    }
    // Units not handled above go to the attribute rules with the raw value; the trimmed text is
    // dropped.
    return attribute_rules().format_value(stat, value);
}

// The label in the modifier is handed to the attribute rules along with the stat id. Affixes and
// reforge candidates use this text too, so they read alike in both modes.
QString enhancement_page::_modifier_text(const QJsonObject& modifier)
{
    const QString stat = json::text(modifier, "stat");
    const QString label = attribute_rules().label(stat, json::text(modifier, "label"));
    return label + QStringLiteral("  +") + _stat_value(stat, json::number(modifier, "value"));
}

QLabel* enhancement_page::_coloured(const QString& text, const QColor& colour, QWidget* parent, int size) const
{
    QLabel* label = _make_label(text, size, parent);
    label->setStyleSheet(colour_style(colour));
    return label;
}

// Rebuilds the detail column and sets the dock for the selected piece and mode. The actions call
// it right after _lock(), so that the new controls are drawn from pending(). Its widgets are
// replaced on each call, so anything that must outlast a render belongs in a page member, as
// _rules_open does.
void enhancement_page::_render_detail()
{
    if (!_built) {
        return;
    }
    _clear_children(_detail);
    // The dock's widgets outlive a render, so they are reset here. A branch below that doesn't
    // enable the main button leaves it disabled, and "keep" appears only when _render_deciding
    // shows it.
    _main->setEnabled(false);
    _main->setText(QStringLiteral("强化"));
    _keep->hide();
    _shortage->hide();
    const QJsonObject piece = _piece();
    if (piece.isEmpty()) {
        QWidget* column = _make_card(_detail);
        _make_label(QStringLiteral("请选择一件装备"), FONT_SIZE, column)->setObjectName("WorkshopEmpty");
        _coloured(QStringLiteral("可在右上角切换“已穿戴”与“背包”。"), MUTED, column);
        _clear_costs(QStringLiteral("暂无强化目标"));
        return;
    }
    const qint64 level = json::integer(piece, "upgrade");
    const QJsonObject quote = json::object(piece, "enhancement");
    // Without a quote the maximum is taken as 10, so the header and the growth bar can still be
    // drawn.
    const qint64 maximum = json::integer(quote, "maximum", 10);
    // Reforge mode shares the header and then takes over both the column and the dock, so none of
    // the enhancement cards below are added.
    if (_reforge_mode) {
        _render_header(piece, QStringLiteral("词条洗练 · +%1").arg(level));
        _render_reforge(piece);
        return;
    }
    // A level above the maximum also counts as maxed. At +7 of 15 the subtitle reads "+7 → +8"; at
    // +15 it reads "+15 · 已满级".
    const bool at_maximum = level >= maximum;
    _render_header(
        piece,
        at_maximum
            ? QStringLiteral("+%1 · 已满级").arg(level)
            : QStringLiteral("+%1 → +%2").arg(QString::number(level), QString::number(checked_number::add(level, 1))));
    // The odds describe the next step, so they are left out when there is no next step or its
    // quote is missing.
    if (!at_maximum && !quote.isEmpty()) {
        _render_odds(quote);
    }
    _render_growth(level, maximum, quote);
    _render_base_stats(piece, at_maximum);
    _render_affixes(piece);
    _render_rules(ENHANCE_RULES.arg(maximum));
    _render_enhance_costs(piece, level, maximum);
}

// Draws the card with the item slot on the left and the name, subtitle and tags on the right. Both
// modes use it, and only the subtitle differs.
void enhancement_page::_render_header(const QJsonObject& piece, const QString& subtitle)
{
    QWidget* column = _make_card(_detail);
    column->setObjectName("WorkshopHeader");
    QWidget* row = row_widget(column);
    auto* slot = new GameMenuItemSlot(row);
    slot->setObjectName("WorkshopHeaderSlot");
    // The slot acts as a plain button that opens the item details, so it must not stay checked
    // after a click.
    slot->setCheckable(false);
    slot->setFocusPolicy(Qt::NoFocus);
    slot->set_minimum_side(HEADER_SLOT_SIDE);
    slot->setFixedSize(HEADER_SLOT_SIDE, HEADER_SLOT_SIDE);
    slot->apply_item(piece);
    slot->setToolTip(QStringLiteral("点击查看完整装备详情"));
    row->layout()->addWidget(slot);
    // The piece is captured by value, because the reference passed in doesn't outlive this call
    // while the click comes later. The details show the piece as it was when the header was drawn.
    connect(slot, &QPushButton::clicked, this, [this, piece] { owned_item_card::show(*this, piece); });
    auto* texts = new QWidget(row);
    ink_panel_style::column(texts, 4);
    // The cast is needed for the stretch factor, which QLayout::addWidget doesn't take. It gives
    // the spare width to the texts and not to the slot.
    static_cast<QHBoxLayout*>(row->layout())->addWidget(texts, 1);
    // A piece without a rank is coloured as rank 1.
    const QColor quality = GameEquipmentQuality::color_for(checked_number::to_int(json::integer(piece, "rank", 1)));
    _coloured(json::text(piece, "name"), workshop_rules::toward_white(quality, NAME_WHITENING), texts, NAME_SIZE)
        ->setObjectName("WorkshopName");
    _coloured(subtitle, GOLD, texts, FONT_SIZE)->setObjectName("WorkshopSubtitle");
    const QString quality_text = GameEquipmentQuality::grade_name(piece);
    const QString where = json::boolean(piece, "equipped") ? QStringLiteral("已穿戴") : QStringLiteral("背包中");
    _coloured(QStringList{quality_text, where, QStringLiteral("点图标看详情")}.join(QStringLiteral(" · ")), MUTED,
              texts)
        ->setObjectName("WorkshopTags");
}

// Shows the chance and, where blessing plays a part, its text and bar. With chance 60, blessing 35
// and gain 10 the text is "祝福值 35 / 100（失败 +10）" over a bar filled to 35.
void enhancement_page::_render_odds(const QJsonObject& quote)
{
    QWidget* column = _make_card(_detail);
    column->setObjectName("WorkshopOdds");
    column->setToolTip(workshop_rules::chance_table_text());
    const qint64 chance = json::integer(quote, "chance");
    const qint64 blessing = json::integer(quote, "blessing");
    const qint64 gain = json::integer(quote, "blessing_gain");
    QWidget* row = row_widget(column);
    QLabel* odds = _coloured(QStringLiteral("成功率 %1%").arg(chance), GOLD, row, CHANCE_SIZE);
    odds->setObjectName("WorkshopChance");
    odds->setWordWrap(false);
    // No blessing stored and none to be gained: the blessing part is left out. A chance of 100
    // gets a line saying the step is certain; a lower one stands alone.
    if (gain <= 0 && blessing <= 0) {
        if (chance >= FULL_CHANCE) {
            _coloured(QStringLiteral("本级必定成功"), GOOD, row)->setObjectName("WorkshopBlessing");
        }
        return;
    }
    auto* blessing_column = new QWidget(row);
    ink_panel_style::column(blessing_column, 4);
    static_cast<QHBoxLayout*>(row->layout())->addWidget(blessing_column, 1);
    // A full blessing changes the colour and adds a line, but the chance above stays the one in
    // the quote.
    const bool full = blessing >= BLESSING_MAXIMUM;
    const QString gain_text = gain > 0 ? QStringLiteral("（失败 +%1）").arg(gain) : QString();
    _coloured(QStringLiteral("祝福值 %1 / 100").arg(blessing) + gain_text, full ? BLESSING_FULL : MUTED,
              blessing_column)
        ->setObjectName("WorkshopBlessing");
    bar(BLESSING_MAXIMUM, blessing, BLESSING_FULL, blessing_column)->setObjectName("WorkshopBlessingBar");
    if (full) {
        _coloured(QStringLiteral("祝福已满：下一次必定成功"), BLESSING_FULL, column)
            ->setObjectName("WorkshopBlessingFull");
    }
}

// Draws the level against the maximum, with the milestone text on the right. At +7 of 15 the bar
// is filled to 7 of 15 parts.
void enhancement_page::_render_growth(qint64 level, qint64 maximum, const QJsonObject& quote)
{
    QWidget* column = _make_card(_detail);
    column->setObjectName("WorkshopGrowth");
    QWidget* row = row_widget(column);
    _make_label(QStringLiteral("强化进度 +%1 / +%2").arg(QString::number(level), QString::number(maximum)),
                SINGLE_LINE_SIZE, row);
    // A quote without a milestone factor passes 1.0 on to the milestone text.
    const QString milestone = workshop_rules::milestone_text(level, maximum, json::number(quote, "milestone", 1.0));
    QLabel* milestone_label = _coloured(milestone, GOLD, row);
    milestone_label->setObjectName("WorkshopMilestone");
    milestone_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the bar is limited to MAX_BAR_LEVEL; the text above shows the maximum as it came.
    bar(static_cast<int>(std::clamp<qint64>(maximum, 1, MAX_BAR_LEVEL)), level, GOLD, column);
}

// One grid line per modifier: label, value, gain. A stat going from 120 to 132 shows "120 → 132"
// and "+12"; at the maximum level it shows "120" alone.
void enhancement_page::_render_base_stats(const QJsonObject& piece, bool at_maximum)
{
    QWidget* column = _make_card(_detail);
    column->setObjectName("WorkshopBaseStats");
    _coloured(QStringLiteral("基础属性"), GOLD, column, FONT_SIZE);
    auto* grid_host = new QWidget(column);
    grid_host->setObjectName("WorkshopStatGrid");
    auto* grid = new QGridLayout(grid_host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(ROW_SPACING);
    // The gains stand right after the values; the spare width goes to an empty column.
    grid->setColumnStretch(3, 1);
    column->layout()->addWidget(grid_host);
    const QJsonArray next = json::array(json::object(piece, "enhancement"), "next");
    int line = 0;
    for (const QJsonValue& entry : json::array(piece, "modifiers")) {
        const QJsonObject modifier = entry.toObject();
        const QString stat = json::text(modifier, "stat");
        const double now = json::number(modifier, "value");
        // Matched by stat id and not by position, so the two lists may differ in order. Without a
        // match "after" equals "now" and the gain stays empty.
        const double after = value_in(next, stat, now);
        const QString label = attribute_rules().label(stat, json::text(modifier, "label"));
        // These labels are made without a parent; adding them to the grid hands them to grid_host,
        // which then owns them.
        grid->addWidget(_make_label(label, SINGLE_LINE_SIZE), line, 0);
        const QString values = at_maximum ? _stat_value(stat, now)
                                          : _stat_value(stat, now) + QStringLiteral(" → ") + _stat_value(stat, after);
        grid->addWidget(_make_label(values, SINGLE_LINE_SIZE), line, 1);
        const QString gain =
            !at_maximum && after > now ? QStringLiteral("+") + _stat_value(stat, after - now) : QString();
        QLabel* gain_label = _make_label(gain, SINGLE_LINE_SIZE);
        gain_label->setStyleSheet(colour_style(GOOD));
        grid->addWidget(gain_label, line, 2);
        ++line;
    }
}

// A piece without affixes gets no card at all, not an empty one.
void enhancement_page::_render_affixes(const QJsonObject& piece)
{
    const QJsonArray affixes = json::array(piece, "affixes");
    if (affixes.isEmpty()) {
        return;
    }
    QWidget* column = _make_card(_detail);
    column->setObjectName("WorkshopAffixes");
    _coloured(QStringLiteral("随机词条"), GOLD, column, FONT_SIZE);
    for (const QJsonValue& entry : affixes) {
        const QJsonObject affix = entry.toObject();
        const QString tag = item_comparison::grade_tag(affix);
        // The space belongs to the tag, so an affix without a grade tag starts directly with its
        // label.
        _coloured((tag.isEmpty() ? QString() : tag + ' ') + _modifier_text(affix),
                  workshop_rules::toward_white(item_comparison::grade_color(affix), AFFIX_WHITENING), column);
    }
}

// Makes only the look of a fold. The caller connects the click, changes the caption and shows or
// hides the part below.
QPushButton* enhancement_page::_make_fold(const QString& caption, QWidget* column) const
{
    QPushButton* fold = _make_button(caption, QSize(0, FOLD_HEIGHT), column);
    fold->setFlat(true);
    fold->setFocusPolicy(Qt::NoFocus);
    fold->setStyleSheet(FOLD_STYLE);
    return fold;
}

void enhancement_page::_render_rules(const QString& text)
{
    QWidget* column = _make_card(_detail);
    column->setObjectName("WorkshopRules");
    QPushButton* fold = _make_fold(QString(), column);
    fold->setObjectName("WorkshopRulesFold");
    QLabel* body = _coloured(text, MUTED, column);
    body->setObjectName("WorkshopRulesText");
    // Caption and visibility both follow _rules_open in one place, so they can't disagree. The
    // flag lives in the page: an opened fold stays open over a new render and a change of mode.
    const auto show = [this, fold, body] {
        fold->setText(_rules_open ? QStringLiteral("收起规则 ▾") : QStringLiteral("查看规则说明 ▸"));
        body->setVisible(_rules_open);
    };
    // Run once before any click, because the fold was made with an empty caption.
    show();
    connect(fold, &QPushButton::clicked, this, [this, show] {
        _rules_open = !_rules_open;
        show();
    });
}

// Fills the dock for the next step. The two early returns leave the main button disabled, as
// _render_detail set it.
void enhancement_page::_render_enhance_costs(const QJsonObject& piece, qint64 level, qint64 maximum)
{
    if (level >= maximum) {
        _clear_costs(QStringLiteral("该装备已达到强化上限"));
        _main->setText(QStringLiteral("已满级"));
        return;
    }
    const QJsonObject quote = json::object(piece, "enhancement");
    if (quote.isEmpty()) {
        _clear_costs(QStringLiteral("正在读取强化数据，请稍候"));
        return;
    }
    const QJsonArray items = _items();
    // Coins come from the wallet while dust is counted in the bag. The materials listed in the
    // quote follow, so the chips keep this order.
    QList<CostEntry> entries{
        {QStringLiteral("银两"), json::integer(state()->currencies, "coin"), json::integer(quote, "coins")},
        {QStringLiteral("灵砂"), workshop_rules::bag_count(items, "dust"), json::integer(quote, "dust")}};
    entries += workshop_rules::material_entries(items, json::object(quote, "materials"));
    const bool short_of = _show_costs(entries);
    // The cost line gets its text even when the chips are shown and the line itself is hidden.
    _cost_line->setText(workshop_rules::cost_line(entries) + (short_of ? '\n' + ENHANCE_SHORTAGE : QString()));
    if (short_of) {
        _show_shortage(ENHANCE_SHORTAGE);
    }
    _main->setText(QStringLiteral("强化至 +%1").arg(checked_number::add(level, 1)));
    // Both conditions matter: pending() keeps a second step from being sent during the lock, and
    // short_of keeps back a step that can't be paid.
    _main->setEnabled(!pending() && !short_of);
}

// Draws a chip for each positive cost and returns whether any of them is lacking. It doesn't touch
// the shortage note, which the caller shows after _render_detail has hidden it.
bool enhancement_page::_show_costs(const QList<CostEntry>& entries)
{
    _clear_children(_chips);
    bool short_of = false;
    int shown = 0;
    for (const CostEntry& entry : entries) {
        // A cost of zero gets no chip and can't cause a shortage. With coins 500 / 800 and dust
        // needing 0, the only chip is "银两 500 / 800".
        if (entry.needed <= 0) {
            continue;
        }
        const bool lacking = entry.short_of();
        short_of = short_of || lacking;
        const QColor border = lacking ? BAD : GOOD;
        auto* chip = new QLabel(
            QStringLiteral("%1 %2 / %3").arg(entry.name, QString::number(entry.held), QString::number(entry.needed)),
            _chips);
        // The number counts the chips shown, not the entries, so the object names have no gaps
        // when an entry is skipped.
        chip->setObjectName(QStringLiteral("WorkshopCostChip%1").arg(shown++));
        // QLabel would otherwise detect rich text by itself; this way a material name is shown
        // literally.
        chip->setTextFormat(Qt::PlainText);
        chip->setStyleSheet(CHIP_STYLE.arg((lacking ? BAD : CHIP_TEXT).name(), QString::number(border.red()),
                                           QString::number(border.green()), QString::number(border.blue())));
        QFont font = chip->font();
        font.setPixelSize(SINGLE_LINE_SIZE);
        chip->setFont(font);
        _chips->layout()->addWidget(chip);
    }
    // Chips and cost line take turns: the line shows only when there is no chip to show.
    _chips->setVisible(shown > 0);
    _cost_line->setVisible(shown == 0);
    return short_of;
}

// Puts a message in place of the costs. It also hides the shortage note, which would make no sense
// without a cost.
void enhancement_page::_clear_costs(const QString& message)
{
    _clear_children(_chips);
    _chips->hide();
    _cost_line->setText(message);
    _cost_line->show();
    _shortage->hide();
}

void enhancement_page::_show_shortage(const QString& note)
{
    _shortage->setText(note);
    _shortage->show();
}
