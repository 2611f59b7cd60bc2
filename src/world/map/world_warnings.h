#pragma once

#include <QString>

// Broken art data or map data is reported once per run, not on every map build or frame.
namespace world_warnings {

void once(const QString& message);

}  // namespace world_warnings
