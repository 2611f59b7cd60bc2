#pragma once

#include <QString>

// The per-user data folder (settings, saved login, patches, notices seen).
// VT_USER_DATA_DIR overrides it, and tests point it at a temporary folder.
class UserData {
public:
    static QString dir();
    static QString path(const QString& name);
    static void set_dir(const QString& folder);
};
