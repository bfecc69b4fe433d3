/*
 * Finds the libzip functions the suite uses in the library named by LX_BIBLIOTHEQUE_ZIP, once, at
 * the first call to Fn_ApiZip, and gives the French message shown when that lookup fails.
 */
#include "common/core/ApiZip.h"
#include "common/core/BibliothequeTardive.h"

const ApiZip *Fn_ApiZip()
{
    // A function-local static, so the binding lambda and the library's opening run only on the
    // first call; if that load fails, later calls return the same null and never try again. Each
    // Lie that finds no symbol marks the table incomplete, so one absent name is enough to make
    // the whole table null.
    static const ApiZip *charge =
        Fn_ChargeTardive<ApiZip>(LX_BIBLIOTHEQUE_ZIP, [](BibliothequeTardive &bib, ApiZip &f) {
            bib.Lie(f.open, "zip_open");
            bib.Lie(f.discard, "zip_discard");
            bib.Lie(f.error_init_with_code, "zip_error_init_with_code");
            bib.Lie(f.error_strerror, "zip_error_strerror");
            bib.Lie(f.error_fini, "zip_error_fini");
            bib.Lie(f.file_get_external_attributes, "zip_file_get_external_attributes");
            bib.Lie(f.get_name, "zip_get_name");
            bib.Lie(f.stat_init, "zip_stat_init");
            bib.Lie(f.stat_index, "zip_stat_index");
            bib.Lie(f.fopen_index, "zip_fopen_index");
            bib.Lie(f.fread, "zip_fread");
            bib.Lie(f.fclose, "zip_fclose");
            bib.Lie(f.get_num_entries, "zip_get_num_entries");
            bib.Lie(f.get_archive_comment, "zip_get_archive_comment");
            bib.Lie(f.source_file, "zip_source_file");
            bib.Lie(f.file_add, "zip_file_add");
            bib.Lie(f.source_free, "zip_source_free");
            bib.Lie(f.strerror, "zip_strerror");
            bib.Lie(f.close, "zip_close");
        });
    return charge;
}

QString Fn_ApiZipAbsente()
{
    // The message names the run-time name the library was looked up by, not a path.
    return QStringLiteral("la bibliothèque des archives ZIP (%1) est introuvable")
        .arg(QStringLiteral(LX_BIBLIOTHEQUE_ZIP));
}
