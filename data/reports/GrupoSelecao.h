#pragma once
// The ordered selection tables the report pickers fill (one row per chosen item: its key, the
// farm, its text and its position Ordem from 1). A table may hold the groups of several farms,
// so every statement that counts, numbers, swaps, moves or deletes positions carries the current
// farm's condition: one farm's ordering never touches another farm's rows. No transaction here:
// the picker holds one for as long as it is open.
#include "data/reports/mrSQLSelecaoMatrizes.h"

#include <QString>
#include <QStringList>
#include <functional>

class TvdQuery;

namespace GrupoSelecao {

// Where the offered rows come from and where the chosen ones go. Every name is checked as an
// SQL identifier before it is written into a statement.
struct TTabelasSelecao {
    QString tabelaOrigem;     // table whose rows are offered (may be empty)
    QString tabelaSelecao;    // table that receives the chosen rows
    QString campoDescricao;   // text column of the source, copied as the item's text
    QString campoCodigo;      // key of the source
    QString campoCodigoSelecao;     // key column of the selection table
    QString campoDescricaoSelecao;  // text column of the selection table
    int limite = 0;  // most rows chosen; 0 = no limit
    // Raises EvdErro naming the first name that is no identifier.
    void Valida() const;
};

// The table of the base configuration (a work table declared on first use).
inline const QString kTabelaGrupoSelecao = QStringLiteral("evdGrupoSelecao");
// The position send-all gives the rows it adds until they are numbered.
constexpr int kOrdemProvisoria = 9999999;

// One chosen row as the list shows it.
struct TItemSelecao {
    qint64 codigo = 0;
    int ordem = 0;
    QString texto;
    // "position:  text"
    QString Legenda() const;
};

// The current farm's condition of the selection tables: "cdEmpresa = <farm>" (farm 0 is its
// own group here, never every farm's).
QString CondicaoGranja();
// The selection table as the statements name it (the base work table by its real name).
QString NomeTabelaSelecao(const TTabelasSelecao& t);

// The current farm's chosen rows, by position then key.
QList<TItemSelecao> Selecionados(TvdQuery& q, const TTabelasSelecao& t);
// Opens the current farm's chosen rows (every column) by position.
void AbreSelecionados(TvdQuery& q, const TTabelasSelecao& t);
int ContaSelecionados(TvdQuery& q, const TTabelasSelecao& t);
bool Selecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo);
// The position of a chosen row; 0 when it is not chosen.
int OrdemDe(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo);
// The key at a position of the farm's group; 0 when none.
qint64 CodigoNaOrdem(TvdQuery& q, const TTabelasSelecao& t, int ordem);

void InsereSelecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo, const QString& texto, int ordem);
// Adds the row at the end of the farm's group unless it is there already: its position, or 0
// when nothing was added.
int EnviaSelecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo, const QString& texto);
// Takes the row out and moves every later row of the farm one place up.
void RetiraSelecionado(TvdQuery& q, const TTabelasSelecao& t, qint64 codigo);
void RetiraTodos(TvdQuery& q, const TTabelasSelecao& t);
// Exchanges the row at `ordem` with its neighbour `codigoVizinho` (`passo` -1 moves it up,
// +1 down).
void TrocaOrdem(TvdQuery& q, const TTabelasSelecao& t, int ordem, qint64 codigoVizinho, int passo);
// Copies every source row the farm has not chosen into the selection, at the provisional position.
void EnviaTodos(TvdQuery& q, const TTabelasSelecao& t);
// Numbers the provisional rows after the last numbered row, in key order; the rows keep
// their order. `continua` is asked before each row (false stops); the items walked so far.
QList<TItemSelecao> NumeraProvisorios(TvdQuery& q, const TTabelasSelecao& t, const std::function<bool()>& continua = {});

// ---- the sow-card group (emrGrupoFichaMatriz) ------------------------------------------------
const TTabelasSelecao& TabelasMatrizes();
// Adds the sow at the end of the farm's group unless she is in it: her position, or 0.
int EnviaMatriz(TvdQuery& q, qint64 cdMatriz, const QString& id1);
// Adds every sow of the search not yet chosen, with her day count standing as her position,
// then renumbers the farm's whole group from 1 by the previous position descending, ties by
// the sow's identification. `continua` as above; the items numbered.
QList<TItemSelecao> EnviaTodasMatrizes(TvdQuery& q, const TmrSQLSelecaoMatrizes::TFiltroSelecao& filtro,
                                       const std::function<bool()>& continua = {});

}  // namespace GrupoSelecao
