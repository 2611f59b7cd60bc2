/*
 * Defines the categories the header declares, each with the name that logging rules match.
 */
#include "core/log_categories.h"

Q_LOGGING_CATEGORY(vt_core, "vt.core")
Q_LOGGING_CATEGORY(vt_net, "vt.net")
Q_LOGGING_CATEGORY(vt_config, "vt.config")
Q_LOGGING_CATEGORY(vt_ui, "vt.ui")
Q_LOGGING_CATEGORY(vt_world, "vt.world")
Q_LOGGING_CATEGORY(vt_patch, "vt.patch")
