#pragma once
// The database's seeded texts (phases, fixed lots, occurrence and farrowing types, accounts,
// causes, cycles, tasks, units, feed groups, interval descriptions) rewritten in the language
// the farm works in, once per change of language (emrConfig.flIdioma) or when another part
// asks for it (emrConfig.flquillet "S"). One routine for the main window's login and for the
// translation utility; what differs between the two comes as options. No window.
#include "core/text/ControleTraducao.h"

#include <QString>
#include <functional>

class TvdConnection;

// The controller of this translation: the language file is read whatever the language
// (Portuguese too), so a file with a Portuguese section can bring the texts back.
class TQuillet : public TControlerTraducao {
public:
    explicit TQuillet(IIdiomaPtr idioma, const QString& arquivo = {});
    bool DeveTraduzir() const override;
};

// What the login's run and the translation utility do differently.
struct TOpcoesTraducaoBanco {
    // The fallback name of a phase (0..8) when its key is missing; empty: RetornaNomeFase.
    std::function<QString(int codigo)> nomeFase;
    // Occurrence type 7 "FALSA PRENHEZ" too.
    bool falsaPrenhez = false;
    // The feed-mill groups and the task intervals, translated by their own text.
    bool porTexto = true;
    // The interval descriptions of evdConfigIntervalo (Spanish and Portuguese only).
    bool textosIntervalo = true;
};

using TLogTraducao = std::function<void(const QString& linha)>;

// True when the language number differs from emrConfig.flIdioma, when the program's version
// is below 2.10 (compared as a version number) or when flquillet is "S".
bool PrecisaTraduzir(TvdConnection& conexao, const QString& idioma, const QString& versaoPrograma);

// Every text, in one transaction; ends with flquillet "N". An error is logged and, as each
// step allows, the rest goes on (a step's own failure skips that step or that table only).
void TraduzTudo(TvdConnection& conexao, TControlerTraducao& controle, const QString& idioma,
                const TOpcoesTraducaoBanco& opcoes = {}, const TLogTraducao& log = {});

struct TParametrosTraducaoBanco {
    IIdiomaPtr idioma;           // null: the program's language (oTraducao, else Sistema.ini)
    QString arquivo;             // empty: the program's language file
    QString versaoPrograma;      // empty: the build's own version
    TOpcoesTraducaoBanco opcoes;
};

// The login's run: translates when PrecisaTraduzir, then writes flIdioma. True when it
// translated. Errors are logged (SQL log), never raised.
bool TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& parametros = {}, const TLogTraducao& log = {});
