#include "world/map/picture_decode.h"

#include "core/resource_fs.h"

#include <QThreadPool>

std::shared_ptr<PictureLoad> PictureDecode::start(const QString& path)
{
    if (!ResourceFs::instance().exists(path)) {
        return nullptr;
    }
    std::shared_ptr<PictureDecode> decode(new PictureDecode(path));
    // The job holds the decode, so one whose owner gave up still ends on its own.
    QThreadPool::globalInstance()->start([decode] { decode->_run(); });
    return decode;
}

void PictureDecode::_run()
{
    QImage image = ResourceFs::instance().read_image(_path);
    const bool decoded = !image.isNull();
    {
        QMutexLocker lock(&_mutex);
        _image = std::move(image);
    }
    _status = decoded ? Status::loaded : Status::failed;
}

QImage PictureDecode::take()
{
    QMutexLocker lock(&_mutex);
    return std::exchange(_image, QImage());
}
