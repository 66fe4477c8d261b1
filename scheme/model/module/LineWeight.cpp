/*
 * Scans the ascending weights for the first that is large enough: 2.57 gives 25.7, cut to 25, so
 * 25.
 */
#include "scheme/model/module/LineWeight.h"

#include <cmath>

int ToStandardLineWeight(double width)
{
    static constexpr int kWeights[] = {5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50, 53,
                                       60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    const double w = std::trunc(width * 10.0);
    for (int weight : kWeights)
        if (weight >= w) return weight;
    return 0;
}
