#pragma once

#include "core/archive_file.h"

struct zip;

// A ZIP archive read in place through libzip, never extracted.
class ZipArchiveFile : public ArchiveFile {
public:
    // Takes the archive.
    explicit ZipArchiveFile(zip* archive) : _archive(archive) {}
    ~ZipArchiveFile() override;
    ZipArchiveFile(const ZipArchiveFile&) = delete;
    ZipArchiveFile& operator=(const ZipArchiveFile&) = delete;

    quint64 entry_count() override;
    std::optional<Entry> entry(const QByteArray& name) override;
    std::optional<Entry> entry_at(quint64 index) override;
    std::optional<QByteArray> read(quint64 index, quint64 size) override;

private:
    zip* _archive;
};
