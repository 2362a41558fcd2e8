// KEYNOW and VIDMODE over the console.
#include "toolkit/keynow.h"

namespace numerika {

int KEYNOW(Console& console) { return console.keynow(); }

void VIDMODE(Console& console, int& mode, int& columns, int& page) {
    const VideoState v = console.videomode();
    mode = v.mode;
    columns = v.columns;
    page = v.page;
}

}  // namespace numerika
