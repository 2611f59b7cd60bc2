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
    // QSaveFile buffers what is written and commits even when the last of it never reached the
    // disk (a full disk fails only the flush), which would put a cut file in the old one's
    // place: every write and the flush must have gone through before the rename.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        qCWarning(vt_config) << "could not write" << path << file.errorString();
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
