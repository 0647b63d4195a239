// How the PC speaker sounds through a small speaker: the level of its square wave and the corners
// of the filter that shapes it. The window's and the terminal's synth and the web page's audio
// graph take them from here, so that the speaker sounds the same in every host.
#pragma once

namespace pc {

inline constexpr double SpeakerRawLevel = 0.25;       // peak of the raw square, of full scale
inline constexpr double SpeakerFilteredLevel = 0.12;  // the high-pass makes low notes overshoot: they peak near 0.25
inline constexpr double SpeakerHighPassHz = 120;      // a small speaker gives little below this
inline constexpr double SpeakerLowPassHz = 4500;      // nor much above this

}  // namespace pc
