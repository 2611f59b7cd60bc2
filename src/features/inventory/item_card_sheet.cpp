/*
 * Builds one item card from a Spec: a header band on top, a scrolling body in the middle and, for
 * gear, a footer below. The constructor builds the three parts once from the Spec and does not
 * keep it, so a changed record needs a new card. The body builder adds its sections from top to
 * bottom, and sections without data leave out their divider too. The static text helpers work on
 * bare JSON records, so they can be used without a card. measure_height() adds up the built parts,
 * so that an owner can learn how tall the card would be without scrolling.
 */
#include "features/inventory/item_card_sheet.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/number_format.h"
#include "data/game_equipment_quality.h"
#include "features/inventory/item_card_style.h"
#include "features/inventory/item_comparison.h"
#include "features/inventory/item_header_art.h"
#include "features/inventory/item_tables.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/popup_style.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

const QColor item_card_sheet::HEADER_GOLD(0xceb889);
const QColor item_card_sheet::GAIN_COLOR(0x8fd6a8);
const QColor item_card_sheet::LOSS_COLOR(0xe79a8f);
const QColor item_card_sheet::EFFECT_COLOR(0xc0561f);

namespace {

using style = item_card_style;

const QColor SLOT_LINE_COLOR(0x92928d);
const QColor COUNT_COLOR(0xcdcdcb);
constexpr int NAME_SIZE = 26;
constexpr int HEADER_SIZE = 18;
constexpr int SECTION_SIZE = 20;

// The rank is clamped to 1 to 5 while it is still 64 bits wide, so the narrowing cast cannot wrap
// a huge value. A rank of 0 or a missing one gives the colour of 1, and a rank of 9 gives that of
// 5.
QColor quality_colour(const QJsonObject& record)
{
    return GameEquipmentQuality::color_for(
        static_cast<int>(std::clamp<qint64>(json::integer(record, "rank", 1), 1, 5)));
}

}  // namespace

item_card_sheet::item_card_sheet(const Spec& spec, QWidget* parent) : QFrame(parent)
{
    // The style sheet below selects by this name, which keeps the paper colour from spreading to
    // the child widgets.
    setObjectName("ItemCard");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ItemCard { background-color: %1; }").arg(style::PAPER.name()));
    // Side by side, the two cards share the area equally whatever their texts ask for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    popup_style::apply(this);
    auto* layout = ink_panel_style::column(this, 0);
    _header = _build_header(spec);
    layout->addWidget(_header);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName("ItemCardScroll");
    _scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the viewport's width, so long texts wrap instead of running sideways,
    // where no scroll bar is offered.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 4px; }"));
    // The scroll area, its viewport and the body are all left unpainted so that the card's paper
    // colour shows through. The body's name in this selector is set in _build_body() and has to
    // stay the same in both places.
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, #ItemCardBody { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    _body = _build_body(spec);
    // The body is created without a parent; from here on the scroll area owns it and deletes it.
    _scroll->setWidget(_body);
    // The stretch of 1 gives spare height to the scroll area, while the header and footer stay in
    // view.
    layout->addWidget(_scroll, 1);

    // For other items _footer stays null, which measure_height() checks for.
    if (is_gear(spec.record)) {
        _footer = _build_footer(spec);
        layout->addWidget(_footer);
    }
}

bool item_card_sheet::is_gear(const QJsonObject& record)
{
    return json::text(record, "kind") == "equipment";
}

// The level is appended for gear above 0 only, so an upgrade field on another kind of item does
// not reach the title.
QString item_card_sheet::title_of(const QJsonObject& record)
{
    QString title = json::text(record, "name", QStringLiteral("物品"));
    const qint64 upgrade = json::integer(record, "upgrade");
    if (is_gear(record) && upgrade > 0) {
        title += QStringLiteral(" +%1").arg(upgrade);
    }
    return title;
}

// Shows a change only when there is a compared record with a score; otherwise the plain score
// comes back in the neutral gold.
std::pair<QString, QColor> item_card_sheet::score_line(const QJsonObject& record, const QJsonObject& comparison)
{
    const double score = json::number(record, "score");
    QString text = QStringLiteral("评分 ") + item_comparison::score_text(score);
    if (comparison.isEmpty() || !comparison.contains("score")) {
        return {text, HEADER_GOLD};
    }
    // The record's own gain takes precedence over subtracting the two scores. Without a gain, 88
    // against 83.5 gives a delta of 4.5 and the gain colour.
    const double delta =
        record.contains("gain") ? json::number(record, "gain") : score - json::number(comparison, "score");
    // The slack keeps a change of exactly 0.05 shown although it is stored a little below.
    if (!(std::abs(delta) >= SHOWN_SCORE_CHANGE - 1e-9)) {
        return {text, HEADER_GOLD};
    }
    text +=
        QStringLiteral("（%1）").arg(number_format::signed_text(delta, item_comparison::score_text(std::abs(delta))));
    return {text, delta > 0 ? GAIN_COLOR : LOSS_COLOR};
}

// The bonus grows by 5% for each full five levels and stops at level 15. Level 7 gives 5 * (7 / 5)
// = 5 by integer division, level 10 gives 10, and level 18 gives 15 while the text still names
// +18.
QString item_card_sheet::affix_bonus_text(const QJsonObject& record)
{
    const qint64 upgrade = json::integer(record, "upgrade");
    if (upgrade < 5 || json::array(record, "affixes").isEmpty()) {
        return {};
    }
    const qint64 bonus = 5 * (std::min<qint64>(upgrade, 15) / 5);
    return QStringLiteral("强化+%1：全部词条效果 +%2%").arg(QString::number(upgrade), QString::number(bonus));
}

// Lays the title lines over the band's art in one column. Labels appear in the order they are
// created, so moving a call moves its line.
QWidget* item_card_sheet::_build_header(const Spec& spec)
{
    const QJsonObject& record = spec.record;
    auto* band = new item_header_art(record, this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(MARGIN, 10, MARGIN, 10);
    auto* lines = new QWidget(band);
    lines->setObjectName("HeaderLines");
    ink_panel_style::column(lines, 4);
    row->addWidget(lines);

    // Whether the card counts as worn comes from the Spec here and in the footer, not from the
    // record's equipped field.
    if (spec.worn) {
        style::label(lines, QStringLiteral("✓ 装备中"), HEADER_SIZE, HEADER_GOLD)->setObjectName("WornMark");
    }
    style::label(lines, title_of(record), NAME_SIZE, quality_colour(record))->setObjectName("ItemName");
    QString slot_line = spec.slot_name;
    const QString profession = json::text(record, "profession");
    if (!profession.isEmpty()) {
        const QString caption = item_tables::school_caption(profession);
        // An unknown profession has no caption, so its raw id is shown rather than an empty
        // restriction.
        slot_line += QStringLiteral(" · %1专用").arg(caption.isEmpty() ? profession : caption);
    }
    if (json::boolean(record, "named")) {
        slot_line += QStringLiteral(" · 首领具名");
    }
    style::label(lines, slot_line, HEADER_SIZE, SLOT_LINE_COLOR)->setObjectName("SlotLine");
    // Gear whose record has no score gets no score line at all.
    if (is_gear(record) && record.contains("score")) {
        const auto [text, colour] = score_line(record, spec.comparison);
        style::label(lines, text, HEADER_SIZE, colour)->setObjectName("ScoreLine");
    }
    // Takes up the free height, which pushes the last label to the bottom edge of the band. The
    // layout owns the spacer.
    lines->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The bottom label has one name for both cases: gear shows its quality in the quality colour,
    // anything else shows the count caption from the Spec.
    QLabel* bottom = is_gear(record)
                         ? style::label(lines, json::text(record, "quality"), HEADER_SIZE, quality_colour(record))
                         : style::label(lines, spec.count_caption, HEADER_SIZE, COUNT_COLOR);
    bottom->setObjectName("BandCaption");
    return band;
}

// Puts the detail rows first, then the gear sections, the description, the drop note and the
// source. It returns a widget without a parent, which the caller must hand over.
QWidget* item_card_sheet::_build_body(const Spec& spec)
{
    auto* body = new QWidget;
    body->setObjectName("ItemCardBody");
    ink_panel_style::column(body, LINE_GAP, MARGIN);
    const QJsonObject& record = spec.record;
    // The detail rows are left off a worn card even when the Spec carries some, and the divider
    // goes with them.
    if (!spec.worn && !spec.detail_rows.isEmpty()) {
        for (const QJsonValue& entry : spec.detail_rows) {
            const QJsonObject row = entry.toObject();
            style::row(body, json::to_text(row.value("label")), json::to_text(row.value("value")), style::GOLD);
        }
        style::divider(body);
    }
    const bool gear = is_gear(record);
    if (gear) {
        _add_gear_sections(body, spec);
    }
    // Gear has its figures above, so its description is muted; for other items the description is
    // the main text and is drawn in full ink.
    style::label(body, json::text(record, "description", QStringLiteral("暂无说明")), style::TEXT_SIZE,
                 gear ? style::MUTED : style::INK)
        ->setObjectName("Description");
    const QString drop_reason = json::text(record, "drop_reason");
    if (!drop_reason.isEmpty()) {
        style::label(body, QStringLiteral("掉落时的规则处理：") + drop_reason, SECTION_SIZE, style::MUTED);
    }
    if (record.contains("source")) {
        _add_source(body, record);
    }
    // The cast relies on ink_panel_style::column() having installed a vertical box layout. The
    // stretch keeps a short body's rows together at the top instead of spreading them over the
    // viewport.
    static_cast<QVBoxLayout*>(body->layout())->addStretch(1);
    return body;
}

// Base values come from two lists. Modifiers hold raw numbers that item_comparison formats, while
// stats bring a label and a value that are shown as they are, with a dash when the value is
// missing.
void item_card_sheet::_add_gear_sections(QWidget* body, const Spec& spec)
{
    const QJsonObject& record = spec.record;
    style::label(body, QStringLiteral("基础属性"), SECTION_SIZE, style::MUTED);
    for (const QJsonValue& entry : json::array(record, "modifiers")) {
        const QJsonObject modifier = entry.toObject();
        style::row(body, item_comparison::caption(modifier),
                   item_comparison::value_text(modifier, json::number(modifier, "value")), style::INK);
    }
    for (const QJsonValue& entry : json::array(record, "stats")) {
        const QJsonObject stat = entry.toObject();
        style::row(body, json::to_text(stat.value("label")), json::to_text(stat.value("value"), QStringLiteral("—")),
                   style::INK);
    }
    _add_affixes(body, record);
    _add_effect_and_set(body, record);
    // An empty comparison means there is nothing to replace, so the section with its title is
    // skipped.
    if (!spec.comparison.isEmpty()) {
        _add_changes(body, spec);
    }
    // Closes the gear sections, so the description that follows stands apart from them.
    style::divider(body);
}

// Draws the affixes in the order item_comparison sorts them, each in the colour of its grade.
// Without affixes it returns before the divider, so no empty heading appears.
void item_card_sheet::_add_affixes(QWidget* body, const QJsonObject& record)
{
    const QJsonArray affixes = json::array(record, "affixes");
    if (affixes.isEmpty()) {
        return;
    }
    style::divider(body);
    style::label(body, QStringLiteral("词条 · 按本职业价值排序"), SECTION_SIZE, style::MUTED);
    for (const QJsonValue& entry : item_comparison::sorted_affixes(affixes)) {
        const QJsonObject affix = entry.toObject();
        const QString caption = item_comparison::affix_caption(affix);
        QWidget* row = style::row(
            body, caption, QStringLiteral("+") + item_comparison::value_text(affix, json::number(affix, "value")),
            item_comparison::grade_color(affix));
        row->setObjectName("AffixRow");
        // The hover repeats the caption and adds the affix's share of the score, which the row
        // itself has no room for in its caption and value.
        style::set_hover(row, QStringLiteral("%1 · 本职业评分 +%2")
                                  .arg(caption, item_comparison::score_text(json::number(affix, "score"))));
    }
    // Empty below level 5, in which case the list ends with its last affix.
    const QString bonus = affix_bonus_text(record);
    if (!bonus.isEmpty()) {
        style::label(body, bonus, SECTION_SIZE, style::GOLD)->setObjectName("AffixBonus");
    }
}

// The effect and the set are independent: a record may have either, both or neither, and each
// brings its own divider.
void item_card_sheet::_add_effect_and_set(QWidget* body, const QJsonObject& record)
{
    const QJsonObject effect = json::object(record, "effect_view");
    if (!effect.isEmpty()) {
        style::divider(body);
        const QString school = item_tables::school_caption(json::text(effect, "profession"));
        // An effect without a known school shows its name alone, without empty brackets.
        const QString suffix = school.isEmpty() ? QString() : QStringLiteral("（%1）").arg(school);
        style::label(body, QStringLiteral("特效 · %1%2").arg(json::text(effect, "name"), suffix), SECTION_SIZE,
                     EFFECT_COLOR);
        style::label(body, json::text(effect, "description"), SECTION_SIZE, style::INK);
    }
    const QJsonObject set = json::object(record, "set_view");
    if (!set.isEmpty()) {
        style::divider(body);
        style::label(body,
                     QStringLiteral("套装 · %1（已穿戴 %2 件）")
                         .arg(json::text(set, "name"), QString::number(json::integer(set, "equipped"))),
                     SECTION_SIZE, style::UP);
        for (const QJsonValue& entry : json::array(set, "tiers")) {
            const QJsonObject tier = entry.toObject();
            // Tiers that are not reached are listed too, in the muted colour, so the player sees
            // what more pieces would add.
            style::label(body,
                         QStringLiteral("%1件：%2")
                             .arg(QString::number(json::integer(tier, "pieces")), json::text(tier, "text")),
                         SECTION_SIZE, json::boolean(tier, "active") ? style::UP : style::MUTED);
        }
    }
}

// Lists what would change if this item took the place of the compared one. Needs a comparison that
// is not empty, which _add_gear_sections() checks before the call.
void item_card_sheet::_add_changes(QWidget* body, const Spec& spec)
{
    style::divider(body);
    style::label(body, QStringLiteral("替换变化"), SECTION_SIZE, style::GOLD)->setObjectName("ChangesTitle");
    for (const QJsonValue& entry : item_comparison::changes(spec.record, spec.comparison)) {
        const QJsonObject change = entry.toObject();
        const double delta = json::number(change, "delta");
        // Dropping the zero changes leaves only gains and losses, so the two-way colour choice
        // below is enough.
        if (item_comparison::is_zero(delta)) {
            continue;
        }
        style::row(body, item_comparison::caption(change), item_comparison::delta_text(change),
                   delta > 0 ? style::UP : style::DOWN)
            ->setObjectName("ChangeRow");
    }
}

// The caller tests for the key and not for its text, so a source that is present but empty still
// gets its heading and box.
void item_card_sheet::_add_source(QWidget* body, const QJsonObject& record)
{
    style::divider(body);
    style::label(body, QStringLiteral("获取途径"), SECTION_SIZE, style::INK);
    auto* box = new QFrame(body);
    box->setObjectName("SourceBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#SourceBox { background-color: #d3d4d9; }"));
    // The box gets its own column with a padding of 10, so the text does not touch the edge of the
    // grey background.
    ink_panel_style::column(box, 0, 10);
    style::label(box, json::to_text(record.value("source")), SECTION_SIZE, QColor(0x646663));
    body->layout()->addWidget(box);
}

// States realm, binding and wearing on fixed rows, and adds the lock row only for a locked item,
// so the footer's height differs from card to card.
QWidget* item_card_sheet::_build_footer(const Spec& spec)
{
    const QJsonObject& record = spec.record;
    auto* footer = new QFrame(this);
    footer->setObjectName("ItemCardFooter");
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(QStringLiteral("#ItemCardFooter { background-color: #d6d7dd; }"));
    ink_panel_style::column(footer, LINE_GAP, MARGIN);
    // The realm is a 64-bit number in the record, so it goes through the checked conversion before
    // it is used as an int.
    style::row(footer, QStringLiteral("穿戴境界"),
               GameEquipmentQuality::realm_name(checked_number::to_int(json::integer(record, "required_realm"))),
               style::MUTED);
    style::row(footer, QStringLiteral("绑定状态"),
               json::boolean(record, "bound") ? QStringLiteral("已绑定") : QStringLiteral("可交易"), style::MUTED);
    style::row(footer, QStringLiteral("穿戴状态"), spec.worn ? QStringLiteral("已穿戴") : QStringLiteral("未穿戴"),
               style::MUTED);
    if (json::boolean(record, "locked")) {
        style::row(footer, QStringLiteral("锁定状态"), QStringLiteral("已锁定（不可出售、分解）"), style::MUTED);
    }
    return footer;
}

// Reads the header's height and the viewport's width as they are now, so call it after the card
// has been laid out. The viewport's own height is left out on purpose of the sum: a header of 120,
// a footer of 90 and a content of 700 give 910 even if the card is only 500 tall.
int item_card_sheet::measure_height() const
{
    const int footer = _footer != nullptr ? _footer->sizeHint().height() : 0;
    // Keeps the width at 1 or more, since a viewport that has no size yet would ask the layout for
    // a height at width 0.
    const int width = qMax(1, _scroll->viewport()->width());
    // Wrapped labels grow taller as the card gets narrower, so the height is asked for at the real
    // width; the size hint serves only when the body's height does not depend on its width.
    const int content = _body->hasHeightForWidth() ? _body->heightForWidth(width) : _body->sizeHint().height();
    return _header->height() + footer + content;
}
