#pragma once
// The one random generator of a program (clock-seeded; tests may reseed it).
#include <random>

std::mt19937 &Aleatoire();
double Fn_Rnd(); // [0, 1)
