#include "common/rtf/RtfLecteur.h"
#include <QGuiApplication>
#include <QTextDocument>
#include <QElapsedTimer>
#include <cstdio>
// Reading time on inputs of size n and 4n: the ratio must stay close to 4.
int main(int c, char **v)
{
    QGuiApplication a(c, v);
    auto essai = [&](const char *nom, const QString &motif, int n, const QString &debut) {
        for (int k : {n, 4 * n}) {
            QString s = debut;
            s.reserve(debut.size() + motif.size() * k);
            for (int i = 0; i < k; ++i)
                s += motif;
            QTextDocument d;
            QElapsedTimer t;
            // The timer starts after the input is built, so only the reading is measured.
            t.start();
            RtfLecteur::Charge(d, s);
            std::printf("%-12s %9lld car  %6lld ms\n", nom, (long long)s.size(), (long long)t.elapsed());
        }
    };
    const QString r = "{\\rtf1 ";
    // A million unclosed braces go far past ProfondeurMax, so this row measures reading once
    // groups are no longer stacked.
    essai("accolades", "{", 1000000, r);
    essai("fermees", "{a}", 300000, r);
    essai("paragraphes", "ab\\par ", 150000, r);
    essai("formats", "\\b a\\b0 b", 100000, r);
    essai("unicode", "\\u233?", 150000, r);
    essai("ignore", "{\\*\\x a}", 150000, r);
    essai("texte", "abcdefgh ", 100000, r);
    essai("brut", "abcdefgh\n", 100000, "");
}
