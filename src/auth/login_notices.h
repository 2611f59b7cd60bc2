#pragma once

#include "ui/dialogs/game_notice_content.h"

// The fixed notices of the login screen. The first three are the texts a player consents to;
// changing any of them asks every player for consent again.
class login_notices {
public:
    static GameNoticeContent terms();
    static GameNoticeContent privacy();
    static GameNoticeContent children();
    static GameNoticeContent age();

    login_notices() = delete;
};
