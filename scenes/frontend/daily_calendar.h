// The main menu's rewards: the daily reward timer on the DAILY TIMER button with the run's
// time source, and the daily reward calendar's window with its seven day cards.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace scenes::frontend {

// The timer's claim behaviour on `button` (its caption is the button's label).
void buildDailyRewardTimer(engine::ui::Button* button);
// The calendar's window on a canvas of its own, above the menu; it opens by itself when a
// day's reward is due.
void buildDailyCalendar();
// Opens the calendar's window (the menu's CALENDAR button).
void OpenDailyCalendar();

}  // namespace scenes::frontend
