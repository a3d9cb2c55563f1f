// The game screen: camera, backdrop, the world's records and the end-phase pages.
#pragma once

// A colour of the sky on its 0..63 scale.
struct SkyColour {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// The camera's offset from the craft, in world units.
struct CameraLead {
    float x;
    float y;
};

extern SkyColour sky_colour;   // the sky quad's colour, drawn multiplied by 4
extern CameraLead camera_lead; // eases towards the craft's direction of motion, one unit per drawn frame

// Draws one frame of play, or the closing messages or credits once the game is won.
void draw_game_screen();
// Draws every world record at its screen position for the camera, then the read-out digits.
void draw_world(int camera_x, int camera_y);
// The screen position of a world point for the camera.
void world_to_screen(float x, float y, int camera_x, int camera_y, int* screen_x, int* screen_y);
