/*
 * One Mersenne Twister per program, created on first use and seeded from random_device.
 */
#include "common/core/Hasard.h"

std::mt19937 &Aleatoire()
{
    static std::mt19937 g{std::random_device{}()};
    return g;
}

double Fn_Rnd()
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    return u(Aleatoire());
}
