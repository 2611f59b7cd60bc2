/*
 * Plays a check and a download that tests can hold; a saved patch makes further calls return
 * uncounted.
 */
#include "support/scripted_patch_service.h"

#include "core/frame_clock.h"

QCoro::Task<> ScriptedPatchService::check_update()
{
    if (_pending) {
        co_return;
    }
    ++checks;
    while (hold_check) {
        co_await _clock.wait_frames(1);
    }
    // Read after the hold ends, so a test may still change the outcome while the check waits.
    _candidate = found;
}

QCoro::Task<> ScriptedPatchService::download_update()
{
    if (_pending || _candidate.isEmpty()) {
        co_return;
    }
    ++downloads;
    while (hold_download) {
        co_await _clock.wait_frames(1);
    }
    _pending = download_succeeds;
    _status = download_succeeds ? QString("更新已校验保存，关闭后重新打开游戏生效") : QString(FAILED_STATUS);
}
