/*
 * Fetches the archive module's object from ModuleLoader, cast to its interface.
 */
#include "core/archive_library.h"

#include "core/module_loader.h"

ArchiveLibrary* ArchiveLibrary::get()
{
    return static_cast<ArchiveLibrary*>(ModuleLoader::instance().object(ModuleLoader::Module::archive));
}
