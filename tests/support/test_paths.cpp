#include "support/test_paths.h"

namespace test_paths {

QString support_dir()
{
    return QStringLiteral(VT_TEST_SUPPORT_DIR);
}

QString fixtures_dir()
{
    return support_dir() + QStringLiteral("/fixtures");
}

}  // namespace test_paths
