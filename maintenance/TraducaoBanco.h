#pragma once
// The database's seeded texts (phases, fixed lots, occurrence and farrowing types, accounts,
// causes, cycles, tasks, units, feed groups, interval descriptions) rewritten in the language
// the farm works in, once per change of language (emrConfig.flIdioma) or when another part
// asks for it (emrConfig.flquillet "S"). One routine for the main window's login and for the
// translation utility; what differs between the two comes as options. No window.
#include "core/text/ControleTraducao.h"

#include <QList>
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
    // The languages whose interval descriptions turn Spanish; Portuguese ("0") turns them back.
    QList<int> intervalosEspanhol = {2, 5, 6, 7, 8, 9, 10};
    // An error in the interval descriptions is logged and the run goes on to the country (the
    // login's run ends there).
    bool segueAposErroIntervalo = false;
    // Country 1 and its states for Portuguese ("0", Brasil) and Argentine Spanish ("6"): AjustaPaisEstados.
    bool paisEstados = false;
    // emrConfig.flquillet "N" at the end (the utility leaves emrConfig to the login's run).
    bool marcaTraduzido = true;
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
    // The translation utility: translates whatever emrConfig says and leaves flIdioma alone.
    bool sempre = false;
};

// Country 1 named after the language ("0" Brasil with its 27 states, "6" Argentina with its 23
// provinces; any other language: nothing), its states rewritten in place: a state the country
// already has (the same abbreviation, the country unchanged) keeps its code, a row of the list's
// code that no municipality uses is rewritten, the others are inserted, and a state left over is
// deleted only when no municipality uses it. A municipality (and the entity or farm on it) never
// loses its state nor finds another one under it. All or nothing: an error leaves every row as it was.
void AjustaPaisEstados(TvdConnection& conexao, const QString& idioma);

// The login's run: translates when PrecisaTraduzir, then writes flIdioma. True when it
// translated. Errors are logged (SQL log), never raised.
bool TraduzBanco(TvdConnection& conexao, const TParametrosTraducaoBanco& parametros = {}, const TLogTraducao& log = {});
