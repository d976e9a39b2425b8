#include "shell/random_number.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nature {

std::vector<int> randomNumber::generateRandom(stage::RandomSource& random, int lo, int hi) {
    std::vector<int> values(std::max(hi - lo + 1, 0));
    std::iota(values.begin(), values.end(), lo);
    // What has been drawn stands before `pool`; the rest stays in ascending order behind it.
    for (auto pool = values.begin(); pool != values.end(); ++pool) {
        const auto drawn = pool + std::lround(random.next() * static_cast<double>(values.end() - pool - 1));
        std::rotate(pool, drawn, drawn + 1);
    }
    return values;
}

}  // namespace nature
