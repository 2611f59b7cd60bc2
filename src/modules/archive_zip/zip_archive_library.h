#pragma once

#include "core/archive_library.h"

// The client's ZIP reading in libzip: the module's one object, made by `vt_archive_library`.
class ZipArchiveLibrary : public ArchiveLibrary {
public:
    std::unique_ptr<ArchiveFile> open(const QString& path) override;
};
