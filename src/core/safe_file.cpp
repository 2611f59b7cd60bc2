#include "core/safe_file.h"

#include <QDir>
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
