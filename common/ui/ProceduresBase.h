#pragma once
// Text, list and window helpers shared by every program.
#include "common/core/Nombres.h" // rounding rules
#include <QString>
#include <QStringList>

class QDateTime;
class QListWidget;
class QWidget;

int Fn_DernierePosition(const QString &texte, const QString &cherche); // 1-based, 0 if none
QString Fn_Remplace(const QString &texte, const QString &cherche, const QString &remplacement);
int Fn_ChercheDansListe(const QStringList &liste, const QString &texte);
int Fn_ChercheDebutDansListe(const QStringList &liste, const QString &texte);
QStringList Fn_EntreesListe(const QListWidget *liste);
void SelectionneDansListe(const QString &texte, QListWidget *liste);
void DechargeFenetre(const QString &nom);
// Windows in the order they were opened (every dressed window is recorded).
void EnregistreFenetre(QWidget *fenetre);
