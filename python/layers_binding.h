// The Python module's GIS layers: each of export's layers of a map as
// columns of values and the coordinates of its geometries, for geopandas.
#ifndef PONDMAP_PYTHON_LAYERS_BINDING_H_
#define PONDMAP_PYTHON_LAYERS_BINDING_H_

#include <pybind11/pybind11.h>

namespace pondmap::python {

// Register layer on `module`.
void bindLayers(pybind11::module_& module);

}  // namespace pondmap::python

#endif  // PONDMAP_PYTHON_LAYERS_BINDING_H_
