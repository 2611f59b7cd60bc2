/*
 * Turns the facts of one skill into the two parts of its detail card, a coloured header band and a
 * body column. details() runs the body's sections in reading order; each appends its widgets to
 * the column it is given, and a section with nothing to tell adds nothing. Effect lines and stat
 * rows take the level as a parameter, so the present and the next level are drawn by the same
 * code. Nothing is stored between calls: the texts come from the facts and the loadout they point
 * to, which must be alive.
 */
#include "features/skills/skill_detail_sections.h"

#include "client/state/game_skill_loadout.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/number_format.h"
#include "data/game_attribute_rules.h"
#include "features/skills/skill_detail_facts.h"
#include "features/skills/skill_detail_style.h"
#include "features/skills/skill_detail_view.h"
#include "features/skills/skill_panel.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/ink_panel_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

using style = skill_detail_style;

namespace {

constexpr int NAME_FONT = 28;
constexpr int KIND_FONT = 18;
constexpr int LEVEL_FONT = 22;
constexpr int SLOT_FONT = 17;
constexpr int GLYPH_FONT = 44;
constexpr int DESCRIPTION_FONT = 20;
constexpr int HEADING_FONT = 21;
constexpr int CAPTION_FONT = 18;
constexpr int LINE_FONT = 19;
constexpr int NOTE_FONT = 17;
constexpr int ICON_INSET = 4;
// Cast times up to and including this many seconds are shown as "瞬发" instead of a number.
constexpr double INSTANT_CAST = 0.05;
constexpr int MASTERY_DEFAULT_MAX = 4;

const QString SEPARATOR = QStringLiteral(" · ");

void heading(QWidget* column, const QString& text)
{
    style::label(column, text, HEADING_FONT, style::BODY);
}

}  // namespace

QString skill_detail_sections::number_text(double value)
{
    return number_format::whole_or_tenth(value);
}

// ---- header

QWidget* skill_detail_sections::header(const skill_detail_facts& facts, QWidget* card)
{
    auto* band = new QFrame(card);
    band->setObjectName("SkillDetailHeader");
    // The object name in the selector keeps the background and the rounded corners on the band
    // itself; a bare rule would also reach the labels inside it.
    band->setStyleSheet(QStringLiteral("#SkillDetailHeader { background-color: %1; border-top-left-radius: 8px;"
                                       " border-top-right-radius: 8px; }")
                            .arg(style::HEADER_BAND.name()));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(HEADER_MARGIN, HEADER_MARGIN, HEADER_MARGIN, HEADER_MARGIN);
    row->setSpacing(HEADER_MARGIN);
    // Adds itself to the band's layout, so the layout must exist by now and the call must come
    // before the texts for the icon to stand on the left.
    _icon(facts, band);
    auto* texts = new QWidget(band);
    ink_panel_style::column(texts, 4);
    row->addWidget(texts, 1);
    QLabel* name = style::label(texts, json::text(facts.skill, "name", facts.id), NAME_FONT, style::HEADER_TEXT);
    name->setObjectName("SkillName");
    style::label(texts, kind_line(facts), KIND_FONT, style::HEADER_MUTED)->setObjectName("SkillKind");
    QLabel* level =
        style::label(texts, level_line(facts), LEVEL_FONT, facts.learned() ? style::HEADER_LEVEL : style::HEADER_MUTED);
    level->setObjectName("SkillLevel");
    if (facts.learned() && facts.listed) {
        // A negative location means the skill is in no slot. Slots count from 0, so location 0 of
        // an active skill reads "主动栏 1". Unlearned and unlisted skills get no line about slots.
        const int slot = facts.model->location(facts.id);
        QLabel* line =
            slot < 0 ? style::label(texts, QStringLiteral("未装配"), SLOT_FONT, style::HEADER_MUTED)
                     : style::label(texts,
                                    QStringLiteral("已装配 · %1栏 %2").arg(facts.bar_name(), QString::number(slot + 1)),
                                    SLOT_FONT, style::SLOTTED);
        line->setObjectName("SkillSlotLine");
    }
    return band;
}

void skill_detail_sections::_icon(const skill_detail_facts& facts, QWidget* row)
{
    auto* frame = new QFrame(row);
    frame->setObjectName("SkillIconFrame");
    frame->setFixedSize(ICON_FRAME, ICON_FRAME);
    frame->setStyleSheet(
        QStringLiteral("#SkillIconFrame { background-color: #1d2024; border: 1px solid #5a5f66;"
                       " border-radius: 6px; }"));
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(ICON_INSET, ICON_INSET, ICON_INSET, ICON_INSET);
    auto* picture = new QLabel(frame);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(style::colour_style(style::HEADER_TEXT));
    inside->addWidget(picture);
    const QPixmap icon = GameIconLibrary::texture("skills", facts.id);
    // The inset is taken off both edges, so the picture fits inside the frame's margins. Unlike in
    // the skill cell, the icon keeps its proportions.
    const int side = ICON_FRAME - 2 * ICON_INSET;
    if (!icon.isNull()) {
        picture->setPixmap(icon.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation));
    } else {
        picture->setTextFormat(Qt::PlainText);
        picture->setFont(style::font(GLYPH_FONT));
        picture->setText(json::text(facts.skill, "glyph", QStringLiteral("技")));
    }
    row->layout()->addWidget(frame);
    // The cast relies on the row having a horizontal layout, as header() gives it; any other
    // layout type here would be undefined behaviour.
    static_cast<QHBoxLayout*>(row->layout())->setAlignment(frame, Qt::AlignVCenter);
}

QString skill_detail_sections::kind_line(const skill_detail_facts& facts)
{
    QStringList parts{facts.active ? QStringLiteral("主动技能") : QStringLiteral("被动技能")};
    // A skill that belongs to no profession is named as "功法" here.
    parts.append(facts.profession().isEmpty() ? QStringLiteral("功法")
                                              : facts.model->catalog().profession_name(facts.profession()));
    const QString branch = json::text(facts.skill, "branch");
    // The artifact wording wins over any branch name, and the branches "公共" and "功法" add nothing.
    // An active skill without a profession in branch "公共" therefore reads "主动技能 · 功法".
    if (branch == "法宝" || facts.artifact) {
        parts.append(QStringLiteral("法宝神通"));
    } else if (!branch.isEmpty() && branch != "公共" && branch != "功法") {
        parts.append(branch + QStringLiteral("分支"));
    }
    return parts.join(SEPARATOR);
}

QString skill_detail_sections::level_line(const skill_detail_facts& facts)
{
    // The special kinds are answered before the plain level text, because they are not counted in
    // "Lv." steps. An ordinary skill at level 5 of 5 falls through to "Lv.5 / 5  已满级".
    if (facts.active_gongfa()) {
        QString line = GameSkillLoadout::gongfa_tier_name(facts.level);
        // At level 0 the tier name stands alone, without a count of layers.
        if (facts.learned())
            line += QStringLiteral(" · %1 / %2 层").arg(QString::number(facts.level), QString::number(facts.max_level));
        return line;
    }
    if (facts.passive_gongfa()) return facts.learned() ? QStringLiteral("已生效") : QStringLiteral("圆满后自动生效");
    if (facts.artifact) return QStringLiteral("本命法宝神通");
    if (!facts.learned()) return QStringLiteral("未学习");
    QString line = QStringLiteral("Lv.%1 / %2").arg(QString::number(facts.level), QString::number(facts.max_level));
    if (facts.at_max()) line += QStringLiteral("  已满级");
    return line;
}

// ---- details

QWidget* skill_detail_sections::details(const skill_detail_facts& facts)
{
    // Returned without a parent, so the caller has to place it in a widget that owns it.
    auto* column = new QWidget;
    column->setObjectName("SkillDetailBody");
    QVBoxLayout* layout = ink_panel_style::column(column, DETAILS_SPACING);
    layout->setContentsMargins(DETAILS_SIDE, DETAILS_TOP, DETAILS_SIDE, DETAILS_TOP);
    const QString description = json::text(facts.skill, "description");
    if (!description.isEmpty()) {
        style::label(column, description, DESCRIPTION_FONT, style::BODY)->setObjectName("SkillDescription");
    }
    if (facts.active) {
        QWidget* flow = style::chip_flow(column);
        flow->setObjectName("SkillChips");
        for (const QString& text : chips(facts)) style::chip(flow, text);
    }
    _effects(facts, column);
    _trigger(facts, column);
    // These kinds are not raised with skill points, so they tell where they come from instead of
    // listing requirements.
    if (facts.gongfa || facts.artifact) {
        _obtaining(facts, column);
    } else {
        if (!facts.active) style::label(column, QStringLiteral("装配到被动栏后生效。"), CAPTION_FONT, style::MUTED);
        // At the highest level there is no further step to meet requirements for.
        if (!facts.at_max()) _requirements(facts, column);
    }
    // Takes up the spare height, so the sections stay together at the top of a tall card.
    layout->addStretch(1);
    return column;
}

QString skill_detail_sections::_resource_name(const skill_detail_facts& facts)
{
    // A skill open to every profession is paid with the resource of the character's own one. The
    // general word "职业能量" is used if that profession isn't in the catalog or its record names no
    // resource.
    const QString owner = facts.profession().isEmpty() ? facts.model->profession() : facts.profession();
    for (const QJsonValue& entry : facts.model->catalog().professions()) {
        const QJsonObject record = entry.toObject();
        if (json::text(record, "id") == owner) return json::text(record, "resource", QStringLiteral("职业能量"));
    }
    return QStringLiteral("职业能量");
}

QStringList skill_detail_sections::chips(const skill_detail_facts& facts)
{
    const QJsonObject& skill = facts.skill;
    // Cooldown, cast time and movement always get a chip; the others appear only when their value
    // tells the player something.
    QStringList out{QStringLiteral("冷却 %1 秒").arg(number_text(json::number(skill, "cooldown")))};
    const double cost = json::number(skill, "cost");
    if (cost > 0) out.append(QStringLiteral("消耗 %1 真元").arg(number_text(cost)));
    const qint64 resource_cost = json::integer(skill, "resource_cost");
    if (resource_cost > 0)
        out.append(QStringLiteral("消耗 %1 %2").arg(QString::number(resource_cost), _resource_name(facts)));
    const qint64 resource_gain = json::integer(skill, "resource_gain");
    if (resource_gain > 0)
        out.append(QStringLiteral("获得 %1 %2").arg(QString::number(resource_gain), _resource_name(facts)));
    const double cast = json::number(skill, "cast_time");
    out.append(cast <= INSTANT_CAST ? QStringLiteral("瞬发") : QStringLiteral("施法 %1 秒").arg(number_text(cast)));
    // One pulse is the normal case and the default, so a chip appears from 2 on; max_targets below
    // follows the same rule.
    const qint64 channel = json::integer(skill, "channel", 1);
    if (channel > 1) out.append(QStringLiteral("引导 %1 次").arg(channel));
    const qint64 range = json::integer(skill, "range");
    if (range > 0) out.append(QStringLiteral("射程 %1").arg(range));
    const qint64 radius = json::integer(skill, "radius");
    if (radius > 0) out.append(QStringLiteral("范围半径 %1").arg(radius));
    const qint64 targets = json::integer(skill, "max_targets", 1);
    if (targets > 1) out.append(QStringLiteral("最多 %1 个目标").arg(targets));
    out.append(json::boolean(skill, "stationary") ? QStringLiteral("需站定施法") : QStringLiteral("可移动施法"));
    return out;
}

QStringList skill_detail_sections::effect_lines(const skill_detail_facts& facts, int level)
{
    const double scale = skill_detail_view::rank_scale(level);
    QStringList lines;
    for (const QJsonValue& effect : json::array(facts.skill, "effects")) {
        const QString line = skill_panel::effect_text(effect.toObject(), scale);
        // Effects without a text are dropped, so a position in the result need not match the
        // position in the definition's effects.
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

void skill_detail_sections::_effects(const skill_detail_facts& facts, QWidget* column)
{
    const bool has_stats = !json::object(facts.skill, "stats").isEmpty();
    // Leaves before the divider, so a skill with neither effects nor stats shows no empty heading.
    if (json::array(facts.skill, "effects").isEmpty() && !has_stats) return;
    style::divider(column);
    heading(column, QStringLiteral("技能效果"));
    // An unlearned skill previews level 1, matching its caption. With level 0 the stat rows would
    // multiply everything down to nothing.
    const int shown = std::max(facts.level, 1);
    const QStringList current = effect_lines(facts, shown);
    QString caption;
    if (facts.active_gongfa()) {
        caption = facts.learned() ? QStringLiteral("当前（%1）").arg(GameSkillLoadout::gongfa_tier_name(facts.level))
                                  : QStringLiteral("入门后");
    } else if (!facts.learned()) {
        caption = QStringLiteral("学习后（Lv.1）");
    } else {
        caption = QStringLiteral("当前（Lv.%1）").arg(facts.level);
        if (facts.at_max()) caption += QStringLiteral("· 已满级");
    }
    style::label(column, caption, CAPTION_FONT, style::MUTED);
    for (const QString& line : current) style::label(column, QStringLiteral("· ") + line, LINE_FONT, style::BODY);
    _stat_rows(facts, shown, style::BODY, column);
    // A next level is only shown for a skill that is learned and can still rise: an unlearned one
    // already shows its first level above.
    if (!facts.learned() || facts.at_max()) return;
    const QStringList next = effect_lines(facts, facts.level + 1);
    // If no effect line changes, the caption for the next level would stand over nothing. Stats
    // are scaled by level, so they are reason enough to go on.
    if (next == current && !has_stats) return;
    style::label(column,
                 facts.active_gongfa()
                     ? QStringLiteral("下一层（%1）").arg(GameSkillLoadout::gongfa_tier_name(facts.level + 1))
                     : QStringLiteral("下一级（Lv.%1）").arg(facts.level + 1),
                 CAPTION_FONT, style::MUTED);
    for (qsizetype index = 0; index < next.size(); ++index) {
        // Lines are compared by position and only changed ones are shown: with A, B now and A, C
        // next, just C appears. The size check lets through lines that the present level doesn't
        // have.
        if (index < current.size() && next.at(index) == current.at(index)) continue;
        style::label(column, QStringLiteral("· ") + next.at(index), LINE_FONT, style::GAIN);
    }
    // Unlike the effect lines, the stats are listed in full for the next level.
    _stat_rows(facts, facts.level + 1, style::GAIN, column);
}

void skill_detail_sections::_stat_rows(const skill_detail_facts& facts, int level, const QColor& colour,
                                       QWidget* column)
{
    const GameAttributeRules& rules = GameAttributeRules::shared();
    const QJsonObject stats = json::object(facts.skill, "stats");
    // A QJsonObject is walked in key order, so the rows of the present and the next level come in
    // the same sequence.
    for (auto entry = stats.begin(); entry != stats.end(); ++entry) {
        const QString caption = rules.label(entry.key());
        // The definition holds the amount per level and the row shows the total, not the gain: 3
        // per level gives 12 at level 4.
        const double value = entry.value().toDouble() * level;
        style::stat_row(column, caption, rules.format_delta(entry.key(), value), colour);
    }
}

void skill_detail_sections::_trigger(const skill_detail_facts& facts, QWidget* column)
{
    const QString trigger = json::text(facts.skill, "trigger");
    if (trigger.isEmpty()) return;
    // A trigger without an entry in the table is shown by its raw name.
    const QString caption = skill_detail_view::TRIGGERS.value(trigger, trigger);
    // The chance is already in percent and only rounded: a stored 25 is shown as 25%, not
    // multiplied by 100.
    const qint64 chance = checked_number::rounded(json::number(facts.skill, "trigger_chance"));
    const QString interval = number_text(json::number(facts.skill, "internal_cooldown"));
    style::label(column,
                 QStringLiteral("%1 %2% 概率触发，触发间隔 %3 秒").arg(caption, QString::number(chance), interval),
                 CAPTION_FONT, style::MUTED);
}

// ---- obtaining and requirements

void skill_detail_sections::_obtaining(const skill_detail_facts& facts, QWidget* column)
{
    style::divider(column);
    // Tested first, so an artifact skill gets this text even if it is a gongfa too. Only an active
    // gongfa gets past both returns and reaches _mastery().
    if (facts.artifact) {
        heading(column, QStringLiteral("获取方式"));
        style::label(column,
                     QStringLiteral("认主本命法宝后开启第6技能槽施放；神通等级随法宝品阶提升，不能用技能点升级。"),
                     CAPTION_FONT, style::MUTED);
        return;
    }
    if (facts.passive_gongfa()) {
        style::label(column, QStringLiteral("对应功法参悟圆满后自动生效的被动神通，不占被动栏。"), CAPTION_FONT,
                     style::MUTED);
        return;
    }
    heading(column, QStringLiteral("参悟方式"));
    style::label(column,
                 QStringLiteral("筑基后前往青州城或宗门藏经阁，消耗功法残页参悟；四层：入门、小成、大成、圆满。"
                                "功法不能用技能点升级。"),
                 CAPTION_FONT, style::MUTED);
    _mastery(facts, column);
}

void skill_detail_sections::_mastery(const skill_detail_facts& facts, QWidget* column)
{
    // The passive that comes with full mastery is found by name alone: the skill's id with "_m"
    // appended. If the catalog has no such entry, the section is left out.
    const QJsonObject mastery = facts.model->catalog().find_skill(facts.id + QStringLiteral("_m"));
    if (mastery.isEmpty()) return;
    // Reads the maximum again to have its own default: without max_level, level 4 already counts
    // as complete, in line with the four layers named above, where facts.max_level would fall back
    // to 5.
    const bool in_effect = facts.level >= json::integer(facts.skill, "max_level", MASTERY_DEFAULT_MAX);
    const QString name = json::text(mastery, "name", facts.id + QStringLiteral("_m"));
    style::label(column,
                 QStringLiteral("圆满神通「%1」%2")
                     .arg(name, in_effect ? QStringLiteral("（已生效）") : QStringLiteral("（圆满后解锁）")),
                 LINE_FONT, in_effect ? style::GAIN : style::MUTED);
    style::label(column, json::text(mastery, "description"), NOTE_FONT, in_effect ? style::BODY : style::MUTED);
}

void skill_detail_sections::_requirements(const skill_detail_facts& facts, QWidget* column)
{
    style::divider(column);
    heading(column, QStringLiteral("修习条件"));
    const GameSkillLoadout& model = *facts.model;
    const qint64 needed_mastery = json::integer(facts.skill, "unlock_mastery");
    // Zero means that no combat experience is asked for, so the row is left out rather than shown
    // as already met.
    if (needed_mastery > 0) {
        const qint64 mastery = json::integer(model.progress(), "mastery");
        style::stat_row(column, QStringLiteral("历练（击败怪物）"),
                        QStringLiteral("%1 / %2").arg(QString::number(mastery), QString::number(needed_mastery)),
                        mastery >= needed_mastery ? style::GAIN : style::FAULT);
    }
    _prerequisites(facts, column);
    // A skill without a profession is learned from a complete book, not with points, so this
    // branch returns before the skill point row.
    if (facts.profession().isEmpty()) {
        const qint64 books = model.book_count(facts.id);
        style::stat_row(column, QStringLiteral("完整秘籍"), QStringLiteral("需要 1 本 · 持有 %1").arg(books),
                        books >= 1 ? style::GAIN : style::FAULT);
        style::label(column, QStringLiteral("需获得完整秘籍；新手野外不掉落，后续开放获取途径。"), NOTE_FONT,
                     style::MUTED);
        return;
    }
    // The next level costs as many points as its number: 1 from level 0, 3 from level 2. Widening
    // before the addition keeps the largest int from overflowing.
    const qint64 needed = qint64{facts.level} + 1;
    const qint64 points = json::integer(model.progress(), "points");
    style::stat_row(column, QStringLiteral("技能点"),
                    QStringLiteral("需要 %1 · 持有 %2").arg(QString::number(needed), QString::number(points)),
                    points >= needed ? style::GAIN : style::FAULT);
    style::label(column, QStringLiteral("突破小境界 +1 · 跨大境界 +3 · 修习心得每个 +1"), NOTE_FONT, style::MUTED);
}

void skill_detail_sections::_prerequisites(const skill_detail_facts& facts, QWidget* column)
{
    const QJsonArray requires_ids = json::array(facts.skill, "requires");
    if (requires_ids.isEmpty()) return;
    auto* row = new QWidget(column);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::ROW_SPACING);
    QLabel* caption = style::label(row, QStringLiteral("前置技能"), LINE_FONT, style::BODY, true);
    // The chips can wrap onto several lines, and the caption should stay level with the first of
    // them.
    layout->setAlignment(caption, Qt::AlignTop);
    QWidget* flow = style::chip_flow(row);
    // Gives the chips all the width that the caption leaves free.
    layout->setStretchFactor(flow, 1);
    for (const QJsonValue& entry : requires_ids) {
        const QString id = entry.toString();
        const bool learned = facts.model->level(id) > 0;
        // An id that the catalog doesn't know is shown as it is, so the requirement stays visible.
        const QString name = json::text(facts.model->catalog().find_skill(id), "name", id);
        style::chip(flow,
                    QStringLiteral("%1 · %2").arg(name, learned ? QStringLiteral("已学") : QStringLiteral("未学")),
                    learned ? style::GAIN : style::FAULT);
    }
    column->layout()->addWidget(row);
}
