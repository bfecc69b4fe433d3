#pragma once
// Sentence transformation rules without any window: the screen's own fields
// and what a screen must hold.
#include "Regles.h"
#include <QString>

struct EcranTransforme {
    QString TexteDepart;
    QString TexteExact;        // alternatives separated by "|", CR LF text
    QString TextePossible, CommentaireExact, CommentairePossible;
    int NbPoints = 0;
    bool TolerancePonctuation = false, ToleranceSautsLignes = false;
    bool ToleranceAccents = false, ToleranceMajuscules = false;
    bool LitChamp(const QString &nom, const QString &valeur);
};
void Fn_VerifieEcranTransforme(const EcranTransforme &e, const EcranCommun &commun, Constats &c);
