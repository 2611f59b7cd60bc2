#pragma once

#include "client/patch/patch_service.h"

#include <QJsonObject>
#include <QString>

class FrameClock;

// A patch client whose answers the test sets: what a check finds, whether a download ends
// with a patch saved, and holds that keep a check or a download running (frame by frame on
// the given clock) until the test lets go. Counts every call.
class ScriptedPatchService : public PatchService {
public:
    static constexpr const char* FAILED_STATUS = "下载或保存失败，原版本已保留，可重试";

    explicit ScriptedPatchService(FrameClock& clock) : _clock(clock) {}

    QCoro::Task<> check_update() override;
    QCoro::Task<> download_update() override;
    double download_progress() const override { return progress; }
    QJsonObject candidate() const override { return _candidate; }
    bool pending() const override { return _pending; }
    QString status() const override { return _status; }
    void mark_healthy() override { ++healthy_marks; }
    void start_online_checks() override { ++online_checks; }

    void set_pending(bool pending) { _pending = pending; }
    void set_candidate(const QJsonObject& candidate) { _candidate = candidate; }

    // What the next check finds (empty: nothing).
    QJsonObject found;
    bool download_succeeds = true;
    bool hold_check = false;
    bool hold_download = false;
    double progress = 0.0;
    int checks = 0;
    int downloads = 0;
    int healthy_marks = 0;
    int online_checks = 0;

private:
    FrameClock& _clock;
    QJsonObject _candidate;
    bool _pending = false;
    QString _status = "尚未检查更新";
};
