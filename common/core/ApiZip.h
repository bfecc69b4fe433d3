#pragma once
// The libzip functions the suite uses, found when an archive is first read or
// written rather than linked (BibliothequeTardive.h): a module's frame shows
// before the library and its own dependencies (compression, cryptography)
// are loaded.
#include <QString>
#include <zip.h>

struct ApiZip {
    decltype(&::zip_open) open;
    decltype(&::zip_discard) discard;
    decltype(&::zip_error_init_with_code) error_init_with_code;
    decltype(&::zip_error_strerror) error_strerror;
    decltype(&::zip_error_fini) error_fini;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&::zip_get_name) get_name;
    decltype(&::zip_stat_init) stat_init;
    decltype(&::zip_stat_index) stat_index;
    decltype(&::zip_fopen_index) fopen_index;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_get_num_entries) get_num_entries;
    decltype(&::zip_get_archive_comment) get_archive_comment;
    decltype(&::zip_source_file) source_file;
    decltype(&::zip_file_add) file_add;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_strerror) strerror;
    decltype(&::zip_close) close;
};

// Null when the library or one of its functions is missing.
const ApiZip *Fn_ApiZip();
// Why nothing can be read or written without it, in French.
QString Fn_ApiZipAbsente();
