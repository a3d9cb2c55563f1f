// What the real backend hands to OpenGL, counted for the benchmark tool (linked only into it).
#pragma once

// Counts of what reached OpenGL since the last reset.
struct GlCounts {
    long lines;       // line segments (vertex pairs of GL_LINES)
    long quads;       // filled quads
    long points;      // points
    long disks;       // filled disks
    long clears;      // colour-buffer clears
    long primitives;  // draw calls: begin/end pairs, vertex-array draws and disks
    long flips;       // buffer flips
};

// Sets every count to 0.
void gl_counts_reset();
// The counts since the last reset.
GlCounts gl_counts_read();
// The renderer's name as OpenGL reports it (empty before a display is open).
const char* gl_renderer_name();
// Waits until OpenGL has finished everything handed to it.
void gl_finish();
// Names a function to call right after every flip of the buffers (null for none).
void gl_set_flip_hook(void (*hook)());
