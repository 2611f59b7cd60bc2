/*
 * Turns one Input into all the strings and flags of a recipe card, entirely within the
 * constructor. The header is written first; a missing section or a missing recipe then ends the
 * work early, and fields not reached keep their default values. With a recipe, the steps fill its
 * title, quality, yield and rules, then compare needs with holdings. That comparison fills the
 * need rows and returns the shortage text, which the last step weighs against the other reasons
 * for refusing a start. Absent JSON fields are read with defaults, so a sparse section still gives
 * texts.
 */
#include "features/cultivation/alchemy_recipe_texts.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/cultivation/alchemy_brew_rules.h"
#include "features/cultivation/realm_panel.h"

#include <algorithm>

const QString alchemy_recipe_texts::RULES_TEXT =
    QStringLiteral("进度≥50%成丹，每多10%：丹师经验+10%、每炉多出1颗的概率+10%；100%为极品");

const QString alchemy_recipe_texts::ROOM_HINT = QStringLiteral("请前往青州城·炼丹公会开炉");

namespace {

QString amount(qint64 value)
{
    return realm_panel::amount(value);
}

// Clears the flag and hands the text back, so each refusing branch of _hint() sets both in one
// expression.
QString fail(const QString& text, bool* ok)
{
    *ok = false;
    return text;
}

}  // namespace

// The list is indexed by the number of auxiliary herbs placed. Counts past its end read the last
// entry: with four caps, 6 herbs read entry 3. caps_of() must give at least one cap, as the upper
// bound is the size less one.
int alchemy_recipe_texts::quality_cap(const QJsonObject& section, int aux_count)
{
    const QList<int> list = alchemy_brew_rules::caps_of(section);
    return list[std::clamp(aux_count, 0, static_cast<int>(list.size()) - 1)];
}

QString alchemy_recipe_texts::product_label(const QString& quality_name, const QString& product_name)
{
    // A product name that already contains the quality is left alone: 极品 with 极品培元丹 stays 极品培元丹,
    // while 上品 with 培元丹 gives 上品 · 培元丹.
    if (quality_name.isEmpty() || product_name.contains(quality_name)) {
        return product_name;
    }
    return QStringLiteral("%1 · %2").arg(quality_name, product_name);
}

QString alchemy_recipe_texts::last_text(const QJsonObject& section)
{
    // Made before the cases split, because the total is shown after each of them, also when there
    // is no last brew.
    const QString tail = QStringLiteral(" · 累计开炉 %1 次").arg(json::integer(section, "brewed"));
    const QJsonObject last = json::object(section, "last");
    if (last.isEmpty()) {
        return QStringLiteral("上次炼丹：暂无") + tail;
    }
    const qint64 count = json::integer(last, "count");
    const QString product = json::text(last, "product_name");
    // A count of 0 or less means the brew failed; the product is still named, but without quality,
    // batch or bonus.
    if (count <= 0) {
        return QStringLiteral("上次炼丹：%1 · 废丹 · 经验 +%2%3")
            .arg(product, QString::number(json::integer(last, "xp")), tail);
    }
    const qint64 extra = json::integer(last, "extra");
    const QString bonus = extra > 0 ? QStringLiteral("，凝丹多出 %1 颗").arg(extra) : QString();
    // All values go in with one arg() call, so a percent sign inside a name is not taken for a
    // marker. A count of 6 from 2 batches with 1 extra and 30 experience reads ×6（2炉，凝丹多出 1 颗）· 经验
    // +30, then the total.
    return QStringLiteral("上次炼丹：%1×%2（%3炉%4）· 经验 +%5%6")
        .arg(product_label(json::text(last, "quality_name"), product), QString::number(count),
             QString::number(json::integer(last, "batch", 1)), bonus, QString::number(json::integer(last, "xp")), tail);
}

alchemy_recipe_texts::alchemy_recipe_texts(const Input& input)
{
    const QJsonObject& section = input.book.section();
    // Comes before the early returns, so the header is filled in the loading and no-recipe states
    // too.
    _header(input.book.has_section(), section);
    has_recipe = !input.recipe.isEmpty();
    // The last brew is shown in the wide view, or in either view while no recipe is chosen.
    last_visible = input.wide || !has_recipe;
    // Leaves at once: the step and start buttons stay disabled and the hint stays empty, as their
    // fields begin that way.
    if (!input.book.has_section()) {
        loading = true;
        title = QStringLiteral("正在读取丹师信息…");
        return;
    }
    last_line = last_text(section);
    const qint64 most = input.book.max_batch();
    batch_label = QStringLiteral("%1 / %2 炉").arg(QString::number(input.batch), QString::number(most));
    // With a limit of 3, batch 1 allows only plus, batch 2 both, and batch 3 only minus.
    minus_enabled = has_recipe && input.batch > 1;
    plus_enabled = has_recipe && input.batch < most;
    if (!has_recipe) {
        title = QStringLiteral("放入主药以确定丹方");
        facts = QStringLiteral("点左侧主药卡从灵草里选一味主药；或在下方「丹方」页点丹方，一键放好药材。");
        rules = RULES_TEXT + '\n' + input.furnace_line;
        hint = QStringLiteral("请先放入主药");
        return;
    }
    _recipe(input);
    _quality(input);
    _yield(input);
    _rules(input);
    // _lacking() runs first, as the argument, and fills needs as it goes; its returned text is one
    // of the reasons _hint() can give.
    _hint(input, _lacking(input));
}

// An empty section is a section: the header reads its defaults, as the card below does.
void alchemy_recipe_texts::_header(bool has_section, const QJsonObject& section)
{
    if (!has_section) {
        header_title = QStringLiteral("炼丹");
        return;
    }
    const qint64 xp = json::integer(section, "xp");
    // The next threshold counts only when it lies above the current level's. With level_xp 100 and
    // next_xp 250 the progress is shown against 250; a missing next_xp reads as -1 and gives the
    // full-level text.
    const qint64 next = json::integer(section, "next_xp", -1);
    const QString progress = next > json::integer(section, "level_xp")
                                 ? QStringLiteral("经验 %1 / %2").arg(amount(xp), amount(next))
                                 : QStringLiteral("经验 %1（已满级）").arg(amount(xp));
    header_title = QStringLiteral("%1 · 丹师%2级 · %3")
                       .arg(json::text(section, "title", QStringLiteral("丹徒")),
                            QString::number(json::integer(section, "level", 1)), progress);
    // At least one batch is shown, even if the section holds 0 or less.
    header_info = QStringLiteral("可同时炼 %1 炉 · 培元丹/凝元丹今日还可服用 %2 颗")
                      .arg(QString::number(std::max<qint64>(1, json::integer(section, "max_batch", 1))),
                           QString::number(json::integer(section, "peiyuan_left")));
}

void alchemy_recipe_texts::_recipe(const Input& input)
{
    const QString product = alchemy_lookup::product_name(input.recipe);
    const QString name = json::text(input.recipe, "name");
    // The recipe's own name is put in front only when it says something the product name does not.
    title = name.isEmpty() || name == product ? product : QStringLiteral("%1 · 成丹%2").arg(name, product);
    facts =
        QStringLiteral("难度 %1 · 每炉 %2 秒 · 需%3 · 每炉经验 %4")
            .arg(json::text(input.recipe, "difficulty_name"), QString::number(json::integer(input.recipe, "seconds")),
                 json::text(input.recipe, "level_name"), QString::number(json::integer(input.recipe, "xp")));
    start_caption = QStringLiteral("开炉 · %1×%2炉").arg(product, QString::number(input.batch));
}

void alchemy_recipe_texts::_quality(const Input& input)
{
    const QJsonObject& section = input.book.section();
    const QStringList names = alchemy_brew_rules::qualities_of(section);
    const int placed = static_cast<int>(input.materials.size());
    const int cap = quality_cap(section, placed);
    const QString cap_name = alchemy_brew_rules::quality_name(names, cap);
    if (placed == 0) {
        quality = QStringLiteral("不放辅药最多%1").arg(cap_name);
    } else {
        // The starting progress is the herbs placed times the bonus for each: 2 herbs at the
        // default of 5 give +10%.
        quality = QStringLiteral("辅药 %1/%2 · 品质上限 %3 · 辅药起始进度 +%4%")
                      .arg(QString::number(placed), QString::number(input.aux_count), cap_name,
                           QString::number(
                               checked_number::mul(placed, json::integer(section, "aux_bonus", DEFAULT_AUX_BONUS))));
    }
    // The advice needs a free slot and a real gain. With caps 1, 2, 3 and four slots, one herb has
    // cap 2 and the next would give 3, so the line is added; with two herbs the clamped lookup
    // gives 3 again and it is not.
    if (placed < input.aux_count && quality_cap(section, placed + 1) > cap) {
        quality += QStringLiteral("\n再添一味辅药，品质上限升至%1")
                       .arg(alchemy_brew_rules::quality_name(names, quality_cap(section, placed + 1)));
    }
}

void alchemy_recipe_texts::_yield(const Input& input)
{
    const QJsonObject& section = input.book.section();
    const QStringList names = alchemy_brew_rules::qualities_of(section);
    const int cap = quality_cap(section, static_cast<int>(input.materials.size()));
    QStringList parts;
    const QJsonArray yields = json::array(input.recipe, "yields");
    // Entry index belongs to quality index + 1, and qualities above the cap are left out. Yields
    // 3, 4, 5 with cap 2 and 2 batches show 6 and 8.
    for (int index = 0; index < yields.size() && index + 1 <= cap; ++index) {
        parts << QStringLiteral("%1 %2").arg(
            alchemy_brew_rules::quality_name(names, index + 1),
            QString::number(checked_number::mul(checked_number::whole_of(yields[index]), input.batch)));
    }
    // Without a reachable yield the field stays empty, which hides its label.
    if (!parts.isEmpty()) {
        yield = QStringLiteral("出丹（%1炉）：").arg(input.batch) + parts.join(QStringLiteral(" · "));
    }
}

void alchemy_recipe_texts::_rules(const Input& input)
{
    const qint64 bonus = json::integer(input.book.section(), "aux_bonus", DEFAULT_AUX_BONUS);
    QStringList options;
    for (const QJsonObject& option : alchemy_lookup::aux_options(input.recipe)) {
        const QString name = json::text(option, "name");
        // An option's own name is preferred; one without a name is looked up in the book by its
        // id.
        options << QStringLiteral("%1×%2").arg(name.isEmpty() ? input.book.name_of(json::text(option, "id")) : name,
                                               QString::number(json::integer(option, "count")));
    }
    QStringList lines;
    lines << (options.isEmpty() ? QStringLiteral("此丹方没有辅药")
                                : QStringLiteral("可选辅药（每格用量）：%1 · 每味起始进度 +%2%")
                                      .arg(options.join(QStringLiteral("、")), QString::number(bonus)));
    lines << RULES_TEXT << input.furnace_line;
    const QString top = json::text(input.recipe, "top_product_name");
    if (!top.isEmpty()) {
        lines << QStringLiteral("极品出：%1").arg(top);
    }
    rules = lines.join('\n');
}

// Does two jobs in one pass: adds a row to needs for each requirement and collects the short ones
// into the returned text. It appends, so it must run once per object.
QString alchemy_recipe_texts::_lacking(const Input& input)
{
    QStringList lacking;
    bool placed_lacking = false;
    for (const alchemy_lookup::Requirement& row : input.book.requirements(input.recipe, input.materials, input.batch)) {
        const bool enough = row.have >= row.need;
        needs.append(
            {QStringLiteral("%1·%2 %3/%4").arg(row.role, row.name, amount(row.have), amount(row.need)), enough});
        if (!enough) {
            lacking << QStringLiteral("%1（需%2，持有%3）").arg(row.name, amount(row.need), amount(row.have));
            // True once any short herb is among the placed materials; only then does the text add
            // that it can be taken off by clicking its slot.
            placed_lacking = placed_lacking || input.materials.contains(row.id);
        }
    }
    const qint64 cost = checked_number::mul(json::integer(input.recipe, "coin"), input.batch);
    // Silver gets a row but is not named in the returned text, so _hint() checks it separately. A
    // price of 50 for 3 batches costs 150, and 120 held marks the row as not enough.
    needs.append(
        {QStringLiteral("银两 %1/%2").arg(amount(input.book.silver()), amount(cost)), input.book.silver() >= cost});
    if (lacking.isEmpty()) {
        return {};
    }
    return QStringLiteral("药材不足：") + lacking.join(QStringLiteral("、")) +
           (placed_lacking ? QStringLiteral("，可点击格子取下") : QString());
}

// The first matching branch wins, so the order decides which reason is shown when several apply:
// lock, running brew, room, herbs, then silver.
void alchemy_recipe_texts::_hint(const Input& input, const QString& lacking)
{
    // A held status counts as running only while it has no result; one that already carries a
    // result does not refuse a start here.
    const bool live = !input.live.isEmpty() && json::object(input.live, "result").isEmpty();
    const qint64 cost = checked_number::mul(json::integer(input.recipe, "coin"), input.batch);
    bool ok = true;
    if (json::boolean(input.recipe, "locked")) {
        hint = fail(QStringLiteral("需要%1才能炼制").arg(json::text(input.recipe, "level_name")), &ok);
    } else if (live) {
        hint = fail(json::boolean(input.live, "settling") ? QStringLiteral("上一炉正在结算，请稍候")
                                                          : QStringLiteral("正在炼丹中，请先收丹或停炉"),
                    &ok);
    } else if (input.live.isEmpty() && json::boolean(input.book.section(), "active")) {
        // No status is held, yet the section still marks a brew as active, so a new start is
        // refused.
        hint = fail(QStringLiteral("上一炉正在结算，请稍候"), &ok);
    } else if (input.map_id != QLatin1String(ALCHEMY_ROOM)) {
        hint = fail(ROOM_HINT, &ok);
    } else if (!lacking.isEmpty()) {
        hint = fail(lacking, &ok);
    } else if (input.book.silver() < cost) {
        // The amount named is what is missing: a cost of 150 with 120 held gives 30.
        hint = fail(QStringLiteral("银两不足（还差 %1）").arg(amount(checked_number::sub(cost, input.book.silver()))),
                    &ok);
    } else if (input.locked_start) {
        // Not a refusal: ok stays true, so the hint keeps its plain colour, and the button is
        // disabled by the separate test at the end.
        hint = QStringLiteral("开炉中…");
    } else if (!input.materials.isEmpty()) {
        hint = QStringLiteral("可开炉：开炉后拖动滑杆，跟住药力指标");
    } else {
        hint = QStringLiteral("可开炉；放入辅药可提高起始进度与品质上限");
    }
    hint_ok = ok;
    start_enabled = ok && !input.locked_start;
}
