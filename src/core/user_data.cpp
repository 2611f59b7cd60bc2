/*
 * Picks the folder from the override, then the environment, then the platform's place for
 * application data, and creates it on each call. The mutex covers the override alone and is
 * released before any disk work.
 */
#include "core/user_data.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex user_data_mutex;
QString user_data_override;
}  // namespace

QString UserData::dir()
{
    QString folder;
    {
        QMutexLocker lock(&user_data_mutex);
        folder = user_data_override;
    }
    if (folder.isEmpty()) {
        folder = qEnvironmentVariable("VT_USER_DATA_DIR");
    }
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    QDir().mkpath(folder);
    return folder;
}

QString UserData::path(const QString& name)
{
    return dir() + "/" + name;
}

void UserData::set_dir(const QString& folder)
{
    QMutexLocker lock(&user_data_mutex);
    // An empty folder lifts the override.
    user_data_override = folder;
}
