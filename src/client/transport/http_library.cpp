/*
 * Gets the HTTP library's object from ModuleLoader; the cast is unchecked, so the module must
 * supply an HttpLibrary.
 */
#include "client/transport/http_library.h"

#include "core/module_loader.h"

HttpLibrary* HttpLibrary::get()
{
    return static_cast<HttpLibrary*>(ModuleLoader::instance().object(ModuleLoader::Module::http));
}
