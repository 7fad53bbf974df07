#pragma once

#include <cstdint>
#include <map>
#include <string>

// The settings record: the user's choices, saved in Settings.txt. Written by
// InitSettings, the settings loaders, the settings window and the few keys
// that change a setting; everything else only reads it.
namespace Settings_Vars {

inline bool bALG = false;                             // algebraic entry mode instead of RPN
inline bool bClickSnd = true;                         // key click sounds (codes 0 and 1)
inline bool bDecPer = false;                          // fractional periods count as such (no odd period, no n rounding)
inline bool bDelDigit = false;                        // CLx deletes the last digit, g CLx clears X
inline bool bEffSnd = true;                           // effect sounds (codes 2..6)
inline bool bFast = false;                            // fast program execution
inline bool bHilight = true;                          // highlight the pending f or g legends
inline bool bOnKeyQuit = false;                       // ON quits the application
inline bool bPrgIns = false;                          // "Insert Program Line": stored and shown, read by nothing
inline bool bSpeak = false;                           // spoken feedback
inline bool bTrace = false;                           // trace printing while the tape is shown; InitSettings keeps it
inline std::string decSep = ".";                      // "." or ","
inline std::string fDate = "M.DY";                    // "M.DY", "D.MY" or "Y.MD"
inline std::string fixMode = "FIX";                   // "FIX", "SCI", "ENG" or "ALL"
inline std::int64_t iClickVol = 100;                  // 0..100
inline std::int64_t iDspBrth = 9;                     // 0..9
inline std::int64_t iEffVol = 50;                     // 0..100, also the error sound
inline std::map<std::int64_t, std::int64_t> keyEquiv; // character code -> key index 0..38
inline std::int64_t nDecs = 2;                        // 0..9
inline std::int64_t nDigits = 10;                     // 10..16
inline std::string thSep = ",";                       // always the other one of "." and ","

// Factory values for everything but bTrace, with the default keyboard map.
void InitSettings();

// Brings every setting back into its range: separators, date and number
// formats, counts and volumes. Every loader calls it, so nothing downstream
// ever sees a value out of range.
void ClampSettings();

} // namespace Settings_Vars
