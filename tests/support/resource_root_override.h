#pragma once

#include <QString>

// Points the resource root at a test's own folder while it lives, then puts the installed
// root back, so a test can read files it wrote itself through ResourceFs.
class ResourceRootOverride {
public:
    explicit ResourceRootOverride(const QString& folder);
    ~ResourceRootOverride();
    ResourceRootOverride(const ResourceRootOverride&) = delete;
    ResourceRootOverride& operator=(const ResourceRootOverride&) = delete;

private:
    QString _installed;
};
