/*
 * Runs one image read on the global thread pool and hands the result over through a mutex and a
 * flag.
 */
#include "features/social/portrait_warmup.h"

#include "core/resource_fs.h"

#include <QMutexLocker>
#include <QThreadPool>

std::shared_ptr<portrait_warmup> portrait_warmup::start(const QString& path)
{
    std::shared_ptr<portrait_warmup> warmup(new portrait_warmup(path));
    QThreadPool::globalInstance()->start([warmup] { warmup->_run(); });
    return warmup;
}

void portrait_warmup::_run()
{
    const QImage read = ResourceFs::instance().read_image(_path);
    {
        QMutexLocker lock(&_mutex);
        _image = read;
    }
    // Set last, so whoever sees done() as true also finds the finished image.
    _done = true;
}

QImage portrait_warmup::image() const
{
    if (!done()) {
        return {};
    }
    QMutexLocker lock(&_mutex);
    return _image;
}
