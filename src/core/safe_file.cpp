#include "core/safe_file.h"

#include "core/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool SafeFile::write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (permissions != QFileDevice::Permissions{} && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString SafeFile::set_aside(const QString& path)
{
    // Only a file is ours to move: a folder in its place is left for the write to fail on.
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    for (int attempt = 1; attempt <= MAX_SET_ASIDE; ++attempt) {
        const QString aside = path + ".unreadable" + (attempt == 1 ? QString() : QString("-%1").arg(attempt));
        if (!QFileInfo::exists(aside) && QFile::rename(path, aside)) {
            qCWarning(vt_config) << "Unreadable file set aside:" << aside;
            return aside;
        }
    }
    return {};
}
