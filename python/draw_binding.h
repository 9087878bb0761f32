// The Python module's pictures: draw's SVG (or its HTML page to zoom in) of
// one map or many, with draw's options, and a Map's own picture in a
// notebook's cell.
#ifndef PONDMAP_PYTHON_DRAW_BINDING_H_
#define PONDMAP_PYTHON_DRAW_BINDING_H_

#include <pybind11/pybind11.h>

namespace pondmap::python {

// Register draw on `module`, and Map._repr_svg_.
void bindDraw(pybind11::module_& module);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_DRAW_BINDING_H_
