#include "modules/archive_zip/zip_archive_library.h"

#include "modules/archive_zip/zip_archive_file.h"

#include <QFile>
#include <zip.h>

std::unique_ptr<ArchiveFile> ZipArchiveLibrary::open(const QString& path)
{
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        return nullptr;
    }
    return std::make_unique<ZipArchiveFile>(archive);
}

// The module's entry: its one object, made once by the module loader and kept for the life of
// the process.
extern "C" Q_DECL_EXPORT void* vt_archive_library()
{
    static auto* library = new ZipArchiveLibrary;
    return static_cast<ArchiveLibrary*>(library);
}
