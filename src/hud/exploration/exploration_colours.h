#pragma once

#include <QColor>

// The text colours of the exploration HUD's buttons, menu bar and tracker.
namespace exploration_colours {

inline constexpr QColor GOLD{0xe6, 0xc6, 0x7e};   // lines and the chosen tab
inline constexpr QColor TEXT{0xec, 0xe4, 0xcf};   // captions
inline constexpr QColor MUTED{0xb8, 0xb0, 0x9a};  // tabs not chosen, secondary lines

}  // namespace exploration_colours
