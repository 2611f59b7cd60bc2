#pragma once

#include <qcoro/qcorotask.h>

// The release check of the full-client update as start-up starts it: fetch the newest
// full client record and offer it when it is newer than the running build.
class FullClientCheck {
public:
    virtual ~FullClientCheck() = default;

    virtual QCoro::Task<> check_update() = 0;
};
