// cairo, opened when a drawing is first made rather than at start-up: the
// commands that draw nothing never map it, nor its fonts, images and X11.
//
// The drawings call cairo's functions by their own names, as its header
// declares them; each is defined here to go through the table of the
// library's functions, looked up by name once with the types of that same
// header. A function the drawings begin to use joins the list and gets its
// line below (the linker names one that is missing).
#include "draw/cairo_library.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "core/shared_library.h"

namespace {

// The one list of names. Each use of it with a macro X yields one expansion per name, here a
// member of the table below. A forwarder whose name is missing from the list does not compile,
// since the table has no such member. A name listed but not defined below is still looked up, so a
// library without it fails the whole table, even if no drawing calls it.
#define KARVELO_CAIRO_FUNCTIONS(X)       \
  X(cairo_arc)                           \
  X(cairo_clip)                          \
  X(cairo_close_path)                    \
  X(cairo_create)                        \
  X(cairo_debug_reset_static_data)       \
  X(cairo_destroy)                       \
  X(cairo_fill)                          \
  X(cairo_fill_preserve)                 \
  X(cairo_font_options_create)           \
  X(cairo_font_options_destroy)          \
  X(cairo_font_options_set_antialias)    \
  X(cairo_font_options_set_hint_metrics) \
  X(cairo_font_options_set_hint_style)   \
  X(cairo_get_target)                    \
  X(cairo_image_surface_create)          \
  X(cairo_image_surface_create_from_png) \
  X(cairo_image_surface_get_data)        \
  X(cairo_image_surface_get_height)      \
  X(cairo_image_surface_get_stride)      \
  X(cairo_image_surface_get_width)       \
  X(cairo_line_to)                       \
  X(cairo_move_to)                       \
  X(cairo_new_path)                      \
  X(cairo_new_sub_path)                  \
  X(cairo_paint)                         \
  X(cairo_pdf_surface_add_outline)       \
  X(cairo_pdf_surface_create_for_stream) \
  X(cairo_pdf_surface_set_metadata)      \
  X(cairo_rectangle)                     \
  X(cairo_restore)                       \
  X(cairo_rotate)                        \
  X(cairo_save)                          \
  X(cairo_scale)                         \
  X(cairo_select_font_face)              \
  X(cairo_set_dash)                      \
  X(cairo_set_font_options)              \
  X(cairo_set_font_size)                 \
  X(cairo_set_line_width)                \
  X(cairo_set_source_rgb)                \
  X(cairo_set_source_rgba)               \
  X(cairo_show_page)                     \
  X(cairo_show_text)                     \
  X(cairo_status_to_string)              \
  X(cairo_stroke)                        \
  X(cairo_surface_destroy)               \
  X(cairo_surface_finish)                \
  X(cairo_surface_flush)                 \
  X(cairo_surface_get_type)              \
  X(cairo_surface_status)                \
  X(cairo_surface_write_to_png_stream)   \
  X(cairo_svg_surface_create_for_stream) \
  X(cairo_tag_begin)                     \
  X(cairo_tag_end)                       \
  X(cairo_text_extents)                  \
  X(cairo_translate)

// Every function the drawings use, found when the library is opened.
struct Cairo {
  // Stands first because members are initialised in the order of their declaration, and each
  // lookup below reads from this object. It also lives as long as the pointers taken from it.
  karvelo::SharedLibrary library{KARVELO_CAIRO_SONAME, "drawing"};
// For cairo_arc this declares a pointer member cairo_arc, typed as the header's cairo_arc and
// looked up under the string "cairo_arc". The leading :: picks the global declaration rather than
// the member being declared, and decltype only reads the type, so no forwarder runs here.
#define KARVELO_CAIRO_LOOKUP(name) \
  decltype(&::name) name = library.function<decltype(&::name)>(#name);
  // The pointers are filled in list order while the table is constructed. A lookup that throws
  // ends the construction, so a half-filled table is never handed out.
  KARVELO_CAIRO_FUNCTIONS(KARVELO_CAIRO_LOOKUP)
#undef KARVELO_CAIRO_LOOKUP
};

// Opened on the first call; a library that cannot be opened, or lacks a
// function, throws karvelo::MissingLibrary at that call, before any of
// cairo has run, and again at every later call.
const Cairo& cairo() {
  // A local static is built once, on the first call, even if several threads arrive together. If
  // the constructor throws, C++ counts the static as not yet built, which is why the next call
  // tries again. It is destroyed at program exit, so no drawing may be made from code that runs
  // after that.
  static const Cairo table;
  return table;
}

}  // namespace

// Building the table is the whole effect, so the reference is dropped. Once this has returned, the
// forwarders below find the table ready and cannot throw for a missing library in the middle of a
// drawing.
void karvelo::open_cairo() {
  cairo();
}

// The forwarders stand outside the unnamed namespace because they must be the global symbols that
// the drawings link to. They take their C linkage from the header's declarations, so a signature
// has to match the header exactly.
void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
  // The name after the dot is the table's pointer member, not this function, so the call goes to
  // the library and does not recurse.
  cairo().cairo_arc(cr, xc, yc, radius, angle1, angle2);
}

void cairo_clip(cairo_t* cr) {
  cairo().cairo_clip(cr);
}

void cairo_close_path(cairo_t* cr) {
  cairo().cairo_close_path(cr);
}

// The caller owns the context and gives it back through cairo_destroy.
cairo_t* cairo_create(cairo_surface_t* target) {
  return cairo().cairo_create(target);
}

// Like every forwarder this opens the library if nothing has yet, so calling it in a run that drew
// nothing would load cairo only to reset it. Cairo wants its objects released before this call.
void cairo_debug_reset_static_data() {
  cairo().cairo_debug_reset_static_data();
}

// A context made through cairo_create means the table is already built, so cleanup code that
// releases one cannot meet a loading failure here.
void cairo_destroy(cairo_t* cr) {
  cairo().cairo_destroy(cr);
}

void cairo_fill(cairo_t* cr) {
  cairo().cairo_fill(cr);
}

void cairo_fill_preserve(cairo_t* cr) {
  cairo().cairo_fill_preserve(cr);
}

cairo_font_options_t* cairo_font_options_create() {
  return cairo().cairo_font_options_create();
}

void cairo_font_options_destroy(cairo_font_options_t* options) {
  cairo().cairo_font_options_destroy(options);
}

void cairo_font_options_set_antialias(cairo_font_options_t* options, cairo_antialias_t antialias) {
  cairo().cairo_font_options_set_antialias(options, antialias);
}

void cairo_font_options_set_hint_metrics(cairo_font_options_t* options,
                                         cairo_hint_metrics_t hint_metrics) {
  cairo().cairo_font_options_set_hint_metrics(options, hint_metrics);
}

void cairo_font_options_set_hint_style(cairo_font_options_t* options,
                                       cairo_hint_style_t hint_style) {
  cairo().cairo_font_options_set_hint_style(options, hint_style);
}

// The surface is borrowed from the context: the caller must not destroy it.
cairo_surface_t* cairo_get_target(cairo_t* cr) {
  return cairo().cairo_get_target(cr);
}

cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
  return cairo().cairo_image_surface_create(format, width, height);
}

// An unreadable file still gives a surface, one in an error state, so callers test
// cairo_surface_status rather than a null pointer.
cairo_surface_t* cairo_image_surface_create_from_png(const char* filename) {
  return cairo().cairo_image_surface_create_from_png(filename);
}

unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) {
  return cairo().cairo_image_surface_get_data(surface);
}

int cairo_image_surface_get_height(cairo_surface_t* surface) {
  return cairo().cairo_image_surface_get_height(surface);
}

// The distance in bytes from one row to the next, which may exceed the width times the pixel size.
// Code that walks the pixels has to step rows by it.
int cairo_image_surface_get_stride(cairo_surface_t* surface) {
  return cairo().cairo_image_surface_get_stride(surface);
}

int cairo_image_surface_get_width(cairo_surface_t* surface) {
  return cairo().cairo_image_surface_get_width(surface);
}

void cairo_line_to(cairo_t* cr, double x, double y) {
  cairo().cairo_line_to(cr, x, y);
}

void cairo_move_to(cairo_t* cr, double x, double y) {
  cairo().cairo_move_to(cr, x, y);
}

void cairo_new_path(cairo_t* cr) {
  cairo().cairo_new_path(cr);
}

void cairo_new_sub_path(cairo_t* cr) {
  cairo().cairo_new_sub_path(cr);
}

void cairo_paint(cairo_t* cr) {
  cairo().cairo_paint(cr);
}

int cairo_pdf_surface_add_outline(cairo_surface_t* surface, int parent_id, const char* utf8,
                                  const char* link_attribs, cairo_pdf_outline_flags_t flags) {
  return cairo().cairo_pdf_surface_add_outline(surface, parent_id, utf8, link_attribs, flags);
}

// Cairo keeps write_func and closure and may call them as late as the finishing of the surface, so
// both must stay valid until then. The callback runs beneath C code and should report a failure by
// its status, not by an exception.
cairo_surface_t* cairo_pdf_surface_create_for_stream(cairo_write_func_t write_func, void* closure,
                                                     double width_in_points,
                                                     double height_in_points) {
  return cairo().cairo_pdf_surface_create_for_stream(write_func, closure, width_in_points,
                                                     height_in_points);
}

void cairo_pdf_surface_set_metadata(cairo_surface_t* surface, cairo_pdf_metadata_t metadata,
                                    const char* utf8) {
  cairo().cairo_pdf_surface_set_metadata(surface, metadata, utf8);
}

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
  cairo().cairo_rectangle(cr, x, y, width, height);
}

void cairo_restore(cairo_t* cr) {
  cairo().cairo_restore(cr);
}

void cairo_rotate(cairo_t* cr, double angle) {
  cairo().cairo_rotate(cr, angle);
}

void cairo_save(cairo_t* cr) {
  cairo().cairo_save(cr);
}

void cairo_scale(cairo_t* cr, double sx, double sy) {
  cairo().cairo_scale(cr, sx, sy);
}

void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
  cairo().cairo_select_font_face(cr, family, slant, weight);
}

// A count of 0 with null dashes returns to solid lines, which is how the fix sheet ends a dashed
// line of position.
void cairo_set_dash(cairo_t* cr, const double* dashes, int num_dashes, double offset) {
  cairo().cairo_set_dash(cr, dashes, num_dashes, offset);
}

void cairo_set_font_options(cairo_t* cr, const cairo_font_options_t* options) {
  cairo().cairo_set_font_options(cr, options);
}

void cairo_set_font_size(cairo_t* cr, double size) {
  cairo().cairo_set_font_size(cr, size);
}

void cairo_set_line_width(cairo_t* cr, double width) {
  cairo().cairo_set_line_width(cr, width);
}

void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
  cairo().cairo_set_source_rgb(cr, red, green, blue);
}

void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) {
  cairo().cairo_set_source_rgba(cr, red, green, blue, alpha);
}

void cairo_show_page(cairo_t* cr) {
  cairo().cairo_show_page(cr);
}

void cairo_show_text(cairo_t* cr, const char* utf8) {
  cairo().cairo_show_text(cr, utf8);
}

const char* cairo_status_to_string(cairo_status_t status) {
  return cairo().cairo_status_to_string(status);
}

void cairo_stroke(cairo_t* cr) {
  cairo().cairo_stroke(cr);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
  cairo().cairo_surface_destroy(surface);
}

// Drives out the output still pending, so the status of a stream surface is conclusive only after
// this call.
void cairo_surface_finish(cairo_surface_t* surface) {
  cairo().cairo_surface_finish(surface);
}

void cairo_surface_flush(cairo_surface_t* surface) {
  cairo().cairo_surface_flush(surface);
}

cairo_surface_type_t cairo_surface_get_type(cairo_surface_t* surface) {
  return cairo().cairo_surface_get_type(surface);
}

cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  return cairo().cairo_surface_status(surface);
}

// The callback runs only during this call, so its closure need not outlive it.
cairo_status_t cairo_surface_write_to_png_stream(cairo_surface_t* surface,
                                                 cairo_write_func_t write_func, void* closure) {
  return cairo().cairo_surface_write_to_png_stream(surface, write_func, closure);
}

cairo_surface_t* cairo_svg_surface_create_for_stream(cairo_write_func_t write_func, void* closure,
                                                     double width_in_points,
                                                     double height_in_points) {
  return cairo().cairo_svg_surface_create_for_stream(write_func, closure, width_in_points,
                                                     height_in_points);
}

// Tags must nest, each closed by cairo_tag_end with the same name.
void cairo_tag_begin(cairo_t* cr, const char* tag_name, const char* attributes) {
  cairo().cairo_tag_begin(cr, tag_name, attributes);
}

void cairo_tag_end(cairo_t* cr, const char* tag_name) {
  cairo().cairo_tag_end(cr, tag_name);
}

// Measures with the font and size now set on the context, so these have to be chosen first.
void cairo_text_extents(cairo_t* cr, const char* utf8, cairo_text_extents_t* extents) {
  cairo().cairo_text_extents(cr, utf8, extents);
}

// Each transformation applies to the coordinates given after it. The fix sheet translates,
// rotates, then scales, so its unit circle is scaled first, turned next and moved to the fix last;
// another order would shear or misplace the ellipse.
void cairo_translate(cairo_t* cr, double tx, double ty) {
  cairo().cairo_translate(cr, tx, ty);
}
