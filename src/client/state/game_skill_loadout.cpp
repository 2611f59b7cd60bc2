/*
 * Rebuilds a character's learned levels and skill bars from each skills record and answers whether
 * a skill fits a slot or can be learned. set_snapshot() filters the record through the catalog
 * into _learned and _slots, while mastery, points and books are read from the raw copy in
 * _progress when asked for. The two reason methods return the refusal text, and an empty string
 * means permission; accepts() and can_learn() only test for that. Equipping either edits the bar
 * here or, when server-managed, emits a command and leaves the bar alone.
 */
#include "client/state/game_skill_loadout.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// These two strings serve as keys of the record, keys of _slots and values of a definition's
// "kind", so all three must stay the same text.
const QString ACTIVE = QStringLiteral("active");
const QString PASSIVE = QStringLiteral("passive");
// A skills record caps levels here when the definition names no maximum; the learning rule
// calls a skill fully learned at its own, smaller default.
constexpr int LOADED_MAX_LEVEL = 10;
constexpr int LEARNING_MAX_LEVEL = 5;

// A bar has exactly SLOT_COUNT entries at all times, with an empty string for a free slot, so a
// range-checked index can be used with at() directly.
QStringList empty_bar()
{
    return QStringList(GameSkillLoadout::SLOT_COUNT, QString());
}

QJsonObject command(const QString& type, const QString& key, const QString& value)
{
    return QJsonObject{{"type", type}, {key, value}};
}

}  // namespace

const QStringList GameSkillLoadout::GONGFA_TIERS{"未参悟", "入门", "小成", "大成", "圆满"};

const GameSkillCatalog& GameSkillLoadout::CATALOG()
{
    return GameSkillCatalog::shared();
}

GameSkillLoadout::GameSkillLoadout(QObject* parent) : GameSkillLoadout(CATALOG(), parent) {}

GameSkillLoadout::GameSkillLoadout(const GameSkillCatalog& catalog, QObject* parent)
    : QObject(parent), _catalog(catalog), _slots{{ACTIVE, empty_bar()}, {PASSIVE, empty_bar()}}
{
}

// Returns 0, meaning not learned, for anything but a positive whole number: 3.5 and "3" both give
// 0. Larger levels are cut to the cap, so 12 becomes 10 when the definition has no max_level.
int GameSkillLoadout::_clean_level(const QJsonValue& value, const QJsonObject& definition) const
{
    if (!value.isDouble()) {
        return 0;
    }
    const double level = value.toDouble();
    if (!std::isfinite(level) || level != std::floor(level) || level <= 0) {
        return 0;
    }
    const double cap = static_cast<double>(json::integer(definition, "max_level", LOADED_MAX_LEVEL));
    // The cap is applied while the value is still a double, so a huge level is reduced before it
    // is narrowed to int. The outer max turns a negative max_level into 0.
    return std::max(0, checked_number::whole<int>(std::min(level, cap)));
}

// Replaces the whole state. The order matters: the profession is needed to filter the learned
// skills, and the levels must be in place before the bars load, because accepts() refuses a skill
// of level 0.
void GameSkillLoadout::set_snapshot(const QJsonObject& snapshot)
{
    _progress = snapshot;
    _profession = json::text(snapshot, "profession");
    _learned.clear();
    const QJsonObject learned = json::object(snapshot, "learned");
    for (auto entry = learned.begin(); entry != learned.end(); ++entry) {
        const QJsonObject definition = _catalog.find_skill(entry.key());
        const QString owner = json::text(definition, "profession");
        // Drops skills the catalog does not know and those owned by another profession. A skill
        // without an owner is kept for every profession.
        if (definition.isEmpty() || (!owner.isEmpty() && owner != _profession)) {
            continue;
        }
        const int level = _clean_level(entry.value(), definition);
        if (level > 0) {
            _learned.insert(entry.key(), level);
        }
    }
    _load_bar(ACTIVE, snapshot.value(ACTIVE));
    _load_bar(PASSIVE, snapshot.value(PASSIVE));
    Q_EMIT changed();
}

// A refused or repeated id leaves its own slot empty and does not shift the later ones: two equal
// ids followed by b load as the id, a free slot, then b. A value that is not an array clears the
// bar.
void GameSkillLoadout::_load_bar(const QString& kind, const QJsonValue& ids)
{
    QStringList bar = empty_bar();
    const QJsonArray listed_ids = ids.toArray();
    for (int index = 0; index < SLOT_COUNT && index < listed_ids.size(); ++index) {
        const QString id = listed_ids.at(index).toString();
        if (accepts(id, kind, index) && !bar.contains(id)) {
            bar[index] = id;
        }
    }
    _slots[kind] = bar;
}

// Built from the filtered state, not from _progress, so skills dropped on loading are absent.
// Mastery, points and books are absent too, and feeding the result back to set_snapshot() would
// lose them.
QJsonObject GameSkillLoadout::get_snapshot() const
{
    QJsonObject learned;
    for (auto entry = _learned.begin(); entry != _learned.end(); ++entry) {
        learned.insert(entry.key(), entry.value());
    }
    return QJsonObject{{"profession", _profession},
                       {"learned", learned},
                       {ACTIVE, QJsonArray::fromStringList(_slots.value(ACTIVE))},
                       {PASSIVE, QJsonArray::fromStringList(_slots.value(PASSIVE))}};
}

int GameSkillLoadout::level(const QString& id) const
{
    return _learned.value(id, 0);
}

// An unknown kind or an index out of range gives the same empty string as a free slot.
QString GameSkillLoadout::slot(const QString& kind, int index) const
{
    if (!_slots.contains(kind) || index < 0 || index >= SLOT_COUNT) {
        return {};
    }
    return _slots.value(kind).at(index);
}

// Searches only the bar of the skill's own kind. The result is -1 both for an unknown skill and
// for one that is not equipped.
int GameSkillLoadout::location(const QString& id) const
{
    const QJsonObject definition = _catalog.find_skill(id);
    if (definition.isEmpty()) {
        return -1;
    }
    return static_cast<int>(_slots.value(json::text(definition, "kind")).indexOf(id));
}

// The first failing check supplies the text, so the order decides what the player reads. Artifact
// skills and passive gongfa are refused before the level check, so the player hears that they need
// no slot even while they are unlearned.
QString GameSkillLoadout::rejection_reason(const QString& id, const QString& kind, int index) const
{
    if ((kind != ACTIVE && kind != PASSIVE) || index < 0 || index >= SLOT_COUNT) {
        return QStringLiteral("请将技能拖入一个技能槽");
    }
    const QJsonObject definition = _catalog.find_skill(id);
    if (definition.isEmpty()) {
        return QStringLiteral("技能资料暂不可用");
    }
    const QString own_kind = json::text(definition, "kind");
    if (is_artifact_skill(definition)) {
        return QStringLiteral("法宝神通在第6技能槽施放，无需装配");
    }
    if (is_gongfa(definition) && own_kind == PASSIVE) {
        return QStringLiteral("圆满神通自动生效，无需装配");
    }
    if (level(id) == 0) {
        return is_gongfa(definition) ? QStringLiteral("功法尚未参悟入门，请前往藏经阁参悟")
                                     : QStringLiteral("尚未学习该技能，无法配置");
    }
    if (own_kind != kind) {
        return own_kind == ACTIVE ? QStringLiteral("主动技能只能放入主动栏") : QStringLiteral("被动技能只能放入被动栏");
    }
    return {};
}

bool GameSkillLoadout::accepts(const QString& id, const QString& kind, int index) const
{
    return rejection_reason(id, kind, index).isEmpty();
}

// When server-managed, true only means that the command was emitted, which happens even if the
// skill already sits in that slot.
bool GameSkillLoadout::equip(const QString& id, const QString& kind, int index)
{
    if (!accepts(id, kind, index)) {
        return false;
    }
    if (_server_managed) {
        Q_EMIT command_requested(
            QJsonObject{{"type", "equip_skill"}, {"ability", id}, {"slot_kind", kind}, {"slot", index}});
        return true;
    }
    // accepts() has already limited kind to the two existing keys, so this lookup cannot add a
    // third bar.
    QStringList& bar = _slots[kind];
    if (bar.at(index) == id) {
        return true;
    }
    const qsizetype previous = bar.indexOf(id);
    // A skill already on the bar trades places with the target slot, which keeps each id there at
    // most once: equipping b at 0 on a, b gives b, a. If the target is free, the old slot becomes
    // free and the skill simply moves.
    if (previous >= 0) {
        bar[previous] = bar.at(index);
    }
    bar[index] = id;
    Q_EMIT changed();
    return true;
}

bool GameSkillLoadout::unequip(const QString& id)
{
    const int index = location(id);
    if (index < 0) {
        return false;
    }
    const QString kind = json::text(_catalog.find_skill(id), "kind");
    // There is no separate command for emptying a slot: the same equip_skill command is sent with
    // an empty ability.
    if (_server_managed) {
        Q_EMIT command_requested(
            QJsonObject{{"type", "equip_skill"}, {"ability", ""}, {"slot_kind", kind}, {"slot", index}});
        return true;
    }
    _slots[kind][index] = QString();
    Q_EMIT changed();
    return true;
}

// Any level above 0 satisfies a requirement. The result is the joined names of the unmet ones,
// empty when nothing is missing.
QString GameSkillLoadout::_missing_requirements(const QJsonObject& definition) const
{
    QStringList names;
    for (const QJsonValue& entry : json::array(definition, "requires")) {
        const QString id = entry.toString();
        if (level(id) == 0) {
            names.append(json::text(_catalog.find_skill(id), "name", id));
        }
    }
    return names.join(QStringLiteral("、"));
}

// Checks run from lasting obstacles to those the player can work off, and only the first is
// reported.
QString GameSkillLoadout::learn_block_reason(const QString& id) const
{
    const QJsonObject definition = _catalog.find_skill(id);
    if (definition.isEmpty()) {
        return QStringLiteral("技能资料暂不可用");
    }
    if (is_gongfa(definition)) {
        return QStringLiteral("功法需在藏经阁参悟");
    }
    if (is_artifact_skill(definition)) {
        return QStringLiteral("法宝神通随本命法宝品阶提升");
    }
    const QString owner = json::text(definition, "profession");
    if (!owner.isEmpty() && owner != _profession) {
        return QStringLiteral("只能学习本职业技能");
    }
    const qint64 current = level(id);
    // Without a max_level, a skill loaded at level 7 keeps that level but counts as full here,
    // since 7 is not below 5.
    if (current >= json::integer(definition, "max_level", LEARNING_MAX_LEVEL)) {
        return QStringLiteral("已满级");
    }
    if (_profession.isEmpty()) {
        return QStringLiteral("请先选择职业");
    }
    const qint64 mastery = json::integer(_progress, "mastery", 0);
    const qint64 needed_mastery = json::integer(definition, "unlock_mastery", 0);
    if (mastery < needed_mastery) {
        return QStringLiteral("历练不足：需要 %1，当前 %2")
            .arg(QString::number(needed_mastery), QString::number(mastery));
    }
    const QString missing = _missing_requirements(definition);
    if (!missing.isEmpty()) {
        return QStringLiteral("需先学习：") + missing;
    }
    // Profession skills cost as many points as the level being reached, so going from 2 to 3 needs
    // 3 points. Skills without an owner need one book instead, whatever the level.
    if (!owner.isEmpty()) {
        const qint64 points = json::integer(_progress, "points", 0);
        if (points < current + 1) {
            return QStringLiteral("技能点不足：需要 %1，当前 %2")
                .arg(QString::number(current + 1), QString::number(points));
        }
    } else if (book_count(id) < 1) {
        return QStringLiteral("缺少完整秘籍");
    }
    return {};
}

bool GameSkillLoadout::can_learn(const QString& id) const
{
    return learn_block_reason(id).isEmpty();
}

// Like the other request methods below, this emits without consulting learn_block_reason() and
// changes no state here.
void GameSkillLoadout::request_learning(const QString& id)
{
    Q_EMIT command_requested(command("learn_skill", "ability", id));
}

void GameSkillLoadout::request_book(const QString& id)
{
    Q_EMIT command_requested(command("craft_book", "ability", id));
}

void GameSkillLoadout::request_profession(const QString& id)
{
    Q_EMIT command_requested(command("choose_profession", "profession", id));
}

void GameSkillLoadout::request_switch_profession(const QString& id)
{
    Q_EMIT command_requested(command("switch_profession", "profession", id));
}

QJsonObject GameSkillLoadout::_profession_record(const GameSkillCatalog& catalog, const QString& id)
{
    for (const QJsonValue& entry : catalog.professions()) {
        if (json::text(entry.toObject(), "id") == id) {
            return entry.toObject();
        }
    }
    return {};
}

// Looks in the shared catalog, even for a loadout built on another one; profession_switch_refund()
// uses the loadout's own.
QJsonObject GameSkillLoadout::profession_definition(const QString& id)
{
    return _profession_record(CATALOG(), id);
}

// Walks the raw record instead of _learned, so skills of any profession count, including those
// set_snapshot() filtered out. Skills without an owner are skipped, as they are learned with
// books, not points.
qint64 GameSkillLoadout::profession_switch_refund() const
{
    const QJsonArray starter = json::array(_profession_record(_catalog, _profession), "starter");
    const QJsonObject learned = json::object(_progress, "learned");
    qint64 refund = 0;
    for (auto entry = learned.begin(); entry != learned.end(); ++entry) {
        const QJsonObject definition = _catalog.find_skill(entry.key());
        if (json::text(definition, "profession").isEmpty()) {
            continue;
        }
        // Cleaned like a loaded level, so an absurd value cannot overflow the sum.
        const qint64 level = _clean_level(entry.value(), definition);
        // Reaching level n costs 1 + 2 + ... + n points, and a starter skill has its first level
        // free. Level 3 therefore gives 6, or 5 for a starter; a starter at level 1 gives 0 and
        // adds nothing.
        const qint64 spent = level * (level + 1) / 2 - (starter.contains(entry.key()) ? 1 : 0);
        if (spent > 0) {
            refund = checked_number::add(refund, spent);
        }
    }
    return refund;
}

qint64 GameSkillLoadout::book_count(const QString& id) const
{
    return json::integer(json::object(_progress, "books"), id, 0);
}

bool GameSkillLoadout::is_gongfa(const QJsonObject& definition)
{
    return json::boolean(definition, "gongfa");
}

bool GameSkillLoadout::is_artifact_skill(const QJsonObject& definition)
{
    return !json::text(definition, "artifact").isEmpty();
}

bool GameSkillLoadout::listed(const QJsonObject& definition)
{
    return !definition.isEmpty() && !is_artifact_skill(definition) &&
           !(is_gongfa(definition) && json::text(definition, "kind") == PASSIVE);
}

// Out-of-range tiers are clamped to the nearest end: -1 gives the first name and 9 the last.
QString GameSkillLoadout::gongfa_tier_name(int tier)
{
    return GONGFA_TIERS.at(std::clamp(tier, 0, static_cast<int>(GONGFA_TIERS.size()) - 1));
}
