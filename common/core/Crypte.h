#pragma once
// The suite's text scrambler (a keyed obfuscation shared by every program).
#include <QString>

QString Fn_Brouille(const QString &texte, const QString &cle);
QString Fn_Crypte(const QString &texte, const QString &cle);
QString Fn_Decrypte(const QString &hexa, const QString &cle);
// Salt drawn from a seeded generator (tests); 0 restores the clock seed.
void Fn_GraineCrypte(unsigned graine);
