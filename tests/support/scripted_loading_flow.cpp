/*
 * Marks the update flow open, suspends until the answering signal arrives and then marks it
 * closed.
 */
#include "support/scripted_loading_flow.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

QCoro::Task<> ScriptedLoadingFlow::ask_update()
{
    ++flows;
    flow_open = true;
    // The object may be destroyed while the coroutine waits, so it is checked before the member is
    // written.
    QPointer<ScriptedLoadingFlow> self(this);
    co_await qCoro(this, &ScriptedLoadingFlow::answered);
    if (self) {
        flow_open = false;
    }
}
