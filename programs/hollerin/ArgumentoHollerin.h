#pragma once
// Hollerin's command line (only the first argument counts, its letter case ignored) and the
// edition it works for.
#include "core/util/Sistemas.h"

#include <QString>
#include <QStringList>

struct TArgumentoHollerin {
    enum class TTipo {
        Interativo,  // none, "-", or anything that is neither a short flag word nor a file
        Silencioso,  // a short word of "-", "b" and "s" holding "s" or "b": no window, the log only
        Invalido,    // a short word with any other character: logged, and the program ends
        Arquivo,     // an existing file: restored at once, after the question
    };
    TTipo tipo = TTipo::Interativo;
    QString argumento;               // as given
    bool geraCopiaReparada = false;  // "b"
    QString arquivo;                 // Arquivo: its absolute path

    bool Silencioso() const { return tipo == TTipo::Silencioso; }
};

// `argumentos`: the command line without the program's own name.
TArgumentoHollerin LeArgumentoHollerin(const QStringList& argumentos);

// The multi-farm edition when the data folder's path or the file argument holds "MULT" in any
// case, else the main edition.
ISistemaPtr EdicaoHollerin(const QString& pastaDados, const QString& arquivo);
