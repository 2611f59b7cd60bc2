/*
 * Carries one screen from lookup through preparation to creation. The status leaves loading at
 * most once, and the worker hands its data over through the mutex and that status.
 */
#include "ui/screens/screen_load.h"

#include <QThreadPool>
#include <algorithm>

ScreenLoad::ScreenLoad(QString path, std::optional<ScreenRegistry::Factory> factory)
    : _path(std::move(path)), _factory(std::move(factory))
{
}

std::shared_ptr<ScreenLoad> ScreenLoad::start(const ScreenRegistry& registry, const QString& path)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<ScreenLoad> load(new ScreenLoad(path, registry.find(path)));
    if (!load->_factory) {
        load->_status = Status::failed;
    } else if (!load->_factory->prepare) {
        load->_status = Status::loaded;
    } else {
        // The job holds the load, so an abandoned load finishes on its own.
        QThreadPool::globalInstance()->start([load] { load->_run(); });
    }
    return load;
}

void ScreenLoad::_run()
{
    const std::optional<QVariant> prepared =
        _factory->prepare([this](double share) { _progress = std::clamp(share, 0.0, 1.0); });
    if (prepared) {
        QMutexLocker lock(&_mutex);
        _prepared = *prepared;
    }
    // Stored last, so a poller that sees loaded finds the prepared data in place.
    _status = prepared ? Status::loaded : Status::failed;
}

QWidget* ScreenLoad::take()
{
    if (status() != Status::loaded) {
        return nullptr;
    }
    QVariant prepared;
    {
        QMutexLocker lock(&_mutex);
        // Swapping empties the member, so a second take() would create from an invalid QVariant.
        prepared.swap(_prepared);
    }
    return ScreenRegistry::create(*_factory, _path, prepared);
}
