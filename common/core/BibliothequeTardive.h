#pragma once
// A shared library opened at its first use rather than with the program: the
// dynamic loader does not pay for it, nor for its own dependencies, before the
// first window. Its functions are found by name; the library counts as
// missing when it or one of the functions asked for is.
class BibliothequeTardive
{
public:
    // `nom`: the library's run-time name (its soname), never a path: the
    // system's own search order finds it, as it would a linked library.
    explicit BibliothequeTardive(const char *nom);
    // Sets `fonction` to the function named `symbole` (null when missing).
    template <typename Fonction>
    void Lie(Fonction &fonction, const char *symbole)
    {
        fonction = reinterpret_cast<Fonction>(Symbole(symbole));
        m_complete = m_complete && fonction;
    }
    // The library was found with every function asked for so far.
    bool Complete() const { return m_complete; }

private:
    void *Symbole(const char *symbole) const;
    void *m_bibliotheque = nullptr;
    bool m_complete = false;
};

// The table of functions `Api` of library `nom`, filled once by `lie(bib,
// api)`; null when the library or one of its functions is missing. Called
// from a function-local static: the library opens at the first call.
template <typename Api, typename Liaison>
const Api *Fn_ChargeTardive(const char *nom, Liaison lie)
{
    BibliothequeTardive bib(nom);
    static Api api;
    lie(bib, api);
    return bib.Complete() ? &api : nullptr;
}
