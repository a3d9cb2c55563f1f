// Counts what the real backend hands to OpenGL and calls the bench back after each flip: the bench links with
// --wrap for each entry point below, so the backend's calls come here first and go on to OpenGL unchanged.
#include "gl_counts.h"

#include <GL/gl.h>
#include <GL/glu.h>

extern "C" {
// The OpenGL and GLU entry points themselves, reached through the linker's wrapping.
void __real_glBegin(GLenum mode);
void __real_glEnd();
void __real_glVertex2f(GLfloat x, GLfloat y);
void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glClear(GLbitfield mask);
void __real_gluDisk(GLUquadric* quad, GLdouble inner, GLdouble outer, GLint slices, GLint loops);
void __real_allegro_gl_flip();

// Counting stand-ins for the entry points above, called by the backend instead of them.
void __wrap_glBegin(GLenum mode);
void __wrap_glEnd();
void __wrap_glVertex2f(GLfloat x, GLfloat y);
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __wrap_glClear(GLbitfield mask);
void __wrap_gluDisk(GLUquadric* quad, GLdouble inner, GLdouble outer, GLint slices, GLint loops);
void __wrap_allegro_gl_flip();
}

namespace {

GlCounts counts = {0, 0, 0, 0, 0, 0, 0};
void (*flip_hook)() = nullptr;  // called after every flip
GLenum begun_mode = 0;   // the mode of the open begin/end pair
int begun = 0;           // 1 between glBegin and glEnd
long begun_vertices = 0; // vertices given since glBegin

// Adds count vertices drawn in mode to the line, quad and point counts.
void add_vertices(GLenum mode, long count) {
    if (mode == GL_LINES) counts.lines += count / 2;
    if (mode == GL_QUADS) counts.quads += count / 4;
    if (mode == GL_POINTS) counts.points += count;
}

}  // namespace

void __wrap_glBegin(GLenum mode) {
    begun = 1;
    begun_mode = mode;
    begun_vertices = 0;
    counts.primitives += 1;
    __real_glBegin(mode);
}

void __wrap_glEnd() {
    if (begun) add_vertices(begun_mode, begun_vertices);
    begun = 0;
    __real_glEnd();
}

void __wrap_glVertex2f(GLfloat x, GLfloat y) {
    begun_vertices += 1;
    __real_glVertex2f(x, y);
}

void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    begun_vertices += 1;
    __real_glVertex3f(x, y, z);
}

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    counts.primitives += 1;
    add_vertices(mode, count);
    __real_glDrawArrays(mode, first, count);
}

void __wrap_glClear(GLbitfield mask) {
    if (mask & GL_COLOR_BUFFER_BIT) counts.clears += 1;
    __real_glClear(mask);
}

void __wrap_gluDisk(GLUquadric* quad, GLdouble inner, GLdouble outer, GLint slices, GLint loops) {
    counts.disks += 1;
    counts.primitives += 1;
    __real_gluDisk(quad, inner, outer, slices, loops);
}

void __wrap_allegro_gl_flip() {
    counts.flips += 1;
    __real_allegro_gl_flip();
    if (flip_hook) flip_hook();
}

void gl_counts_reset() { counts = GlCounts{0, 0, 0, 0, 0, 0, 0}; }

GlCounts gl_counts_read() { return counts; }

const char* gl_renderer_name() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

void gl_finish() { glFinish(); }

void gl_set_flip_hook(void (*hook)()) { flip_hook = hook; }
