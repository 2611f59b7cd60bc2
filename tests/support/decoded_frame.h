#pragma once

#include "client/world_stream/world_frame.h"

#include <QJsonObject>

// A world frame as the stream hands it over: the JSON record encoded and decoded by the
// codec. A frame the codec refuses gives an empty frame.
WorldFrame decoded_frame(const QJsonObject& frame);
