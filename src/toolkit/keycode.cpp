// KEYCODE: one keystroke as its key code, waiting without spinning.
#include "toolkit/keycode.h"

namespace numerika {

int KEYCODE(Console& console) { return console.waitkey(); }

}  // namespace numerika
