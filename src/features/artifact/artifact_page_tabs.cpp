// The five tabs of the current artifact: nurture and refine, engravings, spirit, awakening, skill.
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_skill_catalog.h"
#include "features/artifact/artifact_page.h"
#include "ui/kit/game_icon_library.h"
#include "ui/text/widget_font.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int KIND_BUTTON_HEIGHT = 72;
constexpr int KIND_COLUMNS = 3;
constexpr int SKILL_PICTURE = 96;
const QColor SPIRIT_BAR(0x8fe0c0);

// The parent must already have a layout, since the row is added to it at once. The row's own
// layout is a QHBoxLayout, which callers depend on when they cast it to set stretches.
QWidget* row_of(QWidget* parent, int spacing = 8)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    parent->layout()->addWidget(row);
    return row;
}

QLabel* explain(QWidget* parent, const QString& text)
{
    QLabel* label = zhuji_page_base::_text(parent, text, 17, QColor(zhuji_page_base::MUTED));
    label->setObjectName("Explain");
    return label;
}

}  // namespace

void artifact_page::_tab_nurture(QWidget* card, const QJsonObject& artifact, const QJsonObject& zhuji)
{
    _section_title(card, QStringLiteral("温养与祭炼"));
    explain(card,
            QStringLiteral("每次温养法宝 +1 级、器灵 +5 经验。每日免费 %1 次（剩 %2 次），另可用灵石温养 %3 次（剩 %4 "
                           "次）。满级后祭炼升阶，极品法器须金丹才能祭炼成本命法宝。")
                .arg(QString::number(json::integer(zhuji, "nurture_daily", 3)),
                     QString::number(json::integer(zhuji, "nurture_left")),
                     QString::number(json::integer(zhuji, "paid_daily", 2)),
                     QString::number(json::integer(zhuji, "paid_left"))));
    const QJsonObject held = json::object(snapshot().toObject(), "held");
    // Prints nothing when the artifact has no such cost record, so an unpriced action leaves no
    // empty line.
    const auto cost_line = [&](const QString& caption, const QString& key) {
        if (artifact.value(key).isObject()) {
            _text(card, caption + cost_text(artifact.value(key), held), 18)->setObjectName("CostLine");
        }
    };
    // The same level test as in `actions_for`, so the costs printed here belong to the buttons
    // rendered below them.
    if (json::integer(artifact, "level") < json::integer(artifact, "cap")) {
        cost_line(QStringLiteral("温养消耗："), "nurture");
        cost_line(QStringLiteral("灵石温养消耗："), "nurture_paid");
    } else {
        cost_line(QStringLiteral("祭炼消耗："), "refine");
    }
    // The count of 1 has no effect for the current artifact, as `actions_for` reads it only for
    // one that is not current.
    _render_actions(card, actions_for(artifact, zhuji, 1));
}

void artifact_page::_tab_engrave(QWidget* card, const QJsonObject& artifact)
{
    _section_title(card, QStringLiteral("器纹 · 等级上限 %1").arg(json::integer(artifact, "engrave_cap")),
                   depth_icon("engrave"));
    // Written without the held counts, since this cost sits inside a sentence. The fixed text is
    // used only when the artifact has no switch record.
    const QString switch_cost = artifact.value("engrave_switch").isObject()
                                    ? cost_text(artifact.value("engrave_switch"))
                                    : QStringLiteral("星陨铁×2");
    explain(card, QStringLiteral("中品起每升一阶开启一个器纹槽（最多4槽）。空槽刻纹免费，改换器纹保留等级、消耗%1；"
                                 "器纹等级上限随法宝等级提高（每5级+1，最高10级）。")
                      .arg(switch_cost));
    for (const Slot& slot : engrave_slots(artifact)) {
        _engrave_slot(card, artifact, slot);
    }
}

void artifact_page::_engrave_slot(QWidget* card, const QJsonObject& artifact, const Slot& slot)
{
    QWidget* box = _card(card, slot.state == QLatin1String("engraved"));
    box->setObjectName(QStringLiteral("Slot%1").arg(slot.slot));
    // Publishes the state from `engrave_slots` as a dynamic property, so it can be read from the
    // widget itself.
    box->setProperty("slot_state", slot.state);
    // Locked, waiting and empty slots each return early; everything after the empty case may
    // assume that `slot.engraving` is filled.
    if (slot.state == QLatin1String("locked")) {
        _text(box, QStringLiteral("未开启 · 祭炼至%1开启").arg(slot.unlock), 18, QColor(MUTED))
            ->setObjectName("SlotText");
        return;
    }
    if (slot.state == QLatin1String("waiting")) {
        _text(box, QStringLiteral("请先在前一个器纹槽刻纹"), 18, QColor(MUTED))->setObjectName("SlotText");
        return;
    }
    if (slot.state == QLatin1String("empty")) {
        _text(box, QStringLiteral("空器纹槽 · 选择一种器纹刻印（免费）"), 18, QColor(GOLD))->setObjectName("SlotText");
        // An empty current kind tells the picker that this is a first engraving, which leaves out
        // the cost check.
        _kind_picker(box, artifact, slot.slot, {});
        return;
    }
    const QJsonObject& engraving = slot.engraving;
    QWidget* head = row_of(box);
    _chip(head, json::text(engraving, "glyph", QStringLiteral("纹")));
    const qint64 tier = json::integer(engraving, "tier");
    const qint64 cap = json::integer(engraving, "cap");
    QLabel* caption = _single(
        head,
        QStringLiteral("%1 Lv.%2 / %3").arg(json::text(engraving, "name"), QString::number(tier), QString::number(cap)),
        20, QColor(GOLD));
    caption->setObjectName("SlotText");
    // Gives the caption the width left over beside the glyph chip. The cast holds because `row_of`
    // made the layout.
    static_cast<QHBoxLayout*>(head->layout())->setStretchFactor(caption, 1);
    _text(box, stats_text(engraving.value("stats")), 18, QColor(GOOD))->setObjectName("SlotStats");
    const bool rule = _unlocked();
    const QJsonObject held = json::object(snapshot().toObject(), "held");
    const QJsonValue upgrade = engraving.value("upgrade");
    // An engraving without an upgrade record is shown as fully upgraded, with the button disabled.
    const bool has_upgrade = upgrade.isObject();
    QWidget* row = row_of(box);
    QPushButton* up =
        _button(row, has_upgrade ? QStringLiteral("升级（%1）").arg(cost_text(upgrade)) : QStringLiteral("已满级"),
                rule && has_upgrade && tier < cap && affordable(upgrade, held));
    up->setObjectName("UpgradeButton");
    // The request takes the slot number as text in `id`. The handlers capture copies, because
    // `slot` is a reference to a list entry that is gone by the time of a click.
    const QString index = QString::number(slot.slot);
    connect(up, &QPushButton::clicked, this, [this, index] {
        _request({{"kind", "artifact_engrave_up"}, {"id", index}});
    });
    // `_engrave_pick` holds the one slot whose picker is open, or -1 for none.
    const bool open = _engrave_pick == slot.slot;
    QPushButton* change = _button(row, open ? QStringLiteral("收起") : QStringLiteral("改纹"), rule);
    change->setObjectName("ChangeButton");
    const int picked = slot.slot;
    connect(change, &QPushButton::clicked, this, [this, picked] {
        // Toggles: a second press on the same slot closes its picker, while a press on another
        // slot moves the pick there and so closes the first. The change becomes visible with the
        // rebuild.
        _engrave_pick = _engrave_pick == picked ? -1 : picked;
        _rebuild_later();
    });
    // Tells apart two reasons for a disabled upgrade button: here a next tier exists but the
    // artifact's level holds it back. Without an upgrade record the button itself says 已满级.
    if (has_upgrade && tier >= cap) {
        _warn(box, QStringLiteral("器纹等级受法宝等级限制，温养法宝后可继续升级"));
    }
    if (open) {
        // The present kind goes along so that its own button is disabled and the cost of changing
        // is checked.
        _kind_picker(box, artifact, slot.slot, json::text(engraving, "kind"));
    }
}

void artifact_page::_kind_picker(QWidget* parent, const QJsonObject& artifact, int slot, const QString& current)
{
    auto* picker = new QWidget(parent);
    picker->setObjectName("KindPicker");
    auto* grid = new QGridLayout(picker);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    parent->layout()->addWidget(picker);
    bool allowed = _unlocked();
    // Only a change of kind is checked for cost; a first engraving is free.
    if (!current.isEmpty()) {
        // A changed kind costs `engrave_switch`. An artifact that carries no such record asks
        // no cost at all, although the explanation above names the usual 星陨铁×2: the server
        // prices the change, and the page has nothing of its own to compare.
        const QJsonValue cost = artifact.value("engrave_switch");
        allowed = allowed && (!cost.isObject() || affordable(cost, json::object(snapshot().toObject(), "held")));
    }
    // Counts the buttons really placed, not the array entries, so a skipped entry leaves no hole
    // in the grid. The fourth button has `placed` 3 and lands in row 1, column 0.
    int placed = 0;
    for (const QJsonValue& entry : json::array(_zhuji(), "engraving_kinds")) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject kind = entry.toObject();
        const QString id = json::text(kind, "id");
        // Created without a parent and then handed to the picker, because its grid cell is chosen
        // here. A kind without a name shows its id.
        QPushButton* button = _button(nullptr, json::text(kind, "name", id) + '\n' + json::text(kind, "description"),
                                      allowed && id != current);
        button->setParent(picker);
        button->setObjectName("Kind_" + id);
        button->setMinimumHeight(KIND_BUTTON_HEIGHT);
        // Lets the three columns shrink with the page instead of being held open by long
        // descriptions.
        button->setMinimumWidth(0);
        set_pixel_size(button, 16);
        grid->addWidget(button, placed / KIND_COLUMNS, placed % KIND_COLUMNS);
        ++placed;
        const QString index = QString::number(slot);
        connect(button, &QPushButton::clicked, this, [this, index, id] {
            // `id` is the slot number and `target` the chosen kind; the upgrade request uses `id`
            // the same way but has no target.
            _request({{"kind", "artifact_engrave"}, {"id", index}, {"target", id}});
        });
    }
}

void artifact_page::_tab_spirit(QWidget* card, const QJsonObject& artifact)
{
    const qint64 spirit = json::integer(artifact, "spirit");
    const qint64 maximum = json::integer(artifact, "spirit_max", 10);
    _section_title(card,
                   QStringLiteral("器灵 · %1 Lv.%2 / %3")
                       .arg(json::text(artifact, "spirit_name", QStringLiteral("未生灵智")), QString::number(spirit),
                            QString::number(maximum)),
                   depth_icon("spirit"));
    explain(card, QStringLiteral(
                      "器灵每级使法宝属性 +4%、神通威力 +3%（当前属性 +%1%、威力 ×%2）。用星陨铁喂养器灵，每块 +10 "
                      "经验；每次温养也会 +5 经验。")
                      .arg(QString::number(checked_number::mul(4, spirit)), power_text(artifact)));
    // A full spirit ends the tab here, before the bar and the feed buttons.
    if (spirit >= maximum) {
        _text(card, QStringLiteral("器灵已化形圆满"), 20, QColor(GOOD))->setObjectName("SpiritFull");
        return;
    }
    const qint64 exp = json::integer(artifact, "spirit_exp");
    const qint64 need = json::integer(artifact, "spirit_need");
    const qint64 iron = _held_of("star_iron");
    _bar(card, double(exp), double(need), SPIRIT_BAR)->setObjectName("SpiritBar");
    _single(card,
            QStringLiteral("器灵经验 %1 / %2 · 持有星陨铁 %3")
                .arg(QString::number(exp), QString::number(need), QString::number(iron)),
            18)
        ->setObjectName("SpiritExp");
    QWidget* row = row_of(card);
    // Pieces needed to reach the maximum level, not just the next one.
    const qint64 full = feed_need(artifact);
    for (const int batch : FEED_BATCHES) {
        QPushButton* feed =
            _button(row, QStringLiteral("喂养×%1").arg(batch), _unlocked() && iron >= std::min<qint64>(batch, full));
        feed->setObjectName(QStringLiteral("Feed%1").arg(batch));
        connect(feed, &QPushButton::clicked, this, [this, batch] {
            _request({{"kind", "artifact_spirit_feed"}, {"quantity", batch}});
        });
    }
}

void artifact_page::_tab_awaken(QWidget* card, const QJsonObject& artifact, const QJsonObject& zhuji)
{
    const qint64 stars = json::integer(artifact, "stars");
    const qint64 star_max = json::integer(artifact, "star_max", 5);
    _section_title(card, QStringLiteral("觉醒 · %1").arg(stars_text(stars, star_max)), depth_icon("awaken"));
    // The level formula is only explained to the player: the third awakening gives 30 + 4 × 2 =
    // 38. The check below uses the server's `awaken_level`.
    explain(card,
            QStringLiteral("祭炼成本命法宝后可觉醒，最多%1星。每星法宝属性 +10%、神通威力 +8%；第 n 次觉醒需要法宝达到 "
                           "30+4×(n-1) 级。")
                .arg(star_max));
    // Grade is checked before stars, so an artifact below treasure grade gets the hint on how to
    // reach awakening and no button.
    if (json::integer(artifact, "grade") < TREASURE_GRADE) {
        // Here the grade caption is only the server's: no grade-table fallback.
        _warn(card, QStringLiteral("当前为%1，%2后才能觉醒")
                        .arg(json::text(artifact, "grade_name"), json::boolean(zhuji, "golden_core")
                                                                     ? QStringLiteral("祭炼成本命法宝")
                                                                     : QStringLiteral("金丹期祭炼成本命法宝")));
        return;
    }
    if (stars >= star_max) {
        _text(card, QStringLiteral("法宝已觉醒圆满"), 20, QColor(GOOD))->setObjectName("AwakenFull");
        return;
    }
    const qint64 level = json::integer(artifact, "level");
    const qint64 needed = json::integer(artifact, "awaken_level");
    // A missing cost record becomes an empty object, which `affordable` accepts where it would
    // refuse a non-object. The level and the unlock flag then decide alone.
    const QJsonValue cost = artifact.value("awaken").isObject() ? artifact.value("awaken") : QJsonValue(QJsonObject());
    const QJsonObject held = json::object(snapshot().toObject(), "held");
    _text(card,
          QStringLiteral("第%1次觉醒：法宝等级 %2 / %3 · 消耗 %4")
              .arg(QString::number(checked_number::add(stars, 1)), QString::number(level), QString::number(needed),
                   cost_text(cost, held)),
          18)
        ->setObjectName("AwakenLine");
    QWidget* row = row_of(card);
    QPushButton* awaken =
        _button(row, QStringLiteral("觉醒"), _unlocked() && level >= needed && affordable(cost, held));
    awaken->setObjectName("artifact_awaken");
    connect(awaken, &QPushButton::clicked, this, [this] { _request({{"kind", "artifact_awaken"}}); });
    // Only a level that is too low gets a warning; missing materials can be read from the held
    // counts in the line above.
    if (level < needed) {
        _warn(card, QStringLiteral("温养法宝到 %1 级后可觉醒").arg(needed));
    }
}

void artifact_page::_tab_skill(QWidget* card, const QJsonObject& artifact)
{
    const QString id = json::text(artifact, "skill");
    // The catalogue supplies name, glyph and description. A skill without a name there shows its
    // id, and one without a glyph gets 神.
    const QJsonObject definition = GameSkillCatalog::shared().find_skill(id);
    QWidget* head = row_of(card, 12);
    _image(head, GameIconLibrary::texture("skills", id), SKILL_PICTURE,
           json::text(definition, "glyph", QStringLiteral("神")));
    auto* words = new QWidget(head);
    // The column has to exist before the `_text` calls on `words`, which add their labels to that
    // widget.
    auto* column = new QVBoxLayout(words);
    column->setContentsMargins(0, 0, 0, 0);
    head->layout()->addWidget(words);
    // Item 0 is the picture and item 1 the text column, so the text takes the spare width while
    // the picture keeps its size.
    static_cast<QHBoxLayout*>(head->layout())->setStretch(1, 1);
    _text(words,
          QStringLiteral("神通「%1」 · 神通等级 %2")
              .arg(json::text(definition, "name", id), QString::number(json::integer(artifact, "skill_level", 1))),
          22, QColor(GOLD))
        ->setObjectName("SkillName");
    _text(words, QStringLiteral("神通威力 ×%1（器灵、觉醒加成）").arg(power_text(artifact)), 19, QColor(GOOD))
        ->setObjectName("SkillPower");
    _text(card, json::text(definition, "description"), 18)->setObjectName("SkillDescription");
    _text(card,
          QStringLiteral(
              "神通放在第6技能槽，自动战斗也会释放。神通等级随品阶提升（下品1级 … 法宝5级），特效随等级更加华丽。"),
          17, QColor(MUTED));
    if (!json::text(artifact, "description").isEmpty()) {
        _text(card, json::text(artifact, "description"), 17, QColor(MUTED))->setObjectName("ArtifactDescription");
    }
}
