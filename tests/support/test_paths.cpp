/*
 * Turns folders fixed at compile time into paths that tests read from and write to.
 */
#include "support/test_paths.h"

#include <QDir>

namespace test_paths {

QString support_dir()
{
    return QStringLiteral(VT_TEST_SUPPORT_DIR);
}

QString resources_dir()
{
    // cleanPath() folds the ".." parts away as text: /src/tests/support gives /src/resources.
    return QDir::cleanPath(support_dir() + QStringLiteral("/../../resources"));
}

QString picture(const QString& name)
{
    const QString folder = QStringLiteral(VT_TEST_PICTURES_DIR);
    QDir().mkpath(folder);
    return folder + '/' + name;
}

}  // namespace test_paths
