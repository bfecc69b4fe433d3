#pragma once
// The main program's title, web page and help file.
#include <QString>

// Its main help page (set at start-up from the installation's help folder).
extern QString Ch_FichierAide;
// The product's full title and web page.
inline constexpr const char *kTitreProduit = "Lexorama - Pupitre";
inline constexpr const char *kAdressePageProduit = "https://www.lexorama.fr/pupitre/";
