#pragma once

#include <QByteArray>

// The canned server payload of the interaction benchmark: one character snapshot and one
// game snapshot, as the game server would send them, with ids our catalogs know. The text
// lives in resources/ (diagnostics/ui_fixture.json); the tests' player fixture is the same file.
class ui_fixture {
public:
    static constexpr const char* PATH = "diagnostics/ui_fixture.json";

    ui_fixture() = delete;

    // The JSON text {"character": …, "game": …}, read once; empty when the file is missing.
    static const QByteArray& DATA();
};
