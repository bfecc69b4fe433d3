#pragma once
// Lists the files a deleted member leaves in the results folders and lets
// the teacher delete them. Parameters as a script text: "[FILTRE]",
// "[DOSSIER_DEPART]", "[NOM]".
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class WinSeek : public QDialog
{
    Q_OBJECT
public:
    explicit WinSeek(const QString &parametres, QWidget *parent = nullptr);
    QListWidget *lstFoundFiles;
    QPushButton *Btn_Supprimer, *Btn_Fermer;
    QLabel *etiq_consigne;
    void TesteBoutons();

private:
    void Supprime();
};
