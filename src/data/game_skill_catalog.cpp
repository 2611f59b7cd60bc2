/*
 * Splits the skill data document into arrays and serves single records from them by id. Skill and
 * buff lookups add an `icon` at call time, through one process-wide lookup function shared by all
 * catalog instances; the stored arrays never hold that computed value.
 */
#include "data/game_skill_catalog.h"

#include "core/json_helpers.h"
#include "data/data_file.h"
#include "data/game_icon_paths.h"

namespace {

GameSkillCatalog::IconLookup& icon_lookup()
{
    // A function-local static is built on the first call, so it is ready however early
    // set_icon_lookup runs.
    static GameSkillCatalog::IconLookup lookup = GameIconPaths::existing_path;
    return lookup;
}

}  // namespace

const GameSkillCatalog& GameSkillCatalog::shared()
{
    // Loaded once; later calls return the same object without reading the file again.
    static const GameSkillCatalog catalog = load(PATH);
    return catalog;
}

GameSkillCatalog GameSkillCatalog::load(const QString& path)
{
    // Buff stats are listed in the order the catalog stores them.
    return GameSkillCatalog(DataFile::read_object(path, true));
}

void GameSkillCatalog::set_icon_lookup(IconLookup lookup)
{
    // Calling an empty std::function throws, so an empty one is swapped for the default. Catalogs
    // that are already loaded use the new lookup from their next find_skill or find_buff.
    icon_lookup() = lookup ? std::move(lookup) : IconLookup(GameIconPaths::existing_path);
}

GameSkillCatalog::GameSkillCatalog(const QJsonObject& document)
    : _version(json::text(document, "version")),
      _buffs(DataFile::records(document, "buffs")),
      _professions(DataFile::records(document, "professions")),
      _skills(DataFile::records(document, "skills"))
{
}

QJsonObject GameSkillCatalog::_with_icon(QJsonObject record, const QString& category)
{
    // An unknown id arrives here as {}; inserting an icon would make it look like a found record.
    if (!record.isEmpty()) {
        record.insert("icon", icon_lookup()(category, json::text(record, "id")));
    }
    return record;
}

QJsonObject GameSkillCatalog::find_skill(const QString& id) const
{
    return _with_icon(DataFile::first_with_id(_skills, id), QStringLiteral("skills"));
}

QJsonObject GameSkillCatalog::find_buff(const QString& id) const
{
    return _with_icon(DataFile::first_with_id(_buffs, id), QStringLiteral("buffs"));
}

QString GameSkillCatalog::profession_name(const QString& id) const
{
    return json::text(DataFile::first_with_id(_professions, id), "name");
}

QJsonArray GameSkillCatalog::profession_skills(const QString& id) const
{
    QJsonArray out;
    // Without this check an empty id would equal the profession of a skill whose profession text
    // is empty.
    if (id.isEmpty()) {
        return out;
    }
    for (const QJsonValue& entry : _skills) {
        if (json::text(entry.toObject(), "profession") == id) {
            out.append(entry);
        }
    }
    return out;
}
