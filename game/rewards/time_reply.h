// The time endpoint's reply, read strictly: "YYYY-MM-DD/HH:MM:SS", a real calendar date
// and a time of day, nothing before or after. Anything else is a failed check.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TimeReply {
  std::string date;  // "YYYY-MM-DD"
  std::string time;  // "HH:MM:SS"
  int dayNumber = 0;     // the date's three parts joined: YYYYMMDD, larger on every later day
  int secondsOfDay = 0;  // the time of day in seconds, 0..86399
};

std::optional<TimeReply> ParseTimeReply(std::string_view text);

// A time of day "HH:MM:SS" (as stored under "_timer") in seconds; nullopt for anything else.
std::optional<int> ParseTimeOfDay(std::string_view text);
