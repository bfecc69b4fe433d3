#include "common/core/BibliothequeTardive.h"

#include <dlfcn.h>

// Never closed: the functions found stay in use until the program ends.
BibliothequeTardive::BibliothequeTardive(const char *nom)
    : m_bibliotheque(dlopen(nom, RTLD_NOW | RTLD_LOCAL)), m_complete(m_bibliotheque != nullptr)
{
}

void *BibliothequeTardive::Symbole(const char *symbole) const
{
    return m_bibliotheque ? dlsym(m_bibliotheque, symbole) : nullptr;
}
