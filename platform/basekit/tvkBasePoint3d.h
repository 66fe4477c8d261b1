#pragma once
// A point or vector of three reals, as the pipe-network library and the CAD
// interface exchange them (world coordinates, drawing units).

struct tvkBasePoint3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    tvkBasePoint3d() = default;
    tvkBasePoint3d(double px, double py, double pz) : x(px), y(py), z(pz) {}

    friend bool operator==(const tvkBasePoint3d&, const tvkBasePoint3d&) = default;
};
