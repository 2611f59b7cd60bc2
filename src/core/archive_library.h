#pragma once

#include <QString>
#include <memory>

class ArchiveFile;

// The ZIP reading behind the resource packs. It lives in a module of its own (ModuleLoader),
// so the program does not load the library, and what it pulls in, at start. Any thread.
class ArchiveLibrary {
public:
    virtual ~ArchiveLibrary() = default;

    // The module's library, waiting for its load; nullptr when the module is missing, and then
    // no pack opens.
    static ArchiveLibrary* get();

    // Read only; nullptr when the file is no readable archive.
    virtual std::unique_ptr<ArchiveFile> open(const QString& path) = 0;
};
