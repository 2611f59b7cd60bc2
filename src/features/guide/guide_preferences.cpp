/*
 * Keeps the guide flags in memory as one section per character and saves the file after each
 * change. load() comes first, as it sets the path that later writes use.
 */
#include "features/guide/guide_preferences.h"

#include "core/safe_file.h"
#include "core/user_data.h"

#include <QFileInfo>
#include <QUrl>

void guide_preferences::load(const QString& path)
{
    _path = path.isEmpty() ? UserData::path(FILE_NAME) : path;
    if (!_file.load(_path)) {
        // Nothing of a failed read may remain, and setting the file aside keeps the next save from
        // replacing it.
        _file.clear();
        SafeFile::set_aside(_path);
    }
}

bool guide_preferences::paused(const QString& character_id) const
{
    return _file.value(section_of(character_id), "paused", false).toBool();
}

void guide_preferences::set_paused(const QString& character_id, bool paused)
{
    _file.set_value(section_of(character_id), "paused", paused);
    _write();
}

bool guide_preferences::seen(const QString& character_id, const QString& feature) const
{
    return _file.value(section_of(character_id), "seen_" + feature, false).toBool();
}

void guide_preferences::set_seen(const QString& character_id, const QString& feature)
{
    _file.set_value(section_of(character_id), "seen_" + feature, true);
    _write();
}

// Only letters, digits and "-._~" stay as they are; everything else becomes %XX.
QString guide_preferences::section_of(const QString& character_id)
{
    // The id "a]b" becomes "a%5Db", and character_of() turns it back.
    return QString::fromLatin1(QUrl::toPercentEncoding(character_id));
}

QString guide_preferences::character_of(const QString& section)
{
    return QUrl::fromPercentEncoding(section.toLatin1());
}

void guide_preferences::_write() const
{
    // Before load() the path is empty, and changes stay in memory only.
    if (!_path.isEmpty()) {
        _file.save(_path);
    }
}
