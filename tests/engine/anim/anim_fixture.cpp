// Method table of the test event recorder.
#include "anim_fixture.h"

namespace animtest {
GS_METHODS(EventLog, {"Ping", &EventLog::Ping}, {"Pong", &EventLog::Pong}, {"GoB", &EventLog::GoB},
           {"Hide", &EventLog::Hide}, {"Vanish", &EventLog::Vanish})
}  // namespace animtest
