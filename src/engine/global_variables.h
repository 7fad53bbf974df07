#pragma once

#include <cstdint>
#include <string>

// Process-wide state shared by the engine and the panels. The panel objects
// themselves are the ui's business and live on its side.
namespace Global_Variables {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline const std::string appName = "KOV-LYN Lumarine";
inline const std::string appWebPage = "https://www.kovsoftware.example/lumarine";
inline const std::string supportMail = "support@kovsoftware.example"; // the about window's mail link
inline constexpr std::int64_t maxIteration = 2000;                    // iteration limit of the solvers
inline constexpr std::int64_t maxlistsize = 999;                      // highest program line, schedule row limit
inline constexpr double pi = 3.141592653589793;

inline std::string appFolder;  // data folder, set at start-up
inline bool bError = false;    // an error is pending; cleared by showing it
inline std::string errTitle;   // first line of the pending error
inline std::string errText;    // second line of the pending error
inline bool bOFF = false;      // calculator switched off
inline bool bPrint = false;    // operations are printed on the tape
inline bool buUpEvent = false; // the held key shows a display that its release replaces
inline bool bWinMem = false;   // memory panel shown
inline bool bWinTape = false;  // tape panel shown
inline double scrScale = 0.3;  // face scale, 0.25..1.0 of the 2400 x 1400 design
inline Rgb dspColor;           // LCD colour, from the brightness
inline Rgb memBackColor;       // memory panel background
inline Rgb tapeBackColor;      // tape panel background

} // namespace Global_Variables
