// A point of the plane in real numbers: where a thing lies in map units
// (the foot of a perpendicular, a corner of a GIS feature) or in picture
// units (a mark of a drawing), whichever the user works in.
#ifndef PONDMAP_PLANE_POINT_H_
#define PONDMAP_PLANE_POINT_H_

namespace pondmap {

struct PlanePoint {
  double x;
  double y;
};

}  // namespace pondmap

#endif  // PONDMAP_PLANE_POINT_H_
