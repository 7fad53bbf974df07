#pragma once

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

// Runs a check under several time zones, one after another, and restores the
// process's own zone afterwards: date results must not depend on local time.
// The zones differ from UTC by up to 13 hours and change their clocks on
// different dates.
inline void ForEachTimeZone(const std::function<void(const char* zone)>& check) {
  const char* original = std::getenv("TZ");
  const std::optional<std::string> saved = original ? std::optional<std::string>(original) : std::nullopt;
  for (const char* zone : {"UTC", "Europe/London", "Pacific/Auckland", "America/Los_Angeles"}) {
    setenv("TZ", zone, 1);
    tzset();
    check(zone);
  }
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
