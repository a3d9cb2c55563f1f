// The two collision tests on raw world coordinates; touching edges count as contact.
#pragma once

#include "world/entity.h"

// 1 when the boxes of a and b overlap or touch.
int box_overlap(const Entity* a, const Entity* b);
// 1 when the origin of p lies in b's box, edges included.
int point_in_box(const Entity* p, const Entity* b);
