// The workshop's 洗练 mode: choosing an affix and paying for a reroll (choosing), picking one
// of the server's candidates or keeping the old affix (deciding), refining the chosen affix
// and recasting the piece's effect. Which state a piece is in is the server's reforge
// progress; the page keeps only the chosen affix.
#include "features/equipment/enhancement_page.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "features/inventory/item_comparison.h"
#include "ui/kit/ink_panel_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Room kept below the last revealed part: the rest of its card.
constexpr int REVEAL_MARGIN = 24;

// %1 is the text colour as a name; %2 to %4 are the same colour in numbers, for the faded text of
// a disabled button. The last rule keeps the chosen affix marked while the lock or a pending
// choice disables the buttons.
const QString CHOICE_STYLE = QStringLiteral(
    "QPushButton { color: %1; background-color: #3b3024; border: 1px solid #a8874f; border-radius: 10px;"
    " padding: 0 14px; text-align: left; }"
    "QPushButton:checked { background-color: #6a5234; border-color: #e0b86a; }"
    "QPushButton:disabled { color: rgba(%2, %3, %4, 150); border-color: #5c4a30; }"
    "QPushButton:checked:disabled { background-color: #4e3e2a; }");
// The hint and these rules say the cost "doubles" every 5 rerolls, while the shown cost
// rises by one base cost every 5 (workshop_rules::reroll_factor). Both are kept as they are:
// the texts are the server's wording and the shown cost is only a preview of its charge.
const QString REFORGE_RULES = QStringLiteral(
    "每次洗练给出 3 个候选（按本职业价值加权，T 级随装备品质），可任选其一或保留原词条；不再永久锁定词条。\n"
    "同一条词条连续洗练每 5 次费用翻倍，最高 5 倍；地、天品每次另需玄晶。精炼只在原 T "
    "级区间内重掷数值，结果只升不降。");
const QString PREVIEW_CLOSED = QStringLiteral("查看这一条可能洗出的属性与范围 ▸");
const QString PREVIEW_OPEN = QStringLiteral("收起属性范围 ▾");
constexpr int CHOICE_HEIGHT = 56;
// For captions holding a line break: the action on the first line, its price on the second.
constexpr int TWO_LINE_HEIGHT = 80;
constexpr double CHOICE_WHITENING = 0.45;

QString choice_style(const QColor& colour)
{
    return CHOICE_STYLE.arg(colour.name(), QString::number(colour.red()), QString::number(colour.green()),
                            QString::number(colour.blue()));
}

// Affixes and candidates get their colour here, so equal grades look the same in both lists.
QColor choice_colour(const QJsonObject& affix)
{
    return workshop_rules::toward_white(item_comparison::grade_color(affix), CHOICE_WHITENING);
}

}  // namespace

// Draws one of three states: a pending result to decide on, nothing that can be rerolled, or the
// choice of an affix and its reroll. A pending result is tested first and so wins even when the
// quote lists no eligible affix.
void enhancement_page::_render_reforge(const QJsonObject& piece)
{
    const QJsonObject quote = json::object(piece, "reforge_quote");
    const QJsonObject progress = json::object(piece, "reforge");
    // Must come first: the roll count, the checked button, the preview and the costs below all
    // read the index. It is settled anew on each render, as the piece or its progress may have
    // changed since the last one.
    _affix_index = workshop_rules::chosen_affix(_affix_index, quote, progress);
    const qint64 rolls = workshop_rules::roll_count(_affix_index, progress);
    const bool deciding = workshop_rules::has_pending(progress);
    QWidget* column = _make_card(_detail);
    column->setObjectName("ReforgeAffixes");
    // Without an eligible affix there is nothing to choose, so the prompt is left out. With 3
    // rolls on the chosen affix it reads "已洗 3 次".
    if (!json::array(quote, "eligible").isEmpty()) {
        const QString count = rolls > 0 ? QStringLiteral("（这一条已洗 %1 次，每 5 次费用翻倍）").arg(rolls)
                                        : QStringLiteral("（可任选，同一条连续洗练费用递增）");
        _coloured(QStringLiteral("① 选择要洗练的词条") + count, GOLD, column)->setObjectName("ReforgeHint");
    }
    _render_affix_list(column, piece, quote, deciding);
    if (deciding) {
        _render_deciding(piece, progress);
    } else if (json::array(quote, "eligible").isEmpty()) {
        _coloured(QStringLiteral("该装备没有可洗练的随机词条。基础属性与特殊固定词条不能洗练。"), MUTED, column)
            ->setObjectName("ReforgeNothing");
        _clear_costs(QStringLiteral("无可洗练词条"));
        // Only the caption changes; the button stays disabled from the reset in _render_detail.
        _main->setText(QStringLiteral("无法洗练"));
    } else {
        _render_choosing(piece, quote, rolls);
    }
}

// Lists the affixes with a mark for those that can be rerolled. Fixed ones are shown too, but
// disabled.
void enhancement_page::_render_affix_list(QWidget* column, const QJsonObject& piece, const QJsonObject& quote,
                                          bool deciding)
{
    const QJsonArray eligible = json::array(quote, "eligible");
    const QJsonArray affixes = json::array(piece, "affixes");
    for (int index = 0; index < affixes.size(); ++index) {
        const QJsonObject affix = affixes.at(index).toObject();
        // The index is the position in the piece's own affix list. The quote's lists and the
        // affix_index of an intent use the same numbering, so the list must not be sorted or
        // filtered here.
        const bool open = workshop_rules::lists_index(eligible, index);
        const QString tag = item_comparison::grade_tag(affix);
        const QString caption = (tag.isEmpty() ? QString() : tag + QStringLiteral("  ")) + _modifier_text(affix) +
                                (open ? QStringLiteral("      可洗练") : QStringLiteral("      固定"));
        QPushButton* button = _make_button(caption, QSize(0, CHOICE_HEIGHT), column);
        button->setObjectName(QStringLiteral("ReforgeAffix%1").arg(index));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(true);
        button->setChecked(index == _affix_index);
        button->setStyleSheet(choice_style(choice_colour(affix)));
        // While a result is pending the choice is frozen, because the candidates belong to the
        // affix that was rerolled.
        button->setEnabled(open && !pending() && !deciding);
        // A click on a checkable button toggles it, even the chosen one. _select_affix redraws the
        // list, so the mark is set again from _affix_index.
        connect(button, &QPushButton::clicked, this, [this, index] { _select_affix(index); });
    }
}

// The choice is what the player came for: once the detail is laid out (its scroll range set
// anew, or at the end of the frame when the range stays), it scrolls the candidates into view,
// down to the part given, rather than leave the last of them under the dock.
void enhancement_page::_reveal_when_laid_out(QWidget* part)
{
    // Weak pointers, because a new render may remove the part before the end of the frame; the
    // deferred call then does nothing.
    const QPointer<QWidget> shown(part);
    const auto reveal = [scroll = QPointer<QScrollArea>(_detail_scroll), shown] {
        if (scroll && shown) {
            scroll->ensureWidgetVisible(shown, 0, REVEAL_MARGIN);
        }
    };
    // With the part as context, the connection ends when the part is destroyed. If this and the
    // deferred call both run, the second finds the part in view already.
    connect(_detail_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, part, reveal, Qt::SingleShotConnection);
    FrameClock::instance().defer_to_frame_end(reveal);
}

// Shows the old affix and the candidates, and turns the dock into "take the first" and "keep". The
// reroll is already paid, so no costs are shown.
void enhancement_page::_render_deciding(const QJsonObject& piece, const QJsonObject& progress)
{
    QWidget* column = _make_card(_detail);
    column->setObjectName("ReforgeDeciding");
    _coloured(QStringLiteral("② 从 3 个候选中选一个替换，或保留原词条"), GOLD, column);
    // An index outside the array yields an undefined value and thus an empty object, not a crash.
    const QJsonObject original = json::array(piece, "affixes").at(_affix_index).toObject();
    _make_label(QStringLiteral("原词条：") + _modifier_text(original), SINGLE_LINE_SIZE, column)
        ->setObjectName("ReforgeOriginal");
    const QJsonArray candidates = workshop_rules::candidates(progress);
    for (int index = 0; index < candidates.size(); ++index) {
        const QJsonObject candidate = candidates.at(index).toObject();
        // One substitution, so a stat id holding "%3" stays as it is.
        const QString caption =
            QStringLiteral("候选%1   %2  %3")
                .arg(QString::number(index + 1), item_comparison::grade_tag(candidate), _modifier_text(candidate));
        QPushButton* button = _make_button(caption, QSize(0, CHOICE_HEIGHT), column);
        button->setObjectName(QStringLiteral("ReforgeChoice%1").arg(index));
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(choice_style(choice_colour(candidate)));
        button->setEnabled(!pending());
        // Captions count from 1 and choices from 0: the button "候选3" sends choice 2.
        connect(button, &QPushButton::clicked, this, [this, index] { _resolve_reforge(true, index); });
    }
    QLabel* note = _coloured(QStringLiteral("保留原词条也不会退还本次洗练消耗。"), MUTED, column);
    note->setObjectName("ReforgeKeepNote");
    // The note is the last part of the card, so bringing it into view takes the scroll past the
    // candidates above it.
    _reveal_when_laid_out(note);
    _clear_costs(QStringLiteral("本次已结算 · 选择结果不再消耗材料"));
    // Matches _start_reforge, which accepts candidate 0 when a result is pending. Change both
    // together.
    _main->setText(QStringLiteral("替换为候选1"));
    _main->setEnabled(!pending());
    // The one place where "keep" is shown; the next render hides it again unless it ends up here.
    _keep->show();
    _keep->setEnabled(!pending());
}

// The first three calls add to the detail column in this order from top to bottom; the last one
// fills the dock.
void enhancement_page::_render_choosing(const QJsonObject& piece, const QJsonObject& quote, qint64 rolls)
{
    _render_preview(quote);
    _render_refine(piece, quote);
    _render_rules(REFORGE_RULES);
    _render_reroll_cost(quote, rolls);
}

void enhancement_page::_render_preview(const QJsonObject& quote)
{
    QWidget* column = _make_card(_detail);
    column->setObjectName("ReforgePreview");
    QPushButton* fold = _make_fold(PREVIEW_CLOSED, column);
    fold->setObjectName("ReforgePreviewFold");
    auto* ranges = new QWidget(column);
    ranges->setObjectName("ReforgeRanges");
    ink_panel_style::column(ranges, CARD_SPACING / 2);
    column->layout()->addWidget(ranges);
    ranges->hide();
    // The options are keyed by the affix index written as text: for affix 2 the key is "2".
    // Without that key the array is empty and the fold opens on nothing.
    const QJsonArray options = json::object(quote, "options").value(QString::number(_affix_index)).toArray();
    // Filled on the first tap only: most players never open it.
    connect(fold, &QPushButton::clicked, this, [this, fold, ranges, options, filled = false, open = false]() mutable {
        if (!filled) {
            filled = true;
            for (const QJsonValue& entry : options) {
                const QJsonObject option = entry.toObject();
                const QString stat = json::text(option, "stat");
                _detail_row(ranges, attribute_rules().label(stat, json::text(option, "label")),
                            _stat_value(stat, json::number(option, "minimum")) + QStringLiteral("～") +
                                _stat_value(stat, json::number(option, "maximum")));
            }
        }
        open = !open;
        ranges->setVisible(open);
        fold->setText(open ? PREVIEW_OPEN : PREVIEW_CLOSED);
    });
}

// Adds up to two buttons in one row: refining the chosen affix and recasting the effect. They
// depend on separate parts of the quote, so either may appear alone; with neither the row is left
// out.
void enhancement_page::_render_refine(const QJsonObject& piece, const QJsonObject& quote)
{
    const bool refinable = workshop_rules::lists_index(json::array(quote, "refinable"), _affix_index);
    const QJsonObject effect_cost = json::object(quote, "effect_cost");
    if (!refinable && effect_cost.isEmpty()) {
        return;
    }
    auto* row = new QWidget(_detail);
    row->setObjectName("ReforgeRefineRow");
    ink_panel_style::row(row, ROW_SPACING);
    _detail->layout()->addWidget(row);
    const QJsonArray items = _items();
    const qint64 spirit = json::integer(state()->currencies, "spirit");
    if (refinable) {
        // A quote that doesn't name the amount counts as 1, so the button never asks for no marrow
        // at all by omission.
        const qint64 marrow = json::integer(json::object(quote, "refine_cost"), "earth_marrow", 1);
        const qint64 price = json::integer(quote, "refine_spirit");
        QPushButton* refine = _make_button(
            QStringLiteral("精炼此条\n地髓 %1 · 灵石 %2").arg(QString::number(marrow), QString::number(price)),
            QSize(0, TWO_LINE_HEIGHT), row);
        refine->setObjectName("RefineAffix");
        refine->setFocusPolicy(Qt::NoFocus);
        refine->setToolTip(QStringLiteral("在原 T 级区间内重掷数值，只升不降"));
        // Both prices must be covered, and an exact amount is enough: 2 marrow and 500 spirit pay
        // for a price of 2 and 500.
        refine->setEnabled(!pending() && workshop_rules::bag_count(items, "earth_marrow") >= marrow && spirit >= price);
        connect(refine, &QPushButton::clicked, this, [this] { _workshop_intent(QStringLiteral("refine"), true); });
    }
    if (!effect_cost.isEmpty()) {
        const qint64 stone = json::integer(effect_cost, "heaven_stone", 1);
        const qint64 price = json::integer(quote, "effect_spirit");
        // One substitution, so an effect name holding "%2" stays as it is.
        const QString caption = QStringLiteral("重铸特效「%1」\n天元石 %2 · 灵石 %3")
                                    .arg(json::text(json::object(piece, "effect_view"), "name"), QString::number(stone),
                                         QString::number(price));
        QPushButton* recast = _make_button(caption, QSize(0, TWO_LINE_HEIGHT), row);
        recast->setObjectName("ReforgeEffect");
        recast->setFocusPolicy(Qt::NoFocus);
        recast->setEnabled(!pending() && workshop_rules::bag_count(items, "heaven_stone") >= stone && spirit >= price);
        // The effect belongs to the whole piece, so this intent carries no affix index.
        connect(recast, &QPushButton::clicked, this,
                [this] { _workshop_intent(QStringLiteral("reforge_effect"), false); });
    }
}

// Fills the dock with the price of the next reroll of the chosen affix.
void enhancement_page::_render_reroll_cost(const QJsonObject& quote, qint64 rolls)
{
    // The roll count the quoted price was made for. The chosen affix may have another, so
    // reroll_cost gets both counts to turn the quoted spirit and dust into the price for this one.
    // The materials are taken as quoted.
    const qint64 quote_rolls = json::integer(quote, "rolls");
    const QJsonArray items = _items();
    QList<CostEntry> entries{{QStringLiteral("灵石"), json::integer(state()->currencies, "spirit"),
                              workshop_rules::reroll_cost(json::integer(quote, "spirit"), quote_rolls, rolls)},
                             {QStringLiteral("灵砂"), workshop_rules::bag_count(items, "dust"),
                              workshop_rules::reroll_cost(json::integer(quote, "dust"), quote_rolls, rolls)}};
    entries += workshop_rules::material_entries(items, json::object(quote, "materials"));
    const bool short_of = _show_costs(entries);
    _cost_line->setText(workshop_rules::cost_line(entries) + (short_of ? QStringLiteral("\n材料不足") : QString()));
    if (short_of) {
        _show_shortage(REFORGE_SHORTAGE);
    }
    _main->setText(QStringLiteral("洗练（3选1）"));
    // An empty quote yields no costs and so no shortage; it has to be ruled out by itself.
    _main->setEnabled(!pending() && !quote.isEmpty() && !short_of);
}

// Actions. Each locks and draws its controls disabled before it sends.

void enhancement_page::_select_affix(int index)
{
    _affix_index = index;
    _render_detail();
}

// The main action of this mode: it asks for a reroll, or takes the first candidate when a result
// is waiting.
void enhancement_page::_start_reforge()
{
    if (!_has_selection() || pending()) {
        return;
    }
    if (workshop_rules::has_pending(json::object(_piece(), "reforge"))) {
        _resolve_reforge(true, 0);
        return;
    }
    // Copied before the redraw, because _render_reforge assigns _affix_index anew; the intent must
    // carry the affix the player saw when clicking.
    const QString id = _selected_id;
    const int affix = _affix_index;
    // The lock comes before the redraw, so the new buttons see pending() and are drawn disabled.
    // Sending comes last, since a directly connected handler runs inside the emit and must find
    // the lock already set.
    _lock();
    _render_detail();
    _send({{"kind", "reforge_roll"}, {"id", id}, {"affix_index", affix}});
}

// Answers a pending result. It does nothing during the lock or when no result is pending, so a
// late click after the result is gone sends nothing.
void enhancement_page::_resolve_reforge(bool replace, int candidate)
{
    const QJsonObject pending_result = json::object(json::object(_piece(), "reforge"), "pending");
    if (pending() || pending_result.isEmpty()) {
        return;
    }
    // candidate_id ties the answer to the very result that was shown. Accepting adds the
    // zero-based choice; keeping ignores the candidate argument.
    QJsonObject intent{{"kind", replace ? "reforge_accept" : "reforge_keep"},
                       {"id", _selected_id},
                       {"candidate_id", pending_result.value("id")}};
    if (replace) {
        intent.insert("choice", candidate);
    }
    _lock();
    _render_detail();
    _send(intent);
}

// Shared by refining and recasting. The kind goes into the intent unchanged, and the intent is
// built before the redraw for the same reason as in _start_reforge.
void enhancement_page::_workshop_intent(const QString& kind, bool with_affix)
{
    if (pending() || !_has_selection()) {
        return;
    }
    QJsonObject intent{{"kind", kind}, {"id", _selected_id}};
    if (with_affix) {
        intent.insert("affix_index", _affix_index);
    }
    _lock();
    _render_detail();
    _send(intent);
}

void enhancement_page::_send(const QJsonObject& intent)
{
    // Without a player state nothing is emitted. The lock is already set by then and still has to
    // run out or be released.
    if (state()) {
        Q_EMIT state()->game_requested(intent);
    }
}
