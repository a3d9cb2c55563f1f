// The intro captions, each padded with spaces to 52 characters so that its text stands near the middle.
#include "data/captions.h"

const char* const INTRO_CAPTIONS[INTRO_CAPTION_COUNT] = {
    "                                                    ",
    "          G R I S T M I L L  P R E S E N T          ",
    "          G R I S T M I L L  P R E S E N T          ",
    "                   AN ALLEGRO GAME                  ",
    "                   AN ALLEGRO GAME                  ",
    "               A BLITZJAM QAVO ENTRY                ",
    "               A BLITZJAM QAVO ENTRY                ",
    "                    BY KESTREL                      ",
    "                    BY KESTREL                      ",
    "                   Z E L M O R A                    ",
    "                   Z E L M O R A                    ",
    "                                                    ",
};
