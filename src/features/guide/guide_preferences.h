#pragma once

#include "core/config_file.h"

#include <QString>

// The per-character guide preferences (`guide_preferences` in the user data folder): whether
// the player skipped the guide (`paused`) and which one-time hints were given (`seen_<feature>`).
// One section per character. The character id comes from the server, so the section name is
// its percent-encoding: no "]", "=" or line break of an id can end a section or add a key. A
// missing or unreadable file counts as empty (an unreadable one is set aside); every change is
// written at once under a temporary name, synced and renamed; a failed write is not reported.
class guide_preferences {
public:
    static constexpr const char* FILE_NAME = "guide_preferences";

    // Reads the file at `path` (the user data folder's when empty).
    void load(const QString& path = {});

    bool paused(const QString& character_id) const;
    void set_paused(const QString& character_id, bool paused);
    bool seen(const QString& character_id, const QString& feature) const;
    void set_seen(const QString& character_id, const QString& feature);

    // The section that holds a character, and back.
    static QString section_of(const QString& character_id);
    static QString character_of(const QString& section);

private:
    void _write() const;

    QString _path;
    ConfigFile _file;
};
