/*
 * Fetches the crypto module's object from ModuleLoader, cast to its interface.
 */
#include "core/crypto_library.h"

#include "core/module_loader.h"

CryptoLibrary* CryptoLibrary::get()
{
    return static_cast<CryptoLibrary*>(ModuleLoader::instance().object(ModuleLoader::Module::crypto));
}
