#pragma once

#include <QString>

// Absolute folders of the source tree that tests read from. Kept in one file so the path is
// compiled in once and the other files' compile commands stay the same in every checkout.
namespace test_paths {

QString support_dir();   // tests/support
QString fixtures_dir();  // tests/support/fixtures

}  // namespace test_paths
