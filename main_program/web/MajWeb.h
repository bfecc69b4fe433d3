#pragma once
// The main window's "MAJ Web": the update download, then the upload of the
// establishment's anonymous statistics, then one message saying how it went.
#include <QDateTime>
#include <QString>

class QWidget;

inline constexpr qint64 kSeuilEnvoiStatistiques = 5000; // bytes; sent only beyond

// The statistics waiting to be sent: the first matching file of the web
// export folder (case ignored), or "".
QString Fn_FichierStatistiques();

// Statistics taken away for sending: under the establishment lock, the file is
// renamed to its upload name, so results stored meanwhile go to a new file.
struct EnvoiStatistiques {
    QString copie;       // the file to send ("" when there is nothing to send)
    QString original;    // where its lines go back when it could not be sent
    bool occupe = false; // statistics to send, but the lock could not be had
};
EnvoiStatistiques PrepareEnvoiStatistiques(const QDateTime &maintenant = QDateTime::currentDateTime());
// After the upload: sent, the file is deleted; not sent, its lines go back in
// front of the statistics stored meanwhile. False when the lock could not be had.
bool TermineEnvoiStatistiques(const EnvoiStatistiques &e, bool envoye);
// Upload files left behind by an interrupted run go back to the statistics.
void RecupereEnvoisInterrompus();

// True when everything that ran went well; the final message is shown.
bool ActualiseWeb(QWidget *parent);
