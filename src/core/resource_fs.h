#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ResourcePack;

// Every asset read goes through here: a mounted resource pack first, then the installed
// resources/ folder. Paths are relative ("assets/maps/manifest.json"); a leading "res://"
// is accepted and ignored. Reads are thread-safe so loader threads can use it.
class ResourceFs {
public:
    static ResourceFs& instance();

    // The installed folder: VT_RESOURCE_DIR when set, else resources/ beside the program,
    // else the source tree's resources/ (development builds).
    QString root() const;
    void set_root(const QString& folder);

    // Mounts a ZIP pack above the installed folder; false when it cannot be opened.
    bool mount_pack(const QString& zip_path);
    void unmount_pack();
    QString mounted_pack() const;

    bool exists(const QString& path) const;
    std::optional<QByteArray> read(const QString& path) const;
    QJsonObject read_json_object(const QString& path) const;
    QImage read_image(const QString& path) const;
    // Names directly inside a folder, from the pack and the installed folder together.
    QStringList list(const QString& folder) const;

    static QString normalized(const QString& path);

private:
    ResourceFs();
    QString _installed_path(const QString& path) const;
    std::shared_ptr<ResourcePack> _current_pack() const;

    mutable QMutex _mutex;
    QString _root;
    std::shared_ptr<ResourcePack> _pack;
};
