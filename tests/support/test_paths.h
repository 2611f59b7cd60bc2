#pragma once

#include <QString>

// Absolute folders of the source tree that tests read from, and of the build tree they write to. Kept in one file so the path is
// compiled in once and the other files' compile commands stay the same in every checkout.
namespace test_paths {

QString support_dir();    // tests/support
QString resources_dir();  // resources/ of the source tree
// Where render tests write their pictures: test-pictures under the build folder, made when
// missing; the path of the picture file name there.
QString picture(const QString& name);

}  // namespace test_paths
