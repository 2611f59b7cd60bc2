#pragma once

// Qt's own texts the player meets (a colour picker's captions and buttons, a text field's menu)
// in Simplified Chinese, like every other text of the game. Where the device has no catalogue
// for them, they stay as Qt ships them.
class qt_texts {
public:
    // True when the catalogue was found and installed.
    static bool install();
};
