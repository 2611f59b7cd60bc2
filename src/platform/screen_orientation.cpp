/*
 * Hands out the installed orientation object, or else a function-local default that keeps its own
 * last request.
 */
#include "platform/screen_orientation.h"

namespace {

ScreenOrientation* installed = nullptr;

}  // namespace

ScreenOrientation& ScreenOrientation::instance()
{
    static ScreenOrientation platform;
    return installed != nullptr ? *installed : platform;
}

void ScreenOrientation::set_instance(ScreenOrientation* orientation)
{
    installed = orientation;
}
