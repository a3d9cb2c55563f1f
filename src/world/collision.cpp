// The two collision tests on raw world coordinates; touching edges count as contact.
#include "world/collision.h"

int box_overlap(const Entity* a, const Entity* b) {
    return b->x + b->box_left <= a->x + a->box_right && b->y + b->box_bottom <= a->y + a->box_top &&
           b->x + b->box_right >= a->x + a->box_left && b->y + b->box_top >= a->y + a->box_bottom;
}

int point_in_box(const Entity* p, const Entity* b) {
    return p->x >= b->x + b->box_left && p->y >= b->y + b->box_bottom && p->x <= b->x + b->box_right &&
           p->y <= b->y + b->box_top;
}
