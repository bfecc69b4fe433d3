#pragma once
// The start-up window that names the program, its version and its maker,
// and closes itself after two seconds or at a key press.
#include <QDialog>

class QLabel;
class QFrame;
class QTimer;

enum class VarianteSplash { Principal, Module, Visionneuse };

class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *owner = nullptr, VarianteSplash variante = VarianteSplash::Module);

    QFrame *Support_splash;
    QLabel *lblProductName, *lblVersion, *Lbl_Module, *etiq_copyright, *Etiq_Commentaire, *imgLogo;
    QTimer *timUnload;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

// Shows the splash without waiting; it deletes itself when it closes.
frmSplash *AfficheSplash(QWidget *owner, VarianteSplash variante);
// The maker's web page opened by a click on the logo.
inline constexpr const char *kAdresseEditeur = "https://www.lexorama.fr/";
