#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class FrameClock;

// The fetch cache of one pack: the folder "fetch/<sha256>" in the patch folder with one
// file per finished segment ("<i>.part") and the segment being received ("<i>.part.dl").
// Finished segments survive failed attempts and restarts, so a retry goes on where the
// last attempt stopped.
class PatchFetchCache {
public:
    static constexpr qint64 COPY_BLOCK = 1048576;
    static constexpr int BLOCKS_PER_FRAME = 4;

    enum class Join { ok, cannot_open, segment_missing, write_failed };

    PatchFetchCache() = default;
    PatchFetchCache(const QString& patch_directory, const QString& sha256, qint64 total, qint64 segment_bytes);

    QString folder() const { return _folder; }
    int count() const;
    qint64 first_byte(int index) const { return index * _segment; }
    qint64 length(int index) const;
    QString part(int index) const;
    QString receiving(int index) const { return part(index) + ".dl"; }

    // Creates this pack's folder and removes the folders of every other pack.
    bool prepare() const;
    // Segment index is in the cache with exactly its length.
    bool has(int index) const;
    // Replaces the finished segment by the received file.
    bool take(int index) const;
    // Deletes the files of this pack's folder, then the folder.
    void remove() const { remove_folder(_folder); }
    static void remove_folder(const QString& folder);

    // Joins every segment, in order, into the file at path; gives the frame back to the
    // display after every few blocks so the overlay keeps animating.
    QCoro::Task<Join> join(QString path, FrameClock* frames) const;

private:
    QString _folder;
    qint64 _total = 0;
    qint64 _segment = 1;
};
