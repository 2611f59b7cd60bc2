/*
 * Saves the current root before replacing it, so nested overrides must end in reverse order.
 */
#include "support/resource_root_override.h"

#include "core/resource_fs.h"

ResourceRootOverride::ResourceRootOverride(const QString& folder) : _installed(ResourceFs::instance().root())
{
    ResourceFs::instance().set_root(folder);
}

ResourceRootOverride::~ResourceRootOverride()
{
    ResourceFs::instance().set_root(_installed);
}
