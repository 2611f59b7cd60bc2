/*
 * Keeps a pack's segments as files on disk, so that a download can be split, resumed and joined
 * again. Offsets and lengths follow from the total and the segment size alone, and nothing but the
 * files records which segments are finished. A received file counts once take has renamed it; join
 * then reads the finished parts in order.
 */
#include "client/patch/patch_fetch_cache.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PatchFetchCache::PatchFetchCache(const QString& patch_directory, const QString& sha256, qint64 total,
                                 qint64 segment_bytes)
    : _folder(patch_directory + "/fetch/" + sha256), _total(total), _segment(std::max<qint64>(1, segment_bytes))
{
}

int PatchFetchCache::count() const
{
    // Rounds up so that a shorter last segment counts: total 10 in segments of 4 gives (10 + 3) /
    // 4 = 3, and length(2) is min(4, 10 - 8) = 2.
    return checked_number::to_int(checked_number::add(_total, _segment - 1) / _segment);
}

qint64 PatchFetchCache::length(int index) const
{
    return std::min(_segment, _total - first_byte(index));
}

QString PatchFetchCache::part(int index) const
{
    return _folder + "/" + QString::number(index) + ".part";
}

bool PatchFetchCache::prepare() const
{
    const QFileInfo own(_folder);
    const QDir fetch(own.absolutePath());
    for (const QString& name : fetch.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name != own.fileName()) {
            remove_folder(fetch.filePath(name));
        }
    }
    return QDir().mkpath(_folder);
}

bool PatchFetchCache::has(int index) const
{
    const QFileInfo file(part(index));
    return file.isFile() && file.size() == length(index);
}

bool PatchFetchCache::take(int index) const
{
    // QFile::rename refuses an existing target, so the old part has to go first.
    QFile::remove(part(index));
    return QFile::rename(receiving(index), part(index));
}

void PatchFetchCache::remove_folder(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        dir.remove(name);
    }
    QDir().rmdir(folder);
}

QCoro::Task<PatchFetchCache::Join> PatchFetchCache::join(QString path, FrameClock* frames) const
{
    QFile joined(path);
    if (!joined.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        co_return Join::cannot_open;
    }
    bool write_failed = false;
    int blocks = 0;
    for (int index = 0; index < count(); ++index) {
        QFile segment(part(index));
        if (!segment.open(QIODevice::ReadOnly)) {
            joined.close();
            QFile::remove(path);
            co_return Join::segment_missing;
        }
        while (!segment.atEnd()) {
            const QByteArray block = segment.read(COPY_BLOCK);
            // An empty block before the end means a failed read; without the break this loop would
            // never reach atEnd.
            if (block.isEmpty() || joined.write(block) != block.size()) {
                write_failed = true;
                break;
            }
            if (++blocks % BLOCKS_PER_FRAME == 0) {
                co_await frames->wait_frames(1);
            }
        }
    }
    // flush stands first so that it runs even after an earlier failure. On write_failed the file
    // stays for the caller to delete.
    write_failed = !joined.flush() || write_failed || joined.error() != QFileDevice::NoError;
    joined.close();
    co_return write_failed ? Join::write_failed : Join::ok;
}
