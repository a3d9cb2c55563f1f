// The game's primitives drawn with OpenGL, lines sent in batches.
#include "platform/allegro/drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/platform.h"

// Drawing. Lines wait in a fixed vertex array and go to OpenGL together, in the order they were drawn, as one
// GL_LINES draw with a colour per point: before any other primitive, at a flush or a flip, and whenever the
// array is full. The picture is the one that a begin/end pair per line gives; only the calls are fewer.
// The quads and the disk are opaque (alpha 1), so blending them would only give back their own colour: they
// are drawn with blending off, which spares the renderer reading the screen under them, and it is back on after.
namespace {

constexpr int LINE_BATCH = 8192;       // lines held at most before they go to OpenGL: a whole frame, as a rule
GLfloat line_points[LINE_BATCH * 4];   // x, y of both ends of each waiting line
GLubyte line_colours[LINE_BATCH * 8];  // red, green, blue and an opaque alpha for both ends
int waiting_lines = 0;
float line_scale = 1.0f;  // the picture's scale on the surface
int picture_scaled = 0;   // 1 when the picture is drawn scaled or with bars
GLUquadricObj* disk_quadric = nullptr;

// Hands the waiting lines to OpenGL and leaves the last one's colour current, as drawing it alone would.
void draw_waiting_lines() {
    if (waiting_lines == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, line_points);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, line_colours);
    glDrawArrays(GL_LINES, 0, 2 * waiting_lines);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const GLubyte* last = &line_colours[8 * (waiting_lines - 1)];
    glColor3ub(last[0], last[1], last[2]);
    waiting_lines = 0;
}

}  // namespace

void drawing_send_lines() { draw_waiting_lines(); }

void drawing_set_scale(float scale, int scaled) {
    line_scale = scale;
    picture_scaled = scaled;
}

void platform_clear() {
    draw_waiting_lines();
    // With a scaled picture the whole surface is cleared, so the bars beside it stay black in every buffer.
    if (picture_scaled) glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    if (picture_scaled) glEnable(GL_SCISSOR_TEST);
}

void platform_line(float x0, float y0, float x1, float y1, int red, int green, int blue) {
    if (waiting_lines == LINE_BATCH) draw_waiting_lines();
    GLfloat* p = &line_points[4 * waiting_lines];
    p[0] = x0;
    p[1] = y0;
    p[2] = x1;
    p[3] = y1;
    GLubyte* c = &line_colours[8 * waiting_lines];
    c[0] = c[4] = static_cast<GLubyte>(red);
    c[1] = c[5] = static_cast<GLubyte>(green);
    c[2] = c[6] = static_cast<GLubyte>(blue);
    c[3] = c[7] = 255;
    waiting_lines += 1;
}

void platform_quad(const float* c, int red, int green, int blue) {
    draw_waiting_lines();
    const GLboolean blending = glIsEnabled(GL_BLEND);
    if (blending) glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    glColor3ub(static_cast<GLubyte>(red), static_cast<GLubyte>(green), static_cast<GLubyte>(blue));
    for (int i = 0; i < 4; i++) glVertex3f(c[2 * i], c[2 * i + 1], 0);
    glEnd();
    if (blending) glEnable(GL_BLEND);
}

void platform_points(int count, const float* p, float size, int red, int green, int blue) {
    draw_waiting_lines();
    glColor3ub(static_cast<GLubyte>(red), static_cast<GLubyte>(green), static_cast<GLubyte>(blue));
    glPointSize(size * line_scale);
    glBegin(GL_POINTS);
    for (int i = 0; i < count; i++) glVertex3f(p[2 * i], p[2 * i + 1], 0);
    glEnd();
}

void platform_disk(int x, int y, float inner, float outer, int slices, int loops, int red, int green, int blue) {
    draw_waiting_lines();
    if (!disk_quadric) disk_quadric = gluNewQuadric();  // made once, kept for the whole run
    if (!disk_quadric) return;
    glColor3ub(static_cast<GLubyte>(red), static_cast<GLubyte>(green), static_cast<GLubyte>(blue));
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    if (blending) glDisable(GL_BLEND);
    gluDisk(disk_quadric, inner, outer, slices, loops);
    if (blending) glEnable(GL_BLEND);
    glPopMatrix();
}

void platform_flush() {
    draw_waiting_lines();
    glFlush();
}

