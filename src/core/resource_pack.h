#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <optional>

struct zip;

// A read-only ZIP archive read in place through libzip, never extracted.
class ResourcePack {
public:
    static std::shared_ptr<ResourcePack> open(const QString& path);
    ~ResourcePack();
    ResourcePack(const ResourcePack&) = delete;
    ResourcePack& operator=(const ResourcePack&) = delete;

    QString path() const { return _path; }
    bool contains(const QString& name) const;
    std::optional<QByteArray> read(const QString& name) const;
    QStringList entries() const;

private:
    ResourcePack(QString path, zip* archive) : _path(std::move(path)), _archive(archive) {}

    QString _path;
    zip* _archive = nullptr;
    mutable QMutex _mutex;
};
