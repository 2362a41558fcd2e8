// Key codes as the programs see them: an ordinary key is its code page 437
// character code (1..255); an extended key is 256 x its PC scan code; 0 means
// that no key was waiting.
#pragma once

namespace numerika::key {

inline constexpr int None = 0;

inline constexpr int CtrlA = 1;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int CtrlQ = 17;
inline constexpr int CtrlY = 25;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;

inline constexpr int scan(int code) { return 256 * code; }

inline constexpr int F1 = scan(59);
inline constexpr int F2 = scan(60);
inline constexpr int F3 = scan(61);
inline constexpr int F4 = scan(62);
inline constexpr int F5 = scan(63);
inline constexpr int F6 = scan(64);
inline constexpr int F7 = scan(65);
inline constexpr int F8 = scan(66);
inline constexpr int F9 = scan(67);
inline constexpr int F10 = scan(68);
inline constexpr int Home = scan(71);
inline constexpr int Up = scan(72);
inline constexpr int PageUp = scan(73);
inline constexpr int Left = scan(75);
inline constexpr int Right = scan(77);
inline constexpr int End = scan(79);
inline constexpr int Down = scan(80);
inline constexpr int PageDown = scan(81);
inline constexpr int Insert = scan(82);
inline constexpr int Delete = scan(83);
inline constexpr int CtrlLeft = scan(115);
inline constexpr int CtrlRight = scan(116);
inline constexpr int CtrlEnd = scan(117);
inline constexpr int CtrlPageDown = scan(118);
inline constexpr int CtrlHome = scan(119);
inline constexpr int CtrlPageUp = scan(132);

// A typed character that code page 437 has no code for (a Hebrew letter),
// delivered only while a field asks for such characters
// (Console::unicodekeys); Console::keycodepoint() tells which it was.
inline constexpr int Character = scan(255);

// Ctrl+letter gives the letter's position in the alphabet (Ctrl+A = 1).
inline constexpr int ctrl(char letter) { return (letter | 0x20) - 'a' + 1; }

}  // namespace numerika::key
