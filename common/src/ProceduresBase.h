#pragma once
// Text, list and window helpers shared by every program.
#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

int Fn_DernierePosition(const QString &texte, const QString &cherche);  // 1-based, 0 if none
QString Fn_Remplace(const QString &texte, const QString &cherche, const QString &remplacement);
int Fn_ChercheDansListe(const QStringList &liste, const QString &texte);
int Fn_ChercheDebutDansListe(const QStringList &liste, const QString &texte);
QStringList Fn_EntreesListe(const QListWidget *liste);
void SelectionneDansListe(const QString &texte, QListWidget *liste);
void DechargeFenetre(const QString &nom);
// Windows in the order they were opened (every dressed window is recorded).
void EnregistreFenetre(QWidget *fenetre);

// Rounding rules, named where they are used.
long long Fn_ArrondiBancaire(double x);      // halves to even
long long Fn_ArrondiLoinDeZero(double x);    // halves away from zero
long long Fn_ArrondiSuperieur(double x);     // halves up
