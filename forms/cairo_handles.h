// Cairo surfaces and contexts owned by unique pointers, so that every way out frees them.
#pragma once

#include <cairo.h>

#include <memory>

namespace tx::forms {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

}  // namespace tx::forms
