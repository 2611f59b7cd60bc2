/*
 * Keeps one process-wide pointer to the loader; installing replaces it and deletes nothing, so
 * ownership stays outside.
 */
#include "ui/screens/loading_overlay_flow.h"

namespace {

LoadingOverlayFlow*& current()
{
    static LoadingOverlayFlow* flow = nullptr;
    return flow;
}

}  // namespace

LoadingOverlayFlow* LoadingOverlayFlow::installed()
{
    return current();
}

void LoadingOverlayFlow::install(LoadingOverlayFlow* flow)
{
    current() = flow;
}
