#pragma once
// A new farm of the database as the user describes it (name, production system, phases), its
// checks and every row a working farm needs, copied from the model farm 0 or written with the
// new-farm defaults, inside the caller's transaction. No window: the creation window drives it.
#include "data/herd/ProgressoDados.h"

#include <QString>
#include <array>

class TvdConnection;
class TvdQuery;

// The production systems in the order the user chooses them.
enum TSistemaNovaGranja : int {
    SistemaNenhum = -1,
    SistemaUPL = 0,
    SistemaUPLDesmameSegregado = 1,
    SistemaCicloCompleto = 2,
    SistemaCrechario = 3,
    SistemaTerminacao = 4,
};
// The phases in the order they are shown.
enum TFaseNovaGranja : int { FaseReproducao = 0, FasePreCreche, FaseCreche, FaseRecria, FaseTerminacao, TotalFasesNovaGranja };

// The letter of flSPS for the system ("U", "D", "C", "H", "T"); empty for none.
QString LetraSistemaNovaGranja(int sistema);

// What choosing a system does to one phase: may the user change it, and is it ticked.
struct TEstadoFaseNovaGranja {
    bool habilitada = true;
    bool marcada = false;
};
std::array<TEstadoFaseNovaGranja, TotalFasesNovaGranja> EstadoFasesSistema(int sistema);
// The phase the system cannot do without: its box is ticked again when cleared.
bool FaseObrigatoriaSistema(int sistema, int fase);

struct TNovaGranja {
    QString nome;
    int sistema = SistemaNenhum;
    std::array<bool, TotalFasesNovaGranja> fases{};
};

// Why the farm cannot be created, in the order the user is told; `campo` names the control
// to focus ("edGranja", "raSPS", "ckPreCreche"); empty message when it can.
struct TRecusaNovaGranja {
    QString mensagem;
    QString campo;
    bool Recusada() const { return !mensagem.isEmpty(); }
};
TRecusaNovaGranja ConfereNovaGranja(TvdConnection& conexao, const TNovaGranja& granja);

// The progress steps of a creation (the window's gauge).
constexpr int TotalPassosNovaGranja = 32;

// The code of the next farm, from the table's generator (skipping codes already used).
int CodigoNovaGranja(TvdConnection& conexao);

// Writes the farm `codigo` inside the caller's transaction. Every step reports to `progresso`;
// a cancel there raises EAbortSilencioso. Raises EvdErro without the model farm 0.
void CriaGranja(TvdConnection& conexao, const TNovaGranja& granja, int codigo, const TProgressoDados& progresso = {});

// The new farm becomes the session's current farm, with its system and phases.
void DefineGranjaAtualNova(const TNovaGranja& granja, int codigo);

// A zero minimum stock of every item of `tabelaItem` (key `campoChave`) for the farm of
// `tabelaEmpresa`, in `tabelaEstoque`.
void InsereEstoqueMinimoEmpresa(TvdQuery& query, const QString& cdEmpresa, const QString& tabelaEmpresa,
                                const QString& tabelaEstoque, const QString& tabelaItem, const QString& campoChave);
