#pragma once

#include <QLoggingCategory>

// Diagnostics go to standard error through these; standard output carries only
// the machine-read lines.
Q_DECLARE_LOGGING_CATEGORY(vt_core)
Q_DECLARE_LOGGING_CATEGORY(vt_net)
Q_DECLARE_LOGGING_CATEGORY(vt_config)
Q_DECLARE_LOGGING_CATEGORY(vt_ui)
Q_DECLARE_LOGGING_CATEGORY(vt_world)
Q_DECLARE_LOGGING_CATEGORY(vt_patch)
