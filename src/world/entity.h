// The record of every world object and status-line digit, the kind codes, and the ring world's wrap rules.
#pragma once

// Kind codes of the ground objects.
constexpr int KIND_HUMAN = 0;
constexpr int KIND_TREE = 1;
constexpr int KIND_GLIDER = 2;
constexpr int KIND_BUILDING = 3;
constexpr int KIND_FIR_TREE = 4;
constexpr int KIND_COUNT = 5;

constexpr float WORLD_WIDTH = 65536.0f;  // the world is a ring this wide
constexpr float HALF_WORLD = 32768.0f;

struct Entity;
// A record's draw operation: draws it with its origin at the screen position.
typedef void (*DrawFunction)(Entity* record, int screen_x, int screen_y);

// One world object (or status-line digit): fifteen 32-bit fields.
struct Entity {
    int kind;
    float x;
    float y;
    float vx;
    float vy;
    float box_left;
    float box_right;
    float box_top;
    float box_bottom;
    int state;
    int frame;
    int hit;
    int strength;
    int timer;
    DrawFunction draw;
};

// Clears kind, position, speed, state, frame, hit and timer, and sets strength to 1000; box and draw stay.
void entity_init(Entity* e);
// The horizontal distance from b to a, brought into -32768..32768.
float wrapped_distance(float a, float b);
// Wraps a moved record's x into the ring: above 65536 or below 0 it goes round once.
void wrap_x(Entity* e);
// Counts a tick of a two-pose animation: frame += 1, and when it was period - 1, frame = 0 and state flips 0/1.
void flip_pose_tick(Entity* e, int period);
// Mirrors a box left to right, as for an object spawned facing left.
void mirror_box(Entity* e);
// Sets a record's box from a keyframe's bounds.
void set_box_from_model(Entity* e, int vertex_count, const struct ModelVertex* keyframe);
