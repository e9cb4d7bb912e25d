#pragma once
// The program's texts in Spanish for as long as the object lives: [Config] Idioma "2", the
// translation started and the message tables loaded again; afterwards Portuguese again, the
// application's translation hooks cleared and the tables loaded anew.
#include <QString>
#include <memory>

class TAmbienteTeste;

class TIdiomaEspanhol {
public:
    // The language file shipped with the program.
    TIdiomaEspanhol();
    // A small language file of these entries ("KEY\ttext" lines after the [SP] heading), in a
    // data folder of its own.
    explicit TIdiomaEspanhol(const QString& entradas);
    ~TIdiomaEspanhol();
    TIdiomaEspanhol(const TIdiomaEspanhol&) = delete;
    TIdiomaEspanhol& operator=(const TIdiomaEspanhol&) = delete;

private:
    void liga();
    std::unique_ptr<TAmbienteTeste> m_ambiente;
};
