#include "support/test_paths.h"

#include <QDir>

namespace test_paths {

QString support_dir()
{
    return QStringLiteral(VT_TEST_SUPPORT_DIR);
}

QString fixtures_dir()
{
    return support_dir() + QStringLiteral("/fixtures");
}

QString picture(const QString& name)
{
    const QString folder = QStringLiteral(VT_TEST_PICTURES_DIR);
    QDir().mkpath(folder);
    return folder + '/' + name;
}

}  // namespace test_paths
